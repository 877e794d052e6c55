/*
 * Starts one save or load and holds its action list until the outcome is reported. The first call
 * of Run subscribes to the finish and fail events and makes the request; later calls return a
 * pause time until OnCallback has set recievedCallback. Each way out of PerformSaveOrLoad must
 * therefore either leave an operation going that ends in an event or call finish itself, or the
 * action would go on waiting. The handlers are registered with this object as their owner, which
 * lets ClearAllEvents remove them together.
 */
#include "actions/ActionSaveHandle.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actions/SlotLookup.h"
#include "actions/SystemActionFields.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "gamedata/GVar.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSaveHandle, "ActionSaveHandle")

namespace {

// Names the operation for the warning in PerformSaveOrLoad. A value outside the enumerators gives
// an empty name.
std::string HandlingName(SaveHandling handling) {
    switch (handling) {
    case SaveHandling::LoadGame:
        return "LoadGame";
    case SaveHandling::ContinueFromLastSave:
        return "ContinueFromLastSave";
    case SaveHandling::OverwriteExistingSave:
        return "OverwriteExistingSave";
    case SaveHandling::SaveNewGame:
        return "SaveNewGame";
    }
    return "";
}

} // namespace

// A copy waits for no event of the original's.
ActionSaveHandle::ActionSaveHandle(const ActionSaveHandle& other)
    : SaveSlotAction(other), saveHandling(other.saveHandling), updateLabel(other.updateLabel),
      customLabel(other.customLabel), doSelectiveLoad(other.doSelectiveLoad),
      selectiveLoad(other.selectiveLoad) {}

ActionSaveHandle::~ActionSaveHandle() {
    // Takes out whatever is still registered, so the events keep no entries for an action that is
    // gone.
    ClearAllEvents();
}

void ActionSaveHandle::VisitFields(Ostra::FieldVisitor& visitor) {
    // The state of a wait, such as recievedCallback and savedNewThisRun, is not visited; only
    // settings are.
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "saveHandling", saveHandling);
    VisitSlotFields(visitor);
    visitor.Field("updateLabel", updateLabel);
    visitor.Field("customLabel", customLabel);
    visitor.Field("doSelectiveLoad", doSelectiveLoad);
    SystemActionFields::Selection(visitor, "selectiveLoad", selectiveLoad);
}

void ActionSaveHandle::AssignParentList(ActionList* actionList) {
    // Kept so that the OnEndActionList handler can tell the end of this list from the end of
    // another.
    runningList = actionList;
}

void ActionSaveHandle::AssignValues(std::vector<ActionParameter>* parameters) {
    // The value replaces saveIndex itself, so a later call starts from the last number assigned.
    saveIndex = AssignInteger(parameters, saveIndexParameterID, saveIndex);
}

void ActionSaveHandle::ClearAllEvents() {
    // Removes by owner from the saving and the loading events alike, so no record is needed of
    // which pair Subscribe added.
    EventManager::OnFinishSaving.RemoveAllOf(this);
    EventManager::OnFailSaving.RemoveAllOf(this);
    EventManager::OnFinishLoading.RemoveAllOf(this);
    EventManager::OnFailLoading.RemoveAllOf(this);
    EventManager::OnEndActionList.RemoveAllOf(this);
}

void ActionSaveHandle::OnCallback() {
    // Success and failure both end here: Run learns that the operation is over, not whether it
    // worked.
    ClearAllEvents();
    recievedCallback = true;
}

void ActionSaveHandle::Subscribe() {
    // The handlers hold the action weakly: an event after the action is gone reaches nothing.
    const Ostra::Ref<ActionSaveHandle> self(this);
    auto callback = [self] {
        if (ActionSaveHandle* action = self.Get()) action->OnCallback();
    };
    // Only the pair that fits the operation is added, so a finished load does not end the wait for
    // a save. The lambdas drop the event's arguments, which the wait has no use for.
    if (IsSaving()) {
        EventManager::OnFinishSaving.Add([callback](SaveFile*) { callback(); }, this);
        EventManager::OnFailSaving.Add([callback](int) { callback(); }, this);
    } else {
        EventManager::OnFinishLoading.Add(callback, this);
        EventManager::OnFailLoading.Add([callback](int) { callback(); }, this);
    }
    // A list ended while it waits (by a load or a change of scene) takes the handlers with it.
    EventManager::OnEndActionList.Add(
        [self](ActionList* list, ActionListAsset*, bool) {
            ActionSaveHandle* action = self.Get();
            // Without the comparison, the end of any other list would remove the handlers and
            // leave this action waiting. recievedCallback stays untouched here, as the list that
            // would read it has ended.
            if (action != nullptr && list != nullptr && list == action->runningList.Get())
                action->ClearAllEvents();
        },
        this);
}

