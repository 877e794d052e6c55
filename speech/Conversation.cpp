/*
 * Runs a dialogue choice: offers options, waits for a pick or for the time to run out, and starts
 * what the chosen option links to. Interact makes the conversation the player input's active one;
 * ChooseOption closes it and passes the option to RunOption, usually after a delay. Two records
 * tie it to a calling action list: overrideActiveList takes over the choice itself, and
 * onFinishActiveList is resumed when the conversation ends. Slots count the options on show, while
 * indices and IDs address the stored ones.
 */
#include "speech/Conversation.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/RuntimeActionList.h"
#include "actions/ActionConversation.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInput.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Time.h"
#include "speech/Dialog.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>

namespace Kel {

using Ostra::StringUtil;

namespace {

// Invoke, CancelInvoke and OnMessage must agree on this name, as the timer's call is handled as a
// message.
constexpr std::string_view runDefault = "RunDefault";

EventManager* Events() {
    return KickStarter::eventManager();
}

// Line breaks typed as a backslash and an n are converted last, so those brought in by the
// translation or a token are covered too.
std::string OptionLabel(const ButtonDialog& option) {
    const std::string translated = RuntimeLanguages::Translate(
        option.label, option.lineID, Options::GetLanguage(), Kel_TextType::DialogueOption);
    return StringUtil::Replace(KelGame::ConvertTokens(translated), "\\n", "\n");
}

} // namespace

// Options

ButtonDialog::ButtonDialog(const std::vector<int>& idArray) : ID(1) {
    // The IDs may come in any order, so a single pass past each equal one is not enough.
    while (std::find(idArray.begin(), idArray.end(), ID) != idArray.end())
        ++ID;
}

// The caller picks the ID and must keep it unique within a conversation, because look-ups by ID
// stop at the first match.
ButtonDialog::ButtonDialog(int optionID, std::string optionLabel, bool startEnabled, DialogueOption* option,
                           bool endsConversation)
    : label(std::move(optionLabel)), isOn(startEnabled),
      conversationAction(endsConversation ? ConversationAction::Stop
                                          : ConversationAction::ReturnToConversation),
      ID(optionID), dialogueOption(option) {}

ButtonDialog::ButtonDialog(int optionID, std::string optionLabel, bool startEnabled,
                           std::shared_ptr<ActionListAsset> asset, bool endsConversation)
    : label(std::move(optionLabel)), isOn(startEnabled),
      conversationAction(endsConversation ? ConversationAction::Stop
                                          : ConversationAction::ReturnToConversation),
      ID(optionID), assetFile(std::move(asset)) {}

// Links nothing to run and ends the conversation when chosen.
ButtonDialog::ButtonDialog(int optionID, std::string optionLabel, bool startsOn)
    : label(std::move(optionLabel)), isOn(startsOn), conversationAction(ConversationAction::Stop),
      ID(optionID) {}

// Works in two calls: the first copies the old icon into the cursor icon and returns true to
// signal a change, the next finds the cursor icon set, clears the old field and returns false. A
// cursor icon set beforehand is never overwritten.
bool ButtonDialog::Upgrade() {
    if (icon && !cursorIcon.texture) {
        cursorIcon.texture = icon;
        return true;
    }
    if (cursorIcon.texture) icon = nullptr;
    return false;
}

// An option linked to an item also needs the player to carry it; with no inventory at all it stays
// hidden.
bool ButtonDialog::CanShow() const {
    if (!isOn) return false;
    if (!linkToInventory) return true;
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && inventory->IsCarryingItem(linkedInventoryID);
}

// Life

void Conversation::OnEnable() {
    // Each handler captures this object and is registered under it as the owner, so OnDisable has
    // to remove all three.
    EventManager::OnEndActionList.Add(
        [this](ActionList* list, ActionListAsset* asset, bool) { OnEndActionList(list, asset); }, this);
    EventManager::OnEndConversation.Add(
        [this](Conversation* conversation) { OnEndConversation(conversation); }, this);
    EventManager::OnFinishLoading.Add(
        [this] {
            // Records made before loading point into lists as they were then, so they are dropped
            // and not resumed in the loaded game.
            overrideActiveList.reset();
            onFinishActiveList.reset();
        },
        this);
}

void Conversation::OnDisable() {
    EventManager::OnEndActionList.RemoveOwner(this);
    EventManager::OnEndConversation.RemoveOwner(this);
    EventManager::OnFinishLoading.RemoveOwner(this);
}

void Conversation::Start() {
    const auto inventoryManager = KickStarter::inventoryManager();
    if (!inventoryManager) return;
    for (const auto& option : options) {
        // An icon already set on the option wins over the item's picture.
        if (!option || !option->linkToInventory || option->cursorIcon.texture) continue;
        if (const InvItem* item = inventoryManager->GetItem(option->linkedInventoryID); item && item->tex)
            option->cursorIcon.texture = item->tex;
    }
}

bool Conversation::OnMessage(std::string_view name, const std::any& arg) {
    if (name == runDefault) {
        RunDefault();
        return true;
    }
    return Ostra::ScriptBehaviour::OnMessage(name, arg);
}

// Opening and closing

void Conversation::Interact() {
    Interact(nullptr, nullptr);
}

// A list's conversation action passes the list and itself, which decides how the list goes on:
// through the choice, after the end, or not by way of this conversation.
void Conversation::Interact(ActionList* actionList, ActionConversation* actionConversation) {
    overrideActiveList.reset();
    if (actionList != nullptr) {
        // Cleared only when a list is calling. An option that comes back here through the plain
        // Interact leaves the record alone, so the list that first opened the conversation is
        // still resumed at its end.
        onFinishActiveList.reset();
        const int i = actionList->IndexOf(actionConversation);
        const std::vector<std::shared_ptr<Action>>* actions = actionList->GetActions();
        const int count = actions != nullptr ? static_cast<int>(actions->size()) : 0;
        const auto settings = KickStarter::settingsManager();
        // Both indices below rest on this: the action must really belong to the list.
        if (actionConversation != nullptr && i >= 0 && i < count) {
            if (actionConversation->overrideOptions) {
                // The record points at the conversation action itself, so the list comes back to
                // that same action once an option is chosen. Until then the list is reset, not
                // left waiting.
                overrideActiveList = ActiveList(actionList, true, i);
                actionList->ResetList();
            } else if (actionConversation->willWait &&
                       !(settings && settings->allowGameplayDuringConversations) &&
                       !actionConversation->endings.empty()) {
                // Reached when the action waits and gameplay is not allowed during conversations.
                // The record made here then carries the list on, following the first ending alone.
                const ActionEnd& end = actionConversation->endings.front();
                switch (end.resultAction) {
                case ResultAction::RunCutscene:
                    // A list run from an asset goes on to another asset, one in the scene to
                    // another cutscene. Without a linked target no record is made.
                    if (actionList->RunningAsset() != nullptr) {
                        if (end.linkedAsset) {
                            ActiveList record;
                            record.actionListAsset = end.linkedAsset.get();
                            record.inSkipQueue = true;
                            onFinishActiveList = record;
                        }
                    } else if (end.linkedCutscene) {
                        onFinishActiveList = ActiveList(end.linkedCutscene.Get(), true, 0);
                    }
                    break;
                case ResultAction::Skip: {
                    // The target action is held weakly; if it is gone, the stored number is used.
                    // A result outside the list, such as 4 in a list of four, makes no record.
                    const std::shared_ptr<Action> target = end.skipActionActual.lock();
                    const int index = target ? actionList->IndexOf(target.get()) : end.skipAction;
                    if (index >= 0 && index < count) onFinishActiveList = ActiveList(actionList, true, index);
                    break;
                }
                case ResultAction::Continue:
                    // After the last action there is nothing to go on to: with four actions and i
                    // at 3 no record is made.
                    if (i + 1 < count) onFinishActiveList = ActiveList(actionList, true, i + 1);
                    break;
                case ResultAction::Stop:
                    break;
                }
            }
        }
    }

    // Announced before the options are counted, so a listener that turns options on or off still
    // affects what is shown.
    if (EventManager* eventManager = Events()) eventManager->Call_OnStartConversation(this);
    // Time left over from an earlier opening must not run out during this one.
    CancelInvoke(runDefault);

    PlayerInput* input = KickStarter::playerInput();
    const int showable = GetCount();
    if (showable == 1 && autoPlay) {
        // One showable option means slot 0 exists, so the index is valid. The option runs at once,
        // with no delay and without the conversation becoming active; the copied pointer keeps it
        // alive meanwhile.
        const std::shared_ptr<ButtonDialog> only = options[static_cast<std::size_t>(ConvertSlotToOption(0))];
        RunOption(*only);
        return;
    }
    // With nothing to offer, the conversation is ended and never becomes the active one.
    if (showable == 0) {
        if (input != nullptr) input->EndConversation();
        return;
    }
    if (input != nullptr) input->activeConversation = this;
    if (isTimed) {
        // GetTimeRemaining measures from this moment.
        startTime = Ostra::Time::time();
        Invoke(runDefault, timer);
    }
}

// Does nothing unless this is the active conversation, so it cannot close another one.
void Conversation::TurnOff() {
    PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr || input->activeConversation.Get() != this) return;
    // A closed conversation's time can no longer run out.
    CancelInvoke(runDefault);
    input->EndConversation();
}

