/*
 * Sets up what a sample game needs for saving, logs each save and load with the state it holds,
 * and gives a play script the commands that drive them. Every command works in two steps: its
 * arguments are checked first, giving an action that does the work when it is run later. The save,
 * load and option calls go to the engine's own systems, and the results of saves and loads come
 * back through events to a reporter in the scene. ConfigureSaves has to run before commands are
 * checked, because the variable and language checks read the lists it fills.
 */
#include "samples/SampleSaves.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/VariablesManager.h"
#include "persistence/FileFormatHandler.h"
#include "persistence/Options.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveFileHandler.h"
#include "persistence/SaveSystem.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "samples/PlayScript.h"
#include "speech/SpeechManager.h"

#include <algorithm>
#include <filesystem>

namespace Samples {

namespace {

using Arguments = std::vector<std::string>;

// Joins the player's stacks into one line, so a Key held once and a Coin held three times read
// "Key x1, Coin x3". Without a runtime inventory, or with no valid stack in it, the text is
// "nothing".
std::string Carried() {
    std::string carried;
    if (const Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory())
        for (const auto& stack : inventory->PlayerInvCollection().InvInstances())
            if (Kel::InvInstance::IsValid(stack))
                carried += (carried.empty() ? "" : ", ") + stack->GetInvItem()->label + " x" +
                           std::to_string(stack->Count());
    return carried.empty() ? "nothing" : carried;
}

// Reads the variable by id 0, the id ConfigureSaves gives it. The name in the text is written out
// here, so a new id or label there has to be matched here.
std::string Clues() {
    return "Clues = " + std::to_string(Kel::GlobalVariables::GetIntegerValue(0));
}

std::string Volume(float volume) {
    return Ostra::StringUtil::FloatToString(volume);
}

// Reports saves and loads with the state they hold, and the options the game starts with.
class SaveReporter : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.SaveReporter"; }

    // Each handler captures this object and is added with it as owner. OnDisable needs that owner
    // to take them off again; otherwise an event could call into a reporter that is gone, or
    // report twice once it is enabled again. A handler for a further event needs its own
    // RemoveOwner there.
    void OnEnable() override {
        Kel::EventManager::OnFinishSaving.Add([this](Kel::SaveFile* saveFile) { OnSaved(saveFile); }, this);
        Kel::EventManager::OnFailSaving.Add(
            [this](int saveID) {
                Kel::KelDebug::Log("Saving to slot " + std::to_string(saveID) + " failed.", this);
            },
            this);
        Kel::EventManager::OnFinishLoading.Add(
            [this] { Kel::KelDebug::Log("Loaded: " + Carried() + "; " + Clues() + ".", this); }, this);
        Kel::EventManager::OnFailLoading.Add(
            [this](int saveID) {
                Kel::KelDebug::Log("Loading slot " + std::to_string(saveID) + " failed.", this);
            },
            this);
    }

    void OnDisable() override {
        Kel::EventManager::OnFinishSaving.RemoveOwner(this);
        Kel::EventManager::OnFailSaving.RemoveOwner(this);
        Kel::EventManager::OnFinishLoading.RemoveOwner(this);
        Kel::EventManager::OnFailLoading.RemoveOwner(this);
    }

    // Logs the options as they stand at this moment. Changes made later by the language and volume
    // commands are not logged by the reporter.
    void Start() override {
        Kel::KelDebug::Log("Options: language " + std::to_string(Kel::Options::GetLanguage()) + " (" +
                               Kel::Options::GetLanguageName() + "), music " +
                               Volume(Kel::Options::GetMusicVolume()) + ", sound effects " +
                               Volume(Kel::Options::GetSFXVolume()) + ", speech " +
                               Volume(Kel::Options::GetSpeechVolume()) + ".",
                           this);
    }

private:
    void OnSaved(const Kel::SaveFile* saveFile) {
        // The report is built from the save system's own entry for this slot, looked up by id, and
        // not from the file the event passes. With no save system, no file or no such entry,
        // nothing is logged.
        const Kel::SaveSystem* saves = Kel::KickStarter::saveSystem();
        const Kel::SaveFile* listed =
            saves != nullptr && saveFile != nullptr ? saves->GetSaveFile(saveFile->saveID) : nullptr;
        if (listed == nullptr) return;
        // A picture kept in the preference store has no file of its own.
        std::string picture;
        // A picture's path is named only if the file is really on disk. Failing that, a picture
        // held in memory is mentioned without a path, and with neither the line says nothing of a
        // picture.
        if (!listed->screenshotFilename.empty() && std::filesystem::exists(listed->screenshotFilename))
            picture = " with its picture '" + listed->screenshotFilename + "'";
        else if (listed->screenShot)
            picture = " with its picture";
        Kel::KelDebug::Log("Saved slot " + std::to_string(listed->saveID) + " to '" + listed->fileName + "'" +
                               picture + ": " + Carried() + "; " + Clues() + ".",
                           this);
    }
};

// Keeps a failed parse apart from a real 0, which is a valid slot, language and value. Callers
// test the result for emptiness before they read it.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    if (!ParseNumber(text, value)) return std::nullopt;
    return value;
}

