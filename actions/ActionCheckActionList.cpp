/*
 * Answers whether a chosen action list is running, or whether the list that holds this check is
 * being skipped. AssignValues resolves one target, in the scene or as an asset; Run or Skip then
 * records in isSkipping how the action was reached, and CheckCondition combines the two.
 * SetLastResult decides whether the answer may be stored for a later skip. The order matters,
 * because both later steps rely on the resolved target and CheckCondition also relies on the flag.
 */
#include "actions/ActionCheckActionList.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "actions/ListTargets.h"
#include "core/KickStarter.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCheckActionList, "ActionCheckActionList")

std::string ActionCheckActionList::Description() const {
    return "Queries whether or not a supplied ActionList is currently running. By looping the If condition "
           "is "
           "not met field back onto itself, this will effectively \u201cwait\u201d until the supplied "
           "ActionList "
           "has completed before continuing.";
}

void ActionCheckActionList::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "listSource", listSource);
    visitor.Field("checkSelfSkipping", checkSelfSkipping);
    ActionFields::Object(visitor, "actionList", actionList);
    ActionFields::Asset(visitor, "actionListAsset", actionListAsset);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
}

void ActionCheckActionList::AssignValues(std::vector<ActionParameter>* parameters) {
    // Both targets are cleared first, so a change of listSource cannot leave the earlier kind of
    // target behind.
    runtimeActionList = nullptr;
    runtimeActionListAsset = nullptr;
    if (listSource == ListSource::InScene)
        runtimeActionList =
            AssignFile<ActionList>(parameters, parameterID, constantID, actionList.Get(), false);
    else
        runtimeActionListAsset =
            AssignObject<ActionListAsset>(parameters, parameterID, actionListAsset.get());
}

// The flag outlives a run, so it is reset here; otherwise a normal run after a skip would still
// look like a skip.
float ActionCheckActionList::Run() {
    isSkipping = false;
    return 0.0f;
}

// Does not call Run, which would clear the flag again before CheckCondition reads it.
void ActionCheckActionList::Skip() {
    isSkipping = true;
}

// Asks about the resolved target, not the configured one, so a list supplied by a parameter is
// judged correctly.
bool ActionCheckActionList::TargetIsSkippable() const {
    if (listSource == ListSource::InScene) return ListTargets::IsSkippable(runtimeActionList.Get());
    return ListTargets::IsSkippable(runtimeActionListAsset.Get());
}

bool ActionCheckActionList::CheckCondition() {
    // The self check comes first because it needs no target. Placed below the next test, a skip
    // could be answered with false instead of true.
    if (checkSelfSkipping) return isSkipping;
    // A skippable blocking target is being skipped with this list, so it counts as finished.
    if (isSkipping && TargetIsSkippable()) return false;
    // Scene lists and assets are tracked by different managers. A target that was not resolved
    // counts as not running.
    if (listSource == ListSource::InScene) {
        ActionList* list = runtimeActionList.Get();
        return list != nullptr && ActionListManager::IsListRunning(list);
    }
    // The manager is fetched through KickStarter and may be absent, in which case the answer is
    // also false.
    ActionListAsset* asset = runtimeActionListAsset.Get();
    ActionListAssetManager* manager = KickStarter::actionListAssetManager();
    return asset != nullptr && manager != nullptr && manager->IsListRunning(asset);
}

// For other targets the index is kept. If output 1 was taken, lastRunOutput becomes 1; for a self
// check or a skippable target it becomes noLastRunOutput whatever the index.
void ActionCheckActionList::SetLastResult(int index) {
    // A skip must ask again rather than replay an answer that may have changed.
    if (checkSelfSkipping || TargetIsSkippable())
        lastRunOutput = noLastRunOutput;
    else
        lastRunOutput = index;
}

// No list is set, since CheckCondition returns before it looks at a target.
std::shared_ptr<ActionCheckActionList> ActionCheckActionList::CreateNew_CheckSelfIsSkipping() {
    auto action = Action::CreateNew<ActionCheckActionList>();
    action->checkSelfSkipping = true;
    return action;
}

std::shared_ptr<ActionCheckActionList> ActionCheckActionList::CreateNew_CheckOther(ActionList* actionList) {
    return ListTargets::NewAimedAt<ActionCheckActionList>(actionList);
}

// The second template argument names the member that receives the asset; the pointer is moved, so
// the caller's copy is handed over.
std::shared_ptr<ActionCheckActionList>
ActionCheckActionList::CreateNew_CheckOther(std::shared_ptr<ActionListAsset> actionListAsset) {
    return ListTargets::NewAimedAt<ActionCheckActionList, &ActionCheckActionList::actionListAsset>(
        std::move(actionListAsset));
}

} // namespace Kel