// Choosing

int Conversation::ConvertSlotToOption(int slot, bool force) const {
    // Counts the options that can be shown, or all of them when forced. With A off and B and C on,
    // slot 1 is C at index 2; forced, it is B at index 1. A slot beyond the last gives -1.
    int counted = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!options[i] || (!force && !options[i]->CanShow())) continue;
        if (counted == slot) return static_cast<int>(i);
        ++counted;
    }
    return -1;
}

void Conversation::RunOption(int slot, bool force) {
    const int index = ConvertSlotToOption(slot, force);
    if (index >= 0) ChooseOption(index);
}

// Looks at whether the option is on, not at CanShow, so an item it is linked to need not be
// carried. Choosing by slot does require it unless forced.
void Conversation::RunOptionWithID(int ID, bool force) {
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i] && options[i]->ID == ID && (options[i]->isOn || force)) {
            ChooseOption(static_cast<int>(i));
            return;
        }
}

void Conversation::RunDefault() {
    PlayerInput* input = KickStarter::playerInput();
    // Only this conversation's own time can run out.
    if (input == nullptr || !input->IsInConversation(false) || input->activeConversation.Get() != this)
        return;
    // The default is an index into all the options and is not tested for being on or showable. An
    // index outside the list, such as -1, closes the conversation instead.
    if (defaultOption >= 0 && static_cast<std::size_t>(defaultOption) < options.size() &&
        options[defaultOption])
        ChooseOption(defaultOption);
    else
        TurnOff();
}

