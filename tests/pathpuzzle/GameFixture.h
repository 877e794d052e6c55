#pragma once

#include "pathpuzzle/VarrowsGame.h"
#include "platform/Resources.h"
#include "tests/support/kel/KelFixture.h"

namespace Zarnet_Varrows {

// A fresh world and framework with the puzzle game's content, scenes and level files.
class GameTest : public KelTest::KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        RegisterGame();
    }
    // Again after a reset of the world.
    static void RegisterGame() {
        Ostra::Resources::SetRoot(KEL_RESOURCES_DIR);
        VarrowsGame::RegisterContent();
        VarrowsGame::RegisterScenes();
    }
};

} // namespace Zarnet_Varrows
