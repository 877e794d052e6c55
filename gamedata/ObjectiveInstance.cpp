/*
 * Tracks which state an objective is in, enforces its locks and converts the pair to and from save
 * text. The objective is looked up by ID in the inventory manager when the instance is built, and
 * the methods then work through that shared pointer. It can be null, so callers should check
 * GetObjective after construction.
 */
#include "gamedata/ObjectiveInstance.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Objective.h"
#include "platform/StringUtil.h"

namespace Kel {

using Ostra::StringUtil;

namespace {

std::shared_ptr<Objective> FindObjective(int objectiveID) {
    const auto inventoryManager = KickStarter::inventoryManager();
    return inventoryManager ? inventoryManager->GetObjectivePtr(objectiveID) : nullptr;
}

} // namespace

ObjectiveInstance::ObjectiveInstance(int objectiveID, int startingStateID)
    : linkedObjective(FindObjective(objectiveID)), currentStateID(startingStateID) {}

// Reads text such as "3:1" as objective 3 in state 1. If there are not exactly two parts, or the
// first is no number, the instance keeps a null objective and state 0.
ObjectiveInstance::ObjectiveInstance(const std::string& saveData) {
    const std::vector<std::string> parts = StringUtil::Split(saveData, ":");
    if (parts.size() != 2) return;
    int objectiveID = 0;
    if (!StringUtil::TryParseInt(parts[0], objectiveID)) return;
    linkedObjective = FindObjective(objectiveID);
    currentStateID = StringUtil::ParseInt(parts[1], 0);
}

ObjectiveState* ObjectiveInstance::CurrentState() const {
    return linkedObjective ? linkedObjective->GetState(currentStateID) : nullptr;
}

// Checks run in order: locks first, then whether the new state exists. A refused change leaves the
// state untouched and raises no event.
void ObjectiveInstance::SetCurrentStateID(int value) {
    if (!linkedObjective) return;
    const ObjectiveState* current = CurrentState();
    if (current != nullptr && current->stateType == ObjectiveStateType::Complete &&
        linkedObjective->lockStateWhenComplete) {
        // Setting a locked objective to the state it already has returns quietly; a real change is
        // logged.
        if (value != currentStateID)
            KelDebug::Log("Cannot update the state of completed Objective " + linkedObjective->Title() +
                          " as it is locked.");
        return;
    }
    if (current != nullptr && current->stateType == ObjectiveStateType::Fail &&
        linkedObjective->lockStateWhenFail) {
        if (value != currentStateID)
            KelDebug::Log("Cannot update the state of failed Objective " + linkedObjective->Title() +
                          " as it is locked.");
        return;
    }
    if (linkedObjective->GetState(value) == nullptr) {
        KelDebug::LogWarning("Cannot set the state of objective " +
                             StringUtil::IntToString(linkedObjective->ID) + " to " +
                             StringUtil::IntToString(value) + " because it does not exist!");
        return;
    }
    const int previous = currentStateID;
    // The new state is stored before the event, so listeners that call CurrentState see the
    // updated one. Setting the same state again raises nothing.
    currentStateID = value;
    if (previous != value) {
        if (EventManager* eventManager = KickStarter::eventManager())
            eventManager->Call_OnObjectiveUpdate(this);
    }
}

// Writes the form that the text constructor reads, with -1 as the objective ID when there is none.
std::string ObjectiveInstance::SaveData() const {
    const int objectiveID = linkedObjective ? linkedObjective->ID : -1;
    return StringUtil::IntToString(objectiveID) + ":" + StringUtil::IntToString(currentStateID);
}

} // namespace Kel
