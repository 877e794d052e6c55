#pragma once

#include "tests/support/kel/KelFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kel {
class Char;
class Dialog;
class RuntimeLanguages;
class Speech;
class SpeechManager;
} // namespace Kel

namespace KelTest {

// Frames of 1/64 s, so that scroll and display times add up exactly.
constexpr float speechFrame = 1.0f / 64.0f;

// The managers registered, with the speech settings at hand; a test fills the settings and then
// starts the scene, whose start copies the languages and lines out of them. The speech and
// conversation events are recorded in the order raised.
class SpeechTest : public KelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene with the framework's engine objects and runs one frame.
    void StartScene();
    // A stored line with one translation per further language.
    void AddLine(int id, const std::string& text, const std::vector<std::string>& translations = {});
    Kel::RuntimeLanguages& Languages();
    Kel::Dialog& Runtime();
    // A character in the scene.
    Kel::Char& MakeSpeaker(const std::string& name);
    // Lines of a cutscene block gameplay; others start as background lines.
    void SetCutscene(bool on);
    // A line with the defaults of the speech action.
    std::shared_ptr<Kel::Speech> Say(Kel::Char* speaker, const std::string& text, int lineID = -1);
    void Step(int frames = 1) { RunFrames(frames, speechFrame); }
    // A mouse click in the next frame.
    void Click();
    // Frames run until the condition holds, at most `limit`; -1 when it never does.
    int FramesUntil(const std::function<bool()>& condition, int limit = 2000);

    std::shared_ptr<Kel::SpeechManager> speechManager;
    std::vector<std::string> events;
};

} // namespace KelTest
