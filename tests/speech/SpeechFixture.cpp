/*
 * Turns speech and conversation events into short strings, so that a test can compare a run with
 * one expected list. Setting up registers the managers and hooks the recorders; a test then fills
 * the settings, starts the scene, says lines and steps frames. The recorders share one list, so a
 * test interested in part of a run clears it first.
 */
#include "tests/speech/SpeechFixture.h"

#include "characters/NPC.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "runtime/StateHandler.h"
#include "speech/Conversation.h"
#include "speech/Dialog.h"
#include "speech/RuntimeLanguages.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

namespace KelTest {

using Kel::EventManager;

namespace {

// A null speaker means narration, so the handlers can pass on whatever speaker they are given.
std::string Who(const Kel::Char* speaker) {
    return speaker != nullptr ? speaker->name() : "Narrator";
}

} // namespace

void SpeechTest::SetUp() {
    KelTest::SetUp();
    speechManager = RegisterManagers()->speechManager;
    EventManager::OnStartSpeech.Add([this](Kel::Char* speaker, const std::string& text,
                                           int) { events.push_back("Start " + Who(speaker) + ": " + text); },
                                    this);
    EventManager::OnStartSpeechScroll.Add([this](Kel::Char* speaker, const std::string&,
                                                 int) { events.push_back("StartScroll " + Who(speaker)); },
                                          this);
    EventManager::OnEndSpeechScroll.Add([this](Kel::Char* speaker, const std::string&,
                                               int) { events.push_back("EndScroll " + Who(speaker)); },
                                        this);
    EventManager::OnCompleteSpeechScroll.Add(
        [this](Kel::Char* speaker, const std::string&, int) {
            events.push_back("CompleteScroll " + Who(speaker));
        },
        this);
    EventManager::OnStopSpeech.Add([this](Kel::Char* speaker) { events.push_back("Stop " + Who(speaker)); },
                                   this);
    // A skip that only finishes the scrolling gets its own record, so a list shows whether the
    // whole line was skipped.
    EventManager::OnSkipSpeech.Add(
        [this](Kel::Speech*, bool scrollOnly) { events.push_back(scrollOnly ? "SkipScroll" : "Skip"); },
        this);
    EventManager::OnSpeechToken_Alt.Add(
        [this](Kel::Speech*, const std::string& key, const std::string& value) {
            events.push_back("Token " + key + "=" + value);
        },
        this);
    EventManager::OnStartConversation.Add(
        [this](Kel::Conversation* c) { events.push_back("StartConversation " + c->name()); }, this);
    EventManager::OnEndConversation.Add(
        [this](Kel::Conversation* c) { events.push_back("EndConversation " + c->name()); }, this);
    EventManager::OnClickConversation.Add(
        [this](Kel::Conversation* c, int id) {
            events.push_back("Click " + c->name() + " " + std::to_string(id));
        },
        this);
}

// The button is released here too, so that a test that breaks off in the middle of a click does
// not leave it held for the next one.
void SpeechTest::TearDown() {
    Ostra::InputDriver::ReleaseMouse(0);
    KelTest::TearDown();
}

void SpeechTest::StartScene() {
    AddGameScene("Room");
    LoadAndRun("Room");
}

void SpeechTest::AddLine(int id, const std::string& text, const std::vector<std::string>& translations) {
    Kel::SpeechLine line(id, text, Kel::Kel_TextType::Speech);
    line.translationText = translations;
    speechManager->lines.push_back(line);
}

Kel::RuntimeLanguages& SpeechTest::Languages() {
    return *Kel::KickStarter::runtimeLanguages();
}

Kel::Dialog& SpeechTest::Runtime() {
    return *Kel::KickStarter::dialog();
}

Kel::Char& SpeechTest::MakeSpeaker(const std::string& name) {
    return *Ostra::SceneObject::Create(name)->AddComponent<Kel::NPC>();
}

// Call this before starting a line: whether the line blocks is settled as it starts.
void SpeechTest::SetCutscene(bool on) {
    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(on);
}

// The line is returned as a shared pointer, so a test can still read its state after it has ended.
std::shared_ptr<Kel::Speech> SpeechTest::Say(Kel::Char* speaker, const std::string& text, int lineID) {
    return Runtime().StartDialog(speaker, text, false, lineID, false);
}

// The press comes before the step so that the frame sees it; the release shows from the following
// frame on.
void SpeechTest::Click() {
    Ostra::InputDriver::PressMouse(0);
    Step();
    Ostra::InputDriver::ReleaseMouse(0);
}

// The condition is tested before each step, so the result is 0 if it already holds and 3 if the
// third step makes it true.
int SpeechTest::FramesUntil(const std::function<bool()>& condition, int limit) {
    for (int frames = 0; frames <= limit; ++frames) {
        if (condition()) return frames;
        Step();
    }
    return -1;
}

} // namespace KelTest