// The index must be valid, as it is used unchecked; the callers here make sure of that.
void Conversation::ChooseOption(int optionIndex) {
    // A choice made in time stops the clock, or the default would be chosen as well.
    CancelInvoke(runDefault);
    const std::shared_ptr<ButtonDialog> option = options[static_cast<std::size_t>(optionIndex)];
    // Cleared before the option runs: running it may open a conversation again.
    if (PlayerInput* input = KickStarter::playerInput()) input->activeConversation = nullptr;
    // A routine needs an active object to run on. Without one, or when a custom script handles the
    // choice, the option runs at once and the delay is left out.
    if (sceneObject().activeInHierarchy() && interactionSource != InteractionSource::CustomScript)
        StartRoutine(RunOptionCo(optionIndex));
    else
        RunOption(*option);
}

Ostra::Routine Conversation::RunOptionCo(int optionIndex) {
    if (optionIndex < 0 || static_cast<std::size_t>(optionIndex) >= options.size()) co_return;
    // A copy of the pointer, so the option outlives the wait even if it is taken out of the list
    // meanwhile.
    const std::shared_ptr<ButtonDialog> option = options[static_cast<std::size_t>(optionIndex)];
    // The active conversation is already cleared, so this mark is what lets IsActive answer true
    // during the delay.
    if (PlayerInput* input = KickStarter::playerInput()) input->pendingOptionConversation = this;
    const Dialog* dialog = KickStarter::dialog();
    co_await Ostra::WaitForSeconds(dialog != nullptr ? dialog->conversationDelay : 0.3f);
    if (option) RunOption(*option);
    // The mark is removed only if it is still this conversation's own, since running the option
    // may have led another one to set its mark.
    if (PlayerInput* input = KickStarter::playerInput();
        input != nullptr && input->pendingOptionConversation.Get() == this)
        input->pendingOptionConversation = nullptr;
}

