/*
 * Opens the game scene on a small fixed level and gives tests short ways to read the board and to
 * play on it. SetUp puts the level into the shared game data before loading the scene, and Drag
 * then calls the mouse handlers of the cells directly, without the input driver.
 */
#pragma once

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/MainScript.h"
#include "pathpuzzle/TouchDots.h"
#include "pathpuzzle/Varrow.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "tests/pathpuzzle/GameFixture.h"

#include <nlohmann/json.hpp>

namespace Zarnet_Varrows {

// The game screen opened on its own with a test level: three colours on a 5 x 5 board.
//   colour 1: (0,0) (1,0) (2,0)   colour 2: (0,1) (0,2) (1,2)   colour 3: (4,4) (4,3)
class BoardTest : public GameTest {
protected:
    static constexpr const char* level =
        R"({"r":5,"c":5,"l":[{"v":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0}]},)"
        R"({"v":[{"x":0,"y":1},{"x":0,"y":2},{"x":1,"y":2}]},{"v":[{"x":4,"y":4},{"x":4,"y":3}]}]})";

    void SetUp() override {
        GameTest::SetUp();
        GameData& data = GameData::GetInstance();
        data.isTesting = true;
        // Has to be set before the scene loads, as the board is built from it in the frames that
        // follow.
        data.testData = nlohmann::json::parse(level);
        Ostra::SceneManager::LoadScene("Game");
        RunFrames(2);
    }

    static GameData& Data() { return GameData::GetInstance(); }
    // x and y must lie on the built board, since the result is a reference.
    static TouchDots& Cell(int x, int y) {
        Ostra::SceneObject* cell = Varrow::FindBoardObject(Varrow::CellName(x, y));
        EXPECT_NE(cell, nullptr) << x << "," << y;
        return *cell->GetComponent<TouchDots>();
    }
    static Ostra::Color Link(const std::string& name) {
        Ostra::SceneObject* link = Varrow::FindBoardObject(name);
        EXPECT_NE(link, nullptr) << name;
        return link != nullptr ? link->GetComponent<Ostra::SpriteRenderer>()->color : Ostra::Color{};
    }
    // Returns a copy, so a path kept by a test does not follow later moves. Colours count from 1.
    static std::vector<int> Path(int colour) { return Data().paths[static_cast<std::size_t>(colour)]; }
    // A drag through the given cells: press on the first, pointer over each of the others.
    static void Drag(std::initializer_list<std::pair<int, int>> cells, bool release = true) {
        bool first = true;
        for (const auto& [x, y] : cells) {
            if (first)
                Cell(x, y).OnMouseDown();
            else
                Cell(x, y).OnMouseOver();
            first = false;
        }
        // The release goes to the pressed cell, wherever the drag ended. The list must not be
        // empty; a single cell makes a plain press and release.
        if (release) Cell(cells.begin()->first, cells.begin()->second).OnMouseUp();
    }
};

} // namespace Zarnet_Varrows
