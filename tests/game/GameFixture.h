#pragma once

#include "tests/support/kel/KelFixture.h"

#include <functional>
#include <memory>
#include <string>

namespace Kel {
class Action;
class References;
} // namespace Kel

namespace KelTest {

// A started framework in the scene "Game" with the game's ten language numbers and its numbered
// global variables (11, 12, 13, 15, 21, 22, 26, 33), plus boolean 40 and text 41 for actions that
// take a variable ID; the scene holds text local variable 1. `build` adds more to the scene.
class GameTest : public KelTest {
protected:
    void SetUp() override;
    void StartGame(std::function<void()> build = {});

    // Prepares and runs an action once: its wait.
    static float RunOnce(Kel::Action& action);
    static std::string LocalText(int id);

    std::shared_ptr<Kel::References> references;
};

} // namespace KelTest