void Conversation::RunOption(ButtonDialog& option) {
    // Switched off before anything runs, so a conversation that reopens straight away no longer
    // counts this option.
    if (option.autoTurnOff) option.isOn = false;
    option.hasBeenChosen = true;

    // Found by address, because the caller hands over the option and not its index.
    const auto own =
        std::find_if(options.begin(), options.end(), [&option](const auto& o) { return o.get() == &option; });
    if (own != options.end()) {
        // Stored before the list resumes, so the list can read which option was chosen. Without an
        // override it goes back to -1.
        lastOption = static_cast<int>(own - options.begin());
        // With an override the calling list answers the choice, so the option's own list, asset or
        // message is not run.
        if (overrideActiveList) {
            Resume(*overrideActiveList);
            if (EventManager* eventManager = Events())
                eventManager->Call_OnClickConversation(this, option.ID);
            return;
        }
        lastOption = -1;
    }

    // The conversation to open afterwards. It stays null when the option stops, or when it leads
    // to another conversation that is not set.
    Conversation* endConversation = nullptr;
    if (option.conversationAction == ConversationAction::ReturnToConversation)
        endConversation = this;
    else if (option.conversationAction == ConversationAction::RunOtherConversation)
        endConversation = option.newConversation.Get();

    bool ran = false;
    if (interactionSource == InteractionSource::CustomScript) {
        if (Ostra::SceneObject* receiver = option.customScriptObject.Get();
            receiver != nullptr && !option.customScriptFunction.empty()) {
            // A message has no end to wait for, so the follow-up conversation is not passed along;
            // the script has to open it.
            receiver->SendMessage(option.customScriptFunction);
            ran = true;
        }
    } else if (interactionSource == InteractionSource::AssetFile) {
        if (option.assetFile) {
            KelGame::RunActionListAsset(option.assetFile.get(), endConversation);
            ran = true;
        }
    } else if (DialogueOption* list = option.dialogueOption.Get()) {
        // Set before the list starts, and set even when null, so a target from an earlier run does
        // not linger.
        list->conversation = endConversation;
        list->Interact();
        ran = true;
    }

    // No list will end later to report for this option, so the end is announced here. It comes
    // before the follow-up opens, so it cannot be taken for the end of that new opening.
    if (!ran) {
        KelDebug::Log("No DialogueOption object found on Conversation '" + sceneObject().name() + "'");
        if (EventManager* eventManager = Events()) eventManager->Call_OnEndConversation(this);
        if (endConversation != nullptr) endConversation->Interact();
    }
    if (EventManager* eventManager = Events()) eventManager->Call_OnClickConversation(this, option.ID);
}

// An asset takes precedence over a scene list. It is started as a new running list, which is kept
// in the record; a scene list goes on from the recorded index.
void Conversation::Resume(ActiveList& record) {
    if (ActionListAsset* asset = record.actionListAsset.Get()) {
        record.actionList = KelGame::RunActionListAsset(asset, record.startIndex, true);
        return;
    }
    if (ActionList* list = record.actionList.Get()) list->Interact(record.startIndex, true);
}