void ActionSaveHandle::Reset(ActionList* actionList) {
    // Drops the handlers of a wait still going on, so that its late event cannot end the wait of
    // the next run.
    ClearAllEvents();
    Action::Reset(actionList);
}

void ActionSaveHandle::Skip() {
    // A new save made earlier in this run is that save: a skip must not make another.
    if (saveHandling == SaveHandling::SaveNewGame && savedNewThisRun) return;
    Action::Skip();
}

void ActionSaveHandle::ResetLastResult() {
    // Lets Skip make a new save again; while the flag is set, Skip returns early for SaveNewGame.
    savedNewThisRun = false;
    Action::ResetLastResult();
}

float ActionSaveHandle::Run() {
    if (!isRunning) {
        isRunning = true;
        // Must be cleared before PerformSaveOrLoad, not after it, because finish can set it within
        // that call. If no slot is found, for example, this same Run goes on to return 0.
        recievedCallback = false;
        PerformSaveOrLoad();
    }
    // isRunning stays set, so the next call does not ask for a second save or load but only looks
    // at the flag again.
    if (!recievedCallback) return defaultPauseTime;
    isRunning = false;
    return 0.0f;
}

void ActionSaveHandle::PerformSaveOrLoad() {
    // Handlers left from an earlier start go first, so that none is registered twice.
    ClearAllEvents();
    // Has to come before the requests below: an event raised during the request itself would
    // otherwise be missed.
    Subscribe();
    SaveSystem* saves = KickStarter::saveSystem();
    // Covers continuing as well as loading, since neither counts as saving, and so it has to be
    // done before both.
    if (!IsSaving() && doSelectiveLoad && saves != nullptr) saves->SetSelectiveLoadOptions(selectiveLoad);

    auto finish = [this] { OnCallback(); };
    std::string label;
    // A label is looked up for a new save, or for an overwrite that also updates its label. An
    // overwrite with customLabel on and updateLabel off keeps label empty and cannot fail on a
    // missing variable.
    if (customLabel && selectSaveType != SelectSaveType::Autosave &&
        (saveHandling == SaveHandling::SaveNewGame ||
         (saveHandling == SaveHandling::OverwriteExistingSave && updateLabel))) {
        const GVar* variable = SlotLookup::Variable(varID);
        if (variable == nullptr) {
            LogWarning("Could not " + HandlingName(saveHandling) + " - no variable found.");
            // A missing variable gives up the whole save instead of saving without the wanted
            // label.
            return finish();
        }
        label = variable->GetValue(Options::GetLanguage());
    }

    // Handled ahead of the slot lookup, so a slot that cannot be found does not stop a continue.
    if (saveHandling == SaveHandling::ContinueFromLastSave) {
        // A successful continue is the whole load: its events end the wait.
        if (!SaveSystem::ContinueGame()) finish();
        return;
    }

    const std::optional<int> slot =
        ChosenSlot(saveIndex, "Could not get save slot index - no variable found.", false);
    // The optional keeps "no slot" apart from slot 0, which is a valid choice.
    if (!slot) return finish();
    const int index = *slot;

    if (selectSaveType == SelectSaveType::Autosave) {
        if (!IsSaving()) {
            // A missing autosave ends the action at once, before a load is asked for.
            if (!SaveSystem::DoesSaveExist(0)) return finish();
            SaveSystem::LoadAutoSave();
            return;
        }
        // When saving is locked nothing is requested, so no event would come to end the wait.
        if (PlayerMenus::IsSavingLocked(this, true)) return finish();
        SaveSystem::SaveAutoSave();
        return;
    }

    if (IsSaving()) {
        if (PlayerMenus::IsSavingLocked(this, true)) return finish();
        if (saveHandling == SaveHandling::SaveNewGame) {
            // Raised before the request, so a skip that comes while the save is under way already
            // sees it. It records that a save was asked for, not that it succeeded.
            savedNewThisRun = true;
            SaveSystem::SaveNewGame(updateLabel, label);
        } else if (selectSaveType == SelectSaveType::SetSaveID) {
            // The number is already the save's ID here, so the position is just passed as 0.
            SaveSystem::SaveGame(0, index, true, updateLabel, label);
        } else {
            // A position past the found files is an empty slot of the list, known by that number as its ID.
            const int found = saves != nullptr ? static_cast<int>(saves->foundSaveFiles.size()) : 0;
            // If the found files have the IDs 0, 2 and 5, position 1 overwrites save 2, while
            // position 3 is past the end and saves under ID 3. The range is tested before the
            // cast, because a negative index would become a huge one.
            const int saveID = index >= 0 && index < found
                                   ? saves->foundSaveFiles[static_cast<std::size_t>(index)].saveID
                                   : index;
            SaveSystem::SaveGame(index, saveID, true, updateLabel, label);
        }
        return;
    }

    const bool loading = selectSaveType == SelectSaveType::SetSaveID ? SaveSystem::LoadGame(index)
                                                                     : SaveSystem::LoadGame(index, -1, false);
    // False means that no load is under way, so the wait has to be ended here; otherwise the
    // loading events end it.
    if (!loading) finish();
}

