/*
 * Makes short action lists by name and runs them from the "systems" command, while a reporter logs
 * the values they change. Lists() maps a name to a function that makes the actions; the command
 * checks the name first and returns a step, and the list is made and started only when that step
 * is called. Lists with checks jump by index, so Answered has to be told at which position its
 * actions will stand. Reporter() finds or makes the reporter together with the doorbell, so the
 * doorbell list plays the very object being watched.
 */
#include "samples/SampleSystems.h"

#include "actionlists/ActionList.h"
#include "actions/ActionComment.h"
#include "actions/ActionOptionSet.h"
#include "actions/ActionPause.h"
#include "actions/ActionSaveCheck.h"
#include "actions/ActionSaveHandle.h"
#include "actions/ActionSceneCheck.h"
#include "actions/ActionSound.h"
#include "actions/ActionSpeechWait.h"
#include "actions/ActionSystemLock.h"
#include "actions/ActionTimescale.h"
#include "actions/ActionVolume.h"
#include "core/KelDebug.h"
#include "persistence/Options.h"
#include "persistence/OptionsData.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "samples/PlayScript.h"
#include "speech/Sound.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Samples {
namespace {

using Actions = std::vector<std::shared_ptr<Kel::Action>>;

// The rounded text also decides what counts as a change: 0.31 and 0.34 both read "0.3", so a fade
// gives a line only when the tenth shown changes.
std::string Tenths(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// Logs what the systems lists change: the time scale, the music volume of the options, and the
// doorbell's sound and volume.
class SystemsReporter : public Ostra::ScriptBehaviour {
public:
    // Polls the values instead of listening for events, so a change is logged whichever action
    // caused it. The options and the doorbell may be missing, and are then passed over.
    void LateUpdate() override {
        Report("The time scale is now ", Ostra::Time::timeScale(), timeScale);
        if (Kel::Options::optionsData)
            Report("The music volume option is now ", Kel::Options::optionsData->musicVolume, musicVolume);
        if (const Kel::Sound* bell = doorbell.Get()) {
            Ostra::AudioSource* source = bell->GetComponent<Ostra::AudioSource>();
            const bool playing = source != nullptr && source->isPlaying();
            // Logged only on the step from not playing to playing; ringing holds the state of the
            // last pass, so one chime gives one line however many frames it lasts.
            if (playing && !ringing) Kel::KelDebug::Log("The doorbell rings out.", this);
            ringing = playing;
            Report("The doorbell's volume is now ", bell->relativeVolume, bellVolume);
        }
    }

    Ostra::Ref<Kel::Sound> doorbell;

private:
    // Logs a value when it differs from the one last seen; the first is only noted.
    void Report(const std::string& what, float value, std::optional<std::string>& last) {
        const std::string now = Tenths(value);
        if (last && *last != now) Kel::KelDebug::Log(what + now + ".", this);
        last = now;
    }

    // Each value has a memory of its own, empty until first seen, which keeps the starting values
    // from being logged as changes.
    std::optional<std::string> timeScale, musicVolume, bellVolume;
    bool ringing = false;
};

// Searches the scene on each call and holds no pointer between calls, so a reporter that has been
// destroyed is simply made again, along with a doorbell.
SystemsReporter& Reporter() {
    const std::vector<SystemsReporter*> found = Ostra::FindObjectsOfType<SystemsReporter>();
    if (!found.empty()) return *found.front();
    auto* reporter = Ostra::SceneObject::Create("SystemsReporter")->AddComponent<SystemsReporter>();
    // The doorbell by the door: a sound object of its own.
    Ostra::SceneObject* bell = Ostra::SceneObject::Create("Doorbell");
    // LateUpdate asks the bell's object for this source to tell whether it is ringing.
    bell->AddComponent<Ostra::AudioSource>();
    reporter->doorbell = bell->AddComponent<Kel::Sound>();
    return *reporter;
}

std::shared_ptr<Kel::Action> Note(const std::string& text) {
    return Kel::ActionComment::CreateNew(text);
}

// Indexes count from 0 within the list's actions.
Kel::ActionEnd To(int index) {
    Kel::ActionEnd end;
    end.resultAction = Kel::ResultAction::Skip;
    end.skipAction = index;
    return end;
}

// A check followed by the note for each of its answers: true, then false.
Actions Answered(std::shared_ptr<Kel::ActionCheck> check, int at, const std::string& yes,
                 const std::string& no) {
    // With the check at 2, true goes to 3 and false to 4. The note at 3 then skips to 5, past the
    // other note; without that skip both answers would be logged. The note at 4 needs no ending of
    // its own, as 5 comes next anyway.
    check->endings = {To(at + 1), To(at + 2)};
    auto onYes = Note(yes);
    onYes->endings = {To(at + 3)};
    return {check, onYes, Note(no)};
}

// The positions are fixed numbers: the note and the save take 0 and 1, the first check with its
// notes 2 to 4, the second 5 to 7. An action put in before a check means raising the positions
// passed to Answered. The last skip goes to 8, one past the end.
Actions SaveList() {
    auto save = Kel::ActionSaveHandle::CreateNew_SaveInSlot("", "", 2);
    save->selectSaveType = Kel::SelectSaveType::SetSaveID;
    Actions actions = {Note("Saving the game to slot 2."), save};
    for (auto& action : Answered(Kel::ActionSaveCheck::CreateNew_IsSlotEmpty(2), 2, "Slot 2 is empty.",
                                 "Slot 2 holds a save."))
        actions.push_back(action);
    for (auto& action :
         Answered(Kel::ActionSaveCheck::CreateNew_NumberOfSaveGames(0, false, Kel::IntCondition::MoreThan), 5,
                  "There is a saved game to load.", "There is no saved game."))
        actions.push_back(action);
    return actions;
}

Actions LockList(bool on) {
    auto lock = std::make_shared<Kel::ActionSystemLock>();
    // The value names the state of the interactions, not of a lock: "lock" passes false and gets
    // Disabled, "unlock" passes true and gets Enabled.
    lock->interactionLock = on ? Kel::LockType::Enabled : Kel::LockType::Disabled;
    return {lock, Note(on ? "Interactions are switched on." : "Interactions are switched off.")};
}

// The movement method is the library action's to change: a drag steers the detective, or a tap
// walks him.
Actions SteerList(bool byDragging) {
    auto lock = std::make_shared<Kel::ActionSystemLock>();
    lock->changeMovementMethod = true;
    lock->newMovementMethod = byDragging ? Kel::MovementMethod::Drag : Kel::MovementMethod::PointAndClick;
    return {lock, Note(byDragging ? "The detective is steered by dragging now."
                                  : "A tap walks the detective again.")};
}

// Taking the bell from Reporter() ties the list to the watched object, so both the ring and the
// new volume are logged. The chime has 88200 samples at 44100 a second, which makes two seconds,
// longer than the half-second pause before the volume goes to 0.3.
Actions DoorbellList() {
    Kel::Sound* bell = Reporter().doorbell.Get();
    auto ring = Kel::ActionSound::CreateNew_Play(
        bell, Ostra::AudioClip::Create("Doorbell chime", 88200, 1, 44100, false));
    return {Note("Someone is at the door."), ring, Kel::ActionPause::CreateNew(0.5f),
            Kel::ActionVolume::CreateNew(bell, 0.3f)};
}

// Holds functions rather than finished actions, so every run gets actions of its own with no state
// left from an earlier one. The map is built on the first call and sorted by name, which also sets
// the order of the names in the command's usage text.
const std::map<std::string, std::function<Actions()>, std::less<>>& Lists() {
    static const std::map<std::string, std::function<Actions()>, std::less<>> lists = {
        {"save", SaveList},
        {"music", [] { return Actions{Kel::ActionOptionSet::CreateNew_MusicVolume(0.5f)}; }},
        {"lock", [] { return LockList(false); }},
        {"unlock", [] { return LockList(true); }},
        {"listen",
         [] {
             auto wait = std::make_shared<Kel::ActionSpeechWait>();
             wait->isPlayer = true;
             return Actions{Note("Waiting for the detective to finish."), wait,
                            Note("The detective has finished speaking.")};
         }},
        {"doorbell", DoorbellList},
        {"previous",
         [] {
             // The check opens this list, so its position is 0.
             return Answered(Kel::ActionSceneCheck::CreateNew("SampleRoom", Kel::SceneToCheck::Previous), 0,
                             "The hall was entered from the sample room.",
                             "The hall was not entered from the sample room.");
         }},
        {"slow", [] { return Actions{Kel::ActionTimescale::CreateNew(0.5f)}; }},
        {"steer", [] { return SteerList(true); }},
        {"walk", [] { return SteerList(false); }},
    };
    return lists;
}

} // namespace

void RegisterSystemsCommands(PlayScript& script) {
    // Built from the map, so a list added there shows up in the usage text without a change here.
    std::string names;
    for (const auto& [name, list] : Lists())
        names += (names.empty() ? "" : "|") + name;
    script.Define("systems", "systems " + names,
                  [](const std::vector<std::string>& a, std::string& error) -> PlayScript::Action {
                      // A wrong number of arguments returns an empty step and leaves error alone;
                      // an unknown name gets a message of its own.
                      if (a.size() != 1) return {};
                      const auto found = Lists().find(a[0]);
                      if (found == Lists().end()) {
                          error = "there is no systems list '" + a[0] + "'";
                          return {};
                      }
                      // Copies, because the step may be called after this handler has returned and
                      // its argument list is gone.
                      const std::function<Actions()> make = found->second;
                      const std::string name = a[0];
                      return [make, name] {
                          // Comes before make(), so that the values are being watched by the time
                          // the list starts.
                          Reporter();
                          auto* list =
                              Ostra::SceneObject::Create("Systems " + name)->AddComponent<Kel::Cutscene>();
                          // In the background, so that the player goes on playing meanwhile.
                          list->actionListType = Kel::ActionListType::RunInBackground;
                          list->actions = make();
                          // Starts the list, so its type and its actions have to be set by now.
                          list->Interact();
                      };
                  });
}

} // namespace Samples
