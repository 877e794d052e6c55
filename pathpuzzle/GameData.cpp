/*
 * Holds the game's shared state and fills it from two sources: the preferences, through ResetData,
 * and the level text, through Init. Init empties the board, obtains a JSON node from the level
 * file or the editor, has ParseLevel check it, and only then sizes the per-cell and per-colour
 * tables. Colours count from 1 in those tables, with 0 for a cell without a dot, while
 * level.colours counts from 0.
 */
#include "pathpuzzle/GameData.h"

#include "pathpuzzle/Datas.h"
#include "platform/Debug.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Zarnet_Varrows {

namespace {

// Turns channels given as 0 to 255 into the 0 to 1 range, fully opaque: 70 becomes about 0.275.
constexpr Ostra::Color Bytes(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

} // namespace

const std::array<Ostra::Color, 28> GameData::colors{{
    {0.0f, 0.0f, 0.0f, 0.0f},
    Bytes(160, 0, 0),
    {0.37f, 0.1f, 0.94f},
    {0.18f, 0.7f, 0.08f},
    Bytes(211, 204, 19),
    Bytes(70, 70, 70),
    Bytes(209, 119, 13),
    {0.92f, 0.63f, 0.8f},
    {0.64f, 0.62f, 0.28f},
    {1.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 1.0f},
    {1.0f, 0.0f, 1.0f},
    {0.0f, 1.0f, 1.0f},
    {0.0f, 1.0f, 0.0f},
    {1.0f, 0.921568632f, 0.015686275f},
    {0.5f, 0.5f, 0.5f},
    {1.0f, 1.0f, 1.0f},
    {0.0f, 0.0f, 0.0f},
    {0.9882353f, 0.6156863f, 0.6039216f},
    {0.9764706f, 0.8039216f, 0.6784314f},
    {0.7843137f, 0.7843137f, 0.6627451f},
    {0.59f, 0.41f, 0.97f},
    {0.9f, 0.41f, 0.38f},
    {0.2f, 0.4f, 0.64f},
    {0.37f, 0.1f, 0.94f},
    {0.18f, 0.7f, 0.08f},
    {0.52f, 0.4f, 0.46f},
    {0.44f, 0.07f, 0.82f},
}};

GameData& GameData::GetInstance() {
    return Ostra::Engine::Instance().Module<GameData>();
}

std::string GameData::LevelKey(int difficulty, int level) {
    return "varrow_" + std::to_string(difficulty) + "_" + std::to_string(level);
}

std::string GameData::LevelPassedKey(int difficulty) {
    return "levelPassed" + std::to_string(difficulty);
}

void GameData::ResetData() {
    isWin = false;
    tipRemain = Ostra::Prefs::GetInt("tipRemain", 3);
    // Replaces the old lists with empty ones first, so a repeated call does not append a second
    // set of flags. Afterwards levelStates[d][l] matches LevelKey(d, l).
    levelStates.assign(difficulties, {});
    for (int d = 0; d < difficulties; ++d)
        for (int l = 0; l < totalLevel[static_cast<std::size_t>(d)]; ++l)
            levelStates[static_cast<std::size_t>(d)].push_back(Ostra::Prefs::GetInt(LevelKey(d, l), 0));
}

int GameData::CountSolved() const {
    int count = 0;
    // Compares with 1 instead of adding the values up, so a stored number other than 1 does not
    // distort the count.
    for (const auto& states : levelStates)
        for (int solved : states)
            count += solved == 1 ? 1 : 0;
    return count;
}

void GameData::EmptyBoard() {
    level = Level{};
    colorData.clear();
    dotColorData.clear();
    // These are the sizes Init gives a level with no colours: count + 1 paths and count + 2 link
    // entries.
    paths.assign(1, {});
    linkedLines.assign(2, 0);
    winLinkCount = 0;
}

bool GameData::Init() {
    // Start from an empty board, so a level that cannot be read leaves nothing half made.
    EmptyBoard();

    std::string error;
    std::string source;
    if (isTesting) {
        // The editor's level skips the file and the line parser but still goes through ParseLevel
        // below, so both sources meet the same checks.
        levelData = testData;
        source = "the editor's test level";
    } else {
        const auto lines = Datas::GetData("varrows");
        source = "level " + std::to_string(cLevel) + " of difficulty " + std::to_string(difficulty);
        // Levels count from 0, so a file of 100 lines accepts 0 to 99. A missing file yields no
        // lines and ends here too, with a second log entry.
        if (cLevel < 0 || cLevel >= static_cast<int>(lines.size())) {
            Ostra::Debug::LogError("Cannot read " + source + ": the level file has " +
                                   std::to_string(lines.size()) + " lines.");
            levelData = nullptr;
            return false;
        }
        levelData = ParseLevelLine(lines[static_cast<std::size_t>(cLevel)], error);
    }
    Level parsed;
    if (!error.empty() || !ParseLevel(levelData, parsed, error)) {
        Ostra::Debug::LogError("Cannot read " + source + ": " + error + ".");
        return false;
    }

    // Everything from here on relies on ParseLevel's guarantees: a size of at least 1, cells on
    // the board and at least one cell per colour, without which front() and back() would be
    // undefined.
    level = std::move(parsed);
    bsize = level.size;
    const std::size_t cells = static_cast<std::size_t>(bsize * bsize);
    colorData.assign(cells, 0);
    dotColorData.assign(cells, 0);
    const int count = static_cast<int>(level.colours.size());
    // One entry more than there are colours, so that colour k can use index k and entry 0 stays
    // spare.
    paths.assign(static_cast<std::size_t>(count + 1), {});
    for (int k = 1; k <= count; ++k) {
        const auto& cellsOfK = level.colours[static_cast<std::size_t>(k - 1)];
        // On a 5 x 5 board a path from (1, 2) to (4, 0) marks cells 1 + 2 * 5 = 11 and 4 with k.
        // The cells between them stay 0, so the solution is not written to the board.
        dotColorData[static_cast<std::size_t>(level.CellId(cellsOfK.front()))] = k;
        dotColorData[static_cast<std::size_t>(level.CellId(cellsOfK.back()))] = k;
    }
    winLinkCount = count;
    linkedLines.assign(static_cast<std::size_t>(count + 2), 0);
    return true;
}

void GameData::ClearData() {
    Ostra::SceneObject* board = Ostra::SceneObject::Find("varrow");
    if (board == nullptr) return;
    Ostra::Transform* container = board->transform().Find("container");
    if (container == nullptr) return;
    // The loop ends because DestroyImmediate takes the child away at once; a deferred destruction
    // would leave childCount unchanged and the loop running.
    while (container->childCount() > 0)
        Ostra::DestroyImmediate(&container->GetChild(container->childCount() - 1)->sceneObject());
}

void GameData::ReportMissingClick() {
    if (missingClickReported) return;
    missingClickReported = true;
    Ostra::Debug::LogWarning(
        "The action-list asset 'playClick' was not found; pressing a dot plays no click.");
}

} // namespace Zarnet_Varrows
