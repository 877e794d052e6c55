#pragma once

#include "pathpuzzle/Level.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/Object.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace Zarnet_Varrows {

class MainScript;

// The single state of the puzzle game: chosen difficulty and level, the board of the current
// level, the drawn paths, hints, progress and sound settings. It lives in the engine, so it lasts
// the whole run and a fresh engine world starts a fresh game.
class GameData : public Ostra::EngineModule {
public:
    static constexpr int difficulties = 5;
    static constexpr std::array<int, difficulties> totalLevel{100, 99, 50, 50, 50};
    // Colour k of a level is drawn with entry k; entry 0 is "none".
    static const std::array<Ostra::Color, 28> colors;

    static GameData& GetInstance();

    // Clears the win, reads the hints left and every level's solved flag from the preferences.
    // The panel lock stays as it is: whoever started a slide clears it when the slide ends.
    void ResetData();
    // Reads the current level (or the editor's test level) into the board state. A level that is
    // missing or malformed is logged and leaves an empty board (size 0, no colours); false then.
    bool Init();
    // Said once per game: a board without the "playClick" list still plays.
    void ReportMissingClick();
    bool missingClickReported = false;
    // Forgets the board: size 0, no colours, no paths.
    void EmptyBoard();
    // Destroys every board object under "varrow"/"container".
    void ClearData();

    // Preference keys.
    static std::string LevelKey(int difficulty, int level);
    static std::string LevelPassedKey(int difficulty);

    int CountSolved() const;
    bool IsLockedColour(int colour) const { return tipUsed > 0 && colour >= 1 && colour <= tipUsed; }
    int CellId(int x, int y) const { return x + y * bsize; }

    std::vector<int> levelPass = std::vector<int>(difficulties, 0);
    int cLevel = 0;
    int bestScore = 0;
    int isSoundOn = 0; // 1 = music off
    int isSfxOn = 0;   // 1 = sound effects off
    int tipRemain = 3;
    Ostra::Ref<MainScript> main;
    std::vector<std::vector<int>> levelStates;
    int difficulty = 0;
    int tipUsed = 0;
    bool isWin = false;
    bool isLock = false;
    bool isTesting = false;
    nlohmann::json testData;
    nlohmann::json levelData;
    bool isHolding = false;
    int pickColor = -1;
    Level level; // the parsed "l" array and size of levelData
    std::vector<int> colorData;
    std::vector<int> dotColorData;
    int startId = -1;
    int lasttx = -1;
    int lastty = -1;
    std::vector<std::vector<int>> paths;
    std::vector<int> linkedLines;
    int bsize = 6;
    int winLinkCount = 0;
    // Game time from which a drawing sound may play again; a time rather than a flag reset by a
    // routine, so destroying the cell that played the last sound cannot keep the sounds off.
    float dotSfxAllowedAt = 0.0f;
};

} // namespace Zarnet_Varrows
