#pragma once

#include "tests/support/kel/KelFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {
class RuntimeLanguages;
class SpeechManager;
} // namespace Kel

namespace KelTest {

// The managers registered, with the speech settings at hand; a test fills the settings and then
// starts the scene, whose start copies the languages and lines out of them.
class SpeechTest : public KelTest {
protected:
    void SetUp() override;

    // Loads a scene with the framework's engine objects and runs one frame.
    void StartScene();
    // A stored line with one translation per further language.
    void AddLine(int id, const std::string& text, const std::vector<std::string>& translations = {});
    Kel::RuntimeLanguages& Languages();

    std::shared_ptr<Kel::SpeechManager> speechManager;
};

} // namespace KelTest