void Conversation::OnEndActionList(ActionList* actionList, ActionListAsset* actionListAsset) {
    // With an override in place the calling list decides when the conversation is over, not the
    // options' own lists.
    if (overrideActiveList) return;
    for (const auto& option : options) {
        if (!option) continue;
        // Matches the ended list to an option by its scene object or its asset, whichever kind
        // this conversation uses.
        const bool ended = (interactionSource == InteractionSource::InScene && actionList != nullptr &&
                            option->dialogueOption.Get() == actionList) ||
                           (interactionSource == InteractionSource::AssetFile && actionListAsset != nullptr &&
                            option->assetFile.get() == actionListAsset);
        if (!ended) continue;
        // The conversation is over if the option does not return to it, or if no option is left
        // on, for instance after the last one switched itself off. A match that does return leaves
        // the loop running, so other options sharing the list are looked at too.
        if (option->conversationAction != ConversationAction::ReturnToConversation ||
            GetNumEnabledOptions() < 1) {
            if (EventManager* eventManager = Events()) eventManager->Call_OnEndConversation(this);
            return;
        }
    }
}

void Conversation::OnEndConversation(Conversation* conversation) {
    // The event reaches every enabled conversation, so each answers to its own ending alone.
    if (conversation != this) return;
    // Cleared before it resumes: the list may open this conversation again.
    std::optional<ActiveList> record = std::move(onFinishActiveList);
    // A moved-from optional still holds a value, so it has to be emptied explicitly or the list
    // would be resumed again at the next ending.
    onFinishActiveList.reset();
    if (record) Resume(*record);
}

// Look-ups

bool Conversation::IsActive(bool includeResponses) const {
    // The pending mark covers the delay between a choice and its effect.
    if (const PlayerInput* input = KickStarter::playerInput();
        input != nullptr &&
        (input->activeConversation.Get() == this || input->pendingOptionConversation.Get() == this))
        return true;
    if (!includeResponses) return false;
    const ActionListAssetManager* assets = KickStarter::actionListAssetManager();
    // Asked for responses as well, the conversation also counts as active while a list started by
    // one of its options is running.
    for (const auto& option : options) {
        if (!option) continue;
        if (interactionSource == InteractionSource::InScene &&
            ActionListManager::IsListRunning(option->dialogueOption.Get()))
            return true;
        if (interactionSource == InteractionSource::AssetFile && assets != nullptr &&
            assets->IsListRunning(option->assetFile.get()))
            return true;
    }
    return false;
}

float Conversation::GetTimeRemaining() const {
    // The result is a share of the time, not seconds: 10 seconds started at 5 give 0.3 at 12.
    // Without a timer it is 0, which also avoids dividing by zero. It is not clamped, so it drops
    // below 0 once the time has passed.
    if (timer <= 0.0f) return 0.0f;
    return (startTime + timer - Ostra::Time::time()) / timer;
}

bool Conversation::HasActionListOverride() const {
    return overrideActiveList.has_value();
}

ButtonDialog* Conversation::GetOption(int slot) const {
    const int index = ConvertSlotToOption(slot);
    if (index >= 0) return options[static_cast<std::size_t>(index)].get();
    // An empty slot shows the first option; with no options at all there is nothing to show.
    return options.empty() ? nullptr : options.front().get();
}

std::string Conversation::GetOptionName(int slot) const {
    const ButtonDialog* option = GetOption(slot);
    return option != nullptr ? OptionLabel(*option) : "";
}

const CursorIconBase* Conversation::GetOptionIcon(int slot) const {
    const ButtonDialog* option = GetOption(slot);
    // Points into the option itself, so it must not be kept beyond the option's life.
    return option != nullptr ? &option->cursorIcon : nullptr;
}

bool Conversation::OptionHasBeenChosen(int slot) const {
    const ButtonDialog* option = GetOption(slot);
    return option != nullptr && option->hasBeenChosen;
}

ButtonDialog* Conversation::GetOptionWithID(int id) const {
    for (const auto& option : options)
        if (option && option->ID == id) return option.get();
    return nullptr;
}

std::string Conversation::GetOptionNameWithID(int ID) const {
    const ButtonDialog* option = GetOptionWithID(ID);
    return option != nullptr ? OptionLabel(*option) : "";
}

