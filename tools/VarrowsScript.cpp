// varrows-script: writes the kel-play script that plays the puzzle game from its main menu with
// pointer input only: clicks on the menus' buttons, a finger swiping the level menu to its
// second page and a click on the first page's dot to come back, then one finger along each
// colour's solution of the first easy level, then "next" on the win panel.
//   varrows-script <resources folder> > samples/scripts/varrows.txt
// Positions are read from the game's own screens at rest, through the main camera.

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/Varrow.h"
#include "pathpuzzle/VarrowsGame.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using Ostra::Vector2;
using Zarnet_Varrows::LevelCell;

// Frames between the steps, at kel-play's 60 frames a second: a second of fade or slide and a
// little more.
constexpr int settle = 70;
// A page of the level menu turns in 0.3 seconds; a swipe takes the finger this far left in this
// many frames.
constexpr int pageSettle = 30;
constexpr float swipe = 400.0f;
constexpr int swipeFrames = 8;

// Opens a scene on its own and lets its screens start.
void Open(const char* scene) {
    Ostra::SceneManager::LoadScene(scene);
    Ostra::Engine::Instance().RunFrames(2, 1.0f / 60.0f);
}

// The centre of a UI object on the screen, found by its path under a root object.
std::optional<Vector2> ButtonPoint(const char* root, const char* path) {
    Ostra::SceneObject* top = Ostra::SceneObject::Find(root);
    Ostra::Transform* found = top != nullptr ? top->transform().Find(path) : nullptr;
    auto* rect = found != nullptr ? found->GetComponent<Ostra::UI::RectTransform>() : nullptr;
    if (rect == nullptr) {
        std::fprintf(stderr, "varrows-script: no %s/%s on the screen\n", root, path);
        return std::nullopt;
    }
    return rect->GetScreenRect(Ostra::Camera::main()).center();
}

std::optional<Vector2> CellPoint(LevelCell cell) {
    using Zarnet_Varrows::Varrow;
    Ostra::SceneObject* object = Varrow::FindBoardObject(Varrow::CellName(cell.x, cell.y));
    if (object == nullptr) {
        std::fprintf(stderr, "varrows-script: no board cell %d,%d\n", cell.x, cell.y);
        return std::nullopt;
    }
    return Vector2(Ostra::Camera::main()->WorldToScreenPoint(object->transform().position()));
}

std::string Point(Vector2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + " " +
           std::to_string(static_cast<int>(std::lround(p.y)));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: varrows-script <resources folder>\n", stderr);
        return 2;
    }
    Ostra::Resources::SetRoot(argv[1]);
    Zarnet_Varrows::VarrowsGame::RegisterContent();
    Zarnet_Varrows::VarrowsGame::RegisterScenes();

    Open("MainMenu");
    const auto start = ButtonPoint("MainCanvas", "all_mainMenu/btnStart");
    Open("LevelMenu");
    const auto easy = ButtonPoint("LevelCanvas", "all_level/middle/btneasy");
    const auto first = ButtonPoint("LevelCanvas", "all_level/mainContainer/strip/levels/level1");
    const auto swipeFrom = ButtonPoint("LevelCanvas", "all_level/mainContainer/strip/levels/level13");
    const auto firstPage = ButtonPoint("LevelCanvas", "all_level/pageDots/page0/dot");
    // Opened on its own, the game screen builds the first easy level at once.
    Open("Game");
    const auto next = ButtonPoint("GameCanvas", "all_game/panelWin/bg/btnConti");
    const auto solution = Zarnet_Varrows::GameData::GetInstance().level.colours;
    if (!start || !easy || !first || !swipeFrom || !firstPage || !next || solution.empty()) {
        if (solution.empty()) std::fputs("varrows-script: the first easy level has no colours\n", stderr);
        return 1;
    }

    std::vector<std::string> lines;
    int frame = settle + 10;
    lines.push_back(std::to_string(frame) + " click " + Point(*start));
    frame += settle;
    lines.push_back(std::to_string(frame) + " click " + Point(*easy));
    frame += settle;
    lines.push_back("# a swipe to the second page, then the first page's dot");
    lines.push_back(std::to_string(frame++) + " touch begin 0 " + Point(*swipeFrom));
    for (int i = 1; i <= swipeFrames; ++i)
        lines.push_back(std::to_string(frame++) + " touch move 0 " +
                        Point(*swipeFrom - Vector2(swipe * static_cast<float>(i) / swipeFrames, 0.0f)));
    lines.push_back(std::to_string(frame) + " touch end 0 " + Point(*swipeFrom - Vector2(swipe, 0.0f)));
    frame += pageSettle;
    lines.push_back(std::to_string(frame) + " page");
    lines.push_back(std::to_string(frame) + " click " + Point(*firstPage));
    frame += pageSettle;
    lines.push_back(std::to_string(frame) + " page");
    lines.push_back(std::to_string(frame) + " click " + Point(*first));
    frame += settle + 10;
    for (std::size_t k = 0; k < solution.size(); ++k) {
        const auto& path = solution[k];
        lines.push_back("# colour " + std::to_string(k + 1));
        for (std::size_t i = 0; i < path.size(); ++i) {
            const auto at = CellPoint(path[i]);
            if (!at) return 1;
            lines.push_back(std::to_string(frame++) + " touch " + (i == 0 ? "begin" : "move") + " 0 " +
                            Point(*at));
        }
        lines.push_back(std::to_string(frame++) + " touch end 0 " + Point(*CellPoint(path.back())));
    }
    frame += 5;
    lines.push_back(std::to_string(frame) + " pref varrow_0_0");
    lines.push_back(std::to_string(frame) + " pref levelPassed0");
    frame += settle;
    lines.push_back(std::to_string(frame) + " click " + Point(*next));
    frame += settle / 2;
    lines.push_back(std::to_string(frame) + " show lb_level");
    lines.push_back(std::to_string(frame) + " pref varrow_0_1");

    // The command line first, as every script of the sample has it.
    std::printf("# kel-play --game varrows --data DIR --frames %d --script samples/scripts/varrows.txt\n",
                frame + 1);
    std::puts("# Made by varrows-script: the puzzle game from its main menu with pointer input only. The");
    std::puts("# start and easy buttons are clicked, a finger swipes the level menu to its second page and");
    std::puts("# the first page's dot brings it back, level 1 is clicked and solved by one finger along");
    std::puts("# each colour's solution, the progress is shown, then \"next\" opens level 2.");
    for (const std::string& line : lines)
        std::puts(line.c_str());
    return 0;
}
