// libFuzzer target: the puzzle's level reader on an arbitrary level line, as the game reads it
// into its board. A level it accepts gives a board of the size it claims, with each colour's two
// dots on it.
#include "pathpuzzle/GameData.h"
#include "pathpuzzle/Level.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zarnet_Varrows::GameData& game = Zarnet_Varrows::GameData::GetInstance();
    std::string error;
    game.isTesting = true;
    game.testData =
        Zarnet_Varrows::ParseLevelLine(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!game.Init()) return 0;
    const auto cells = static_cast<std::size_t>(game.bsize) * static_cast<std::size_t>(game.bsize);
    if (game.bsize < 1 || game.dotColorData.size() != cells || game.colorData.size() != cells)
        __builtin_trap();
    if (game.winLinkCount != static_cast<int>(game.level.colours.size())) __builtin_trap();
    return 0;
}