const CursorIconBase* Conversation::GetOptionIconWithID(int ID) const {
    const ButtonDialog* option = GetOptionWithID(ID);
    return option != nullptr ? &option->cursorIcon : nullptr;
}

bool Conversation::OptionWithIDHasBeenChosen(int ID) const {
    const ButtonDialog* option = GetOptionWithID(ID);
    return option != nullptr && option->hasBeenChosen;
}

bool Conversation::OptionWithIDIsActive(int ID) const {
    const ButtonDialog* option = GetOptionWithID(ID);
    return option != nullptr && option->CanShow();
}

// Counts what can be shown, items included. Of two options that are on, one linked to an item not
// carried, this gives 1 and GetNumEnabledOptions gives 2.
int Conversation::GetCount() const {
    return static_cast<int>(std::count_if(options.begin(), options.end(),
                                          [](const auto& option) { return option && option->CanShow(); }));
}

int Conversation::GetNumEnabledOptions() const {
    return static_cast<int>(std::count_if(options.begin(), options.end(),
                                          [](const auto& option) { return option && option->isOn; }));
}

// Suits the ButtonDialog constructor that looks for a free ID: given 1, 2 and 4, it picks 3.
std::vector<int> Conversation::GetIDArray() const {
    std::vector<int> ids;
    for (const auto& option : options)
        if (option) ids.push_back(option->ID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Changing options

void Conversation::LogLocked(const ButtonDialog& option, const std::string& change) const {
    KelDebug::Log(sceneObject().name() + "'s option '" + option.label + "' cannot be turned " + change +
                      " as it is locked.",
                  this);
}

void Conversation::TurnOptionOn(int id) {
    ButtonDialog* option = GetOptionWithID(id);
    if (option == nullptr) return;
    // A locked option keeps its state and the attempt is only logged.
    if (option->isLocked)
        LogLocked(*option, "on");
    else
        option->isOn = true;
}

void Conversation::TurnOptionOff(int id) {
    ButtonDialog* option = GetOptionWithID(id);
    if (option == nullptr) return;
    if (option->isLocked)
        LogLocked(*option, "off");
    else
        option->isOn = false;
}

// State and lock are set together, and only while the option is unlocked, so this cannot release a
// lock; TurnAllOptionsOn can. The menus are refreshed even if a lock kept everything as it was.
void Conversation::SetOptionState(int id, bool flag, bool isLocked) {
    ButtonDialog* option = GetOptionWithID(id);
    if (option == nullptr) return;
    if (!option->isLocked) {
        option->isOn = flag;
        option->isLocked = isLocked;
    }
    PlayerMenus::RefreshDialogueOptions();
}

void Conversation::TurnAllOptionsOn(bool includingLocked) {
    for (const auto& option : options) {
        if (!option) continue;
        if (option->isLocked && !includingLocked) continue;
        // Reached for a locked option only when those are included, and then the lock is lifted
        // for good.
        option->isLocked = false;
        option->isOn = true;
    }
}

void Conversation::RenameOption(int id, const std::string& newLabel, int newLineID) {
    if (ButtonDialog* option = GetOptionWithID(id)) {
        // The label and line ID change together, because translations are looked up with both and
        // an old ID would bring back the old text.
        option->label = newLabel;
        option->lineID = newLineID;
    }
}

std::string Conversation::GetTranslatableString(int index) const {
    // The index is a position in the stored list, not an ID or a slot; outside the list or at an
    // empty entry the text is blank.
    if (index < 0 || static_cast<std::size_t>(index) >= options.size() || !options[index]) return "";
    return options[static_cast<std::size_t>(index)]->label;
}

int Conversation::GetTranslationID(int index) const {
    // Returns -1 where there is no option to translate, matching the blank text above.
    if (index < 0 || static_cast<std::size_t>(index) >= options.size() || !options[index]) return -1;
    return options[static_cast<std::size_t>(index)]->lineID;
}

} // namespace Kel