bool IsItem(const std::string& label) {
    const auto items = Kel::KickStarter::inventoryManager();
    return items && items->GetItem(label) != nullptr;
}

// Empty entries in the item list are skipped. The quotes and commas are added here, as in 'Key',
// 'Coin', ready to end an error message.
std::string ItemNames() {
    std::string names;
    if (const auto items = Kel::KickStarter::inventoryManager())
        for (const auto& item : items->items)
            if (item) names += (names.empty() ? "'" : ", '") + item->label + "'";
    return names.empty() ? "none" : names;
}

// The label has to match exactly, upper and lower case included. Without a variables manager no
// name is known, so the set command refuses them all.
bool IsVariable(const std::string& label) {
    if (const auto variables = Kel::KickStarter::variablesManager())
        for (const Kel::GVar& variable : variables->vars)
            if (variable.label == label) return true;
    return false;
}

std::string VariableNames() {
    std::string names;
    if (const auto variables = Kel::KickStarter::variablesManager())
        for (const Kel::GVar& variable : variables->vars)
            names += (names.empty() ? "'" : ", '") + variable.label + "'";
    return names.empty() ? "none" : names;
}

// The original language is there even when none is listed.
int LanguageCount() {
    // An empty list or a missing speech manager still gives 1, which keeps index 0 selectable. The
    // size is cast because std::max needs both values to be of one type.
    const auto speech = Kel::KickStarter::speechManager();
    return speech ? std::max(1, static_cast<int>(speech->languages.size())) : 1;
}

} // namespace

// Each manager is changed only if it exists, so a missing one leaves its part unset without
// stopping the rest.
void ConfigureSaves() {
    const auto settings = Kel::KickStarter::settingsManager();
    if (settings) settings->saveScreenshots = Kel::SaveScreenshots::Always;
    if (const auto variables = Kel::KickStarter::variablesManager()) {
        Kel::GVar clues(0, Kel::VariableType::Integer);
        clues.label = "Clues";
        // Replaces the whole list, so Clues becomes the one variable the set command accepts.
        variables->vars = {clues};
    }
    // Numbered as the game's scripts read them: 0 the untranslated text, 8 a placeholder.
    if (const auto speech = Kel::KickStarter::speechManager())
        speech->languages = {"Original", "English",   "Italiano", "Français", "Español",
                             "Русский",  "Português", "Deutsch",  "(none)",   "简体中文"};
}

// Reports begin once the component is enabled; saves and loads finished before that leave no line
// in the log.
void AddSaveReporter() {
    Ostra::SceneObject::Create("SaveReporter")->AddComponent<SaveReporter>();
}