std::shared_ptr<ActionSaveHandle> ActionSaveHandle::CreateNew_SaveNew(int customLabelGlobalStringVariableID) {
    auto action = Action::CreateNew<ActionSaveHandle>();
    action->saveHandling = SaveHandling::SaveNewGame;
    // 0 is a usable variable ID. A negative one, such as the default -1, means no custom label.
    action->customLabel = customLabelGlobalStringVariableID >= 0;
    action->varID = customLabelGlobalStringVariableID;
    return action;
}

std::shared_ptr<ActionSaveHandle> ActionSaveHandle::CreateNew_SaveAutosave() {
    auto action = Action::CreateNew<ActionSaveHandle>();
    action->saveHandling = SaveHandling::OverwriteExistingSave;
    action->selectSaveType = SelectSaveType::Autosave;
    return action;
}

std::shared_ptr<ActionSaveHandle>
ActionSaveHandle::CreateNew_LoadFromSlot(const std::string& menuName, const std::string& savesListElementName,
                                         int saveSlotIndex) {
    auto action = Action::CreateNew<ActionSaveHandle>();
    action->saveHandling = SaveHandling::LoadGame;
    // Makes the number a position in the named list, so the load goes through the three-argument
    // LoadGame and not by save ID.
    action->selectSaveType = SelectSaveType::SetSlotIndex;
    action->NameSlot(menuName, savesListElementName, saveSlotIndex);
    return action;
}

std::shared_ptr<ActionSaveHandle> ActionSaveHandle::CreateNew_LoadAutosave() {
    auto action = Action::CreateNew<ActionSaveHandle>();
    action->saveHandling = SaveHandling::LoadGame;
    action->selectSaveType = SelectSaveType::Autosave;
    return action;
}

std::shared_ptr<ActionSaveHandle> ActionSaveHandle::CreateNew_ContinueLast() {
    auto action = Action::CreateNew<ActionSaveHandle>();
    // No slot is set, because PerformSaveOrLoad returns from this case before it asks for one.
    action->saveHandling = SaveHandling::ContinueFromLastSave;
    return action;
}

std::shared_ptr<ActionSaveHandle>
ActionSaveHandle::CreateNew_SaveInSlot(const std::string& menuName, const std::string& savesListElementName,
                                       int saveSlotIndex) {
    auto action = Action::CreateNew<ActionSaveHandle>();
    action->saveHandling = SaveHandling::OverwriteExistingSave;
    // The position is turned into the ID of the file found there when the save is made.
    action->selectSaveType = SelectSaveType::SetSlotIndex;
    action->NameSlot(menuName, savesListElementName, saveSlotIndex);
    return action;
}

} // namespace Kel
