/*
 * Stops either a list in the scene or runs of an asset, whichever listSource selects, through the
 * manager for that kind. AssignValues resolves the scene list into runtimeActionList; the asset
 * needs no such step, so Run uses invActionList directly. With a missing target or manager Run
 * does nothing, and it returns 0 in every case.
 */
#include "actions/ActionStopActionList.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "actions/ListTargets.h"
#include "core/KickStarter.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionStopActionList, "ActionStopActionList")

void ActionStopActionList::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "listSource", listSource);
    ActionFields::Object(visitor, "actionList", actionList);
    ActionFields::Asset(visitor, "invActionList", invActionList);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    visitor.Field("killAllInstances", killAllInstances);
}

void ActionStopActionList::AssignValues(std::vector<ActionParameter>* parameters) {
    // An asset source sets null here, so a scene list from an earlier call is not kept.
    runtimeActionList =
        listSource == ListSource::InScene
            ? AssignFile<ActionList>(parameters, parameterID, constantID, actionList.Get(), false)
            : nullptr;
}

float ActionStopActionList::Run() {
    if (listSource == ListSource::InScene) {
        ActionList* list = runtimeActionList.Get();
        ActionListManager* manager = KickStarter::actionListManager();
        if (list != nullptr && manager != nullptr) manager->EndList(list);
    } else if (invActionList) {
        // The manager also receives this action and killAllInstances, as an asset may have more
        // than one run.
        if (ActionListAssetManager* manager = KickStarter::actionListAssetManager())
            manager->EndAssetList(invActionList.get(), this, killAllInstances);
    }
    return 0.0f;
}

std::shared_ptr<ActionStopActionList> ActionStopActionList::CreateNew(ActionList* actionList) {
    return ListTargets::NewAimedAt<ActionStopActionList>(actionList);
}

std::shared_ptr<ActionStopActionList>
ActionStopActionList::CreateNew(std::shared_ptr<ActionListAsset> actionListAsset) {
    // The member pointer tells the shared helper which field takes the asset.
    return ListTargets::NewAimedAt<ActionStopActionList, &ActionStopActionList::invActionList>(
        std::move(actionListAsset));
}

} // namespace Kel
