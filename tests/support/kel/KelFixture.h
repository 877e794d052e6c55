#pragma once

#include "tests/support/EngineTest.h"

#include <functional>
#include <memory>
#include <string>

namespace Kel {
class References;
class SettingsManager;
} // namespace Kel

namespace KelTest {

// A fresh engine and fresh framework statics per test, with helpers that register the manager
// assets and build a scene around a scene engine object.
class KelTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers "References" with all eight managers; returns it so a test can unassign some.
    std::shared_ptr<Kel::References> RegisterManagers();

    // Adds a scene whose builder makes the scene engine object (and then runs `extra`), loads it
    // and runs one frame. Returns the build index.
    int AddGameScene(const std::string& name, std::function<void()> extra = {});
    void LoadAndRun(const std::string& name, int frames = 1);
    // The player skips the cutscene: the "EndCutscene" button (Escape) is pressed for one frame.
    void SkipAsPlayer();

    std::shared_ptr<Kel::SettingsManager> settings;
};

// A References asset naming all eight managers, with the given settings.
std::shared_ptr<Kel::References> MakeReferences(std::shared_ptr<Kel::SettingsManager> settings);

// Makes the scene engine object with its components, in the order the framework expects.
void MakeSceneEngine(const std::string& name = "GameEngine");

} // namespace KelTest