// Each check refuses by returning an empty action. A wrong number of words or an unknown keyword
// leaves the error text untouched, while a bad value or name fills it with the reason. Actions run
// after the check has returned, so they capture copies of what they need and never the arguments
// themselves.
void RegisterSaveCommands(PlayScript& script) {
    script.Define("save", "save <slot>", [](const Arguments& a, std::string& error) -> PlayScript::Action {
        if (a.size() != 1) return {};
        const auto slot = Number(a[0]);
        // The empty case is tested first, since the comparisons read the number. The message
        // spells out 49 itself and has to change together with MAX_SAVES.
        if (!slot || *slot < 0 || *slot >= Kel::SaveSystem::MAX_SAVES) {
            error = "the slot '" + a[0] + "' must be a whole number from 0 to 49";
            return {};
        }
        return [slot] { Kel::SaveSystem::SaveGame(*slot); };
    });
    script.Define("restore", "restore <slot>",
                  [](const Arguments& a, std::string& error) -> PlayScript::Action {
                      if (a.size() != 1) return {};
                      const auto slot = Number(a[0]);
                      if (!slot || *slot < 0 || *slot >= Kel::SaveSystem::MAX_SAVES) {
                          error = "the slot '" + a[0] + "' must be a whole number from 0 to 49";
                          return {};
                      }
                      // The outcome is not known here: the reporter logs it when the finished or
                      // failed loading event arrives.
                      return [slot] { Kel::SaveSystem::LoadGame(*slot); };
                  });
    script.Define("format", "format binary|json|xml",
                  [](const Arguments& a, std::string&) -> PlayScript::Action {
                      if (a.size() != 1) return {};
                      // Stays null for "binary", and that null is what gets passed on to the save
                      // system.
                      std::shared_ptr<Kel::iFileFormatHandler> format;
                      if (a[0] == "json")
                          format = std::make_shared<Kel::FileFormatHandler_Json>();
                      else if (a[0] == "xml")
                          format = std::make_shared<Kel::FileFormatHandler_Xml>();
                      else if (a[0] != "binary")
                          return {};
                      // The message asks the save system for its handler after the change, because
                      // the captured pointer is null for "binary" and could not be asked.
                      return [format] {
                          Kel::SaveSystem::SetFileFormatHandler(format);
                          Kel::KelDebug::Log("Saves are written as " +
                                             Kel::SaveSystem::FileFormatHandler()->GetSaveMethod() +
                                             ", in '" + Kel::SaveSystem::GetSaveExtension() + "' slots.");
                      };
                  });
    script.Define("store", "store files|preferences",
                  [](const Arguments& a, std::string&) -> PlayScript::Action {
                      if (a.size() != 1 || (a[0] != "files" && a[0] != "preferences")) return {};
                      const bool preferences = a[0] == "preferences";
                      // The handler is made when the action runs, so each run installs a new one.
                      // Files are chosen by passing null.
                      return [preferences] {
                          Kel::SaveSystem::SetSaveFileHandler(
                              preferences ? std::make_shared<Kel::SaveFileHandler_Ferrow>() : nullptr);
                          Kel::KelDebug::Log(preferences ? "Saves are kept in the preferences."
                                                         : "Saves are kept in files.");
                      };
                  });
    script.Define("use", "use <item>", [](const Arguments& a, std::string& error) -> PlayScript::Action {
        if (a.size() != 1) return {};
        if (!IsItem(a[0])) {
            error = "no item is named '" + a[0] + "'; the items are " + ItemNames();
            return {};
        }
        // The item is looked up again by name, as the managers may have changed since the check.
        // Whether it is carried can only be known now: with none in the inventory a line is logged
        // and nothing removed, and with three, one goes and two remain.
        return [item = a[0]] {
            Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
            const auto items = Kel::KickStarter::inventoryManager();
            const Kel::InvItem* found = items ? items->GetItem(item) : nullptr;
            if (inventory == nullptr || found == nullptr || inventory->GetCount(found->id) == 0) {
                Kel::KelDebug::Log("The detective carries no " + item + ".");
                return;
            }
            inventory->Remove(found->id, 1);
        };
    });
    script.Define(
        "set", "set <variable> <number>", [](const Arguments& a, std::string& error) -> PlayScript::Action {
            if (a.size() != 2) return {};
            const auto value = Number(a[1]);
            // The number is checked before the name, so when both are wrong the error speaks of
            // the number.
            if (!value) {
                error = "the value '" + a[1] + "' must be a whole number";
                return {};
            }
            if (!IsVariable(a[0])) {
                error = "no global variable is named '" + a[0] + "'; the variables are " + VariableNames();
                return {};
            }
            // The variable is found anew when the action runs, so no pointer into the list is kept
            // from the check; replacing the list in between would leave such a pointer dangling.
            return [name = a[0], value] {
                Kel::GVar* variable = Kel::GlobalVariables::GetVariable(name);
                if (variable == nullptr) {
                    Kel::KelDebug::Log("No global variable is named '" + name + "'.");
                    return;
                }
                variable->SetIntegerValue(*value);
                Kel::KelDebug::Log(name + " is now " + std::to_string(*value) + ".");
            };
        });
    script.Define("language", "language <index>",
                  [](const Arguments& a, std::string& error) -> PlayScript::Action {
                      if (a.size() != 1) return {};
                      const auto index = Number(a[0]);
                      // A language the game does not have would be stored in the options and
                      // greet the next run.
                      const int count = LanguageCount();
                      // With the ten languages of ConfigureSaves, 0 to 9 pass and 10 is refused
                      // with "from 0 to 9". The limit is taken from the list at the time of the
                      // check.
                      if (!index || *index < 0 || *index >= count) {
                          error = "the language '" + a[0] + "' must be a whole number from 0 to " +
                                  std::to_string(count - 1);
                          return {};
                      }
                      return [index] { Kel::Options::SetLanguage(*index); };
                  });
    script.Define("volume", "volume music|sfx|speech <0..1>",
                  [](const Arguments& a, std::string& error) -> PlayScript::Action {
                      if (a.size() != 2 || (a[0] != "music" && a[0] != "sfx" && a[0] != "speech")) return {};
                      float volume = 0.0f;
                      // Both ends are allowed, so 0 and 1 are accepted and 1.5 is refused.
                      if (!ParseNumber(a[1], volume) || volume < 0.0f || volume > 1.0f) {
                          error = "the volume '" + a[1] + "' must be a number from 0 to 1";
                          return {};
                      }
                      // The kind was limited to three words by the check, so the last branch can
                      // only mean speech. A new kind needs a place in both.
                      return [kind = a[0], volume] {
                          if (kind == "music")
                              Kel::Options::SetMusicVolume(volume);
                          else if (kind == "sfx")
                              Kel::Options::SetSFXVolume(volume);
                          else
                              Kel::Options::SetSpeechVolume(volume);
                      };
                  });
}

} // namespace Samples
