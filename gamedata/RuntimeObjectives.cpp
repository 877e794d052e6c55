/*
 * Tracks which objectives are under way and the state of each, in two lists: one for the active
 * player and one shared by all players. A state change looks for a live instance first and creates
 * one from the inventory manager's definition only when none exists; the per-player flag and the
 * player switching setting then pick the list. Objectives of a player who is not active are
 * handled inside that player's saved text, which is read, altered and written back. Saving and
 * loading use the same text form, and loading either list also drops the selection.
 */
#include "gamedata/RuntimeObjectives.h"

#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InventoryManager.h"
#include "persistence/MainData.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "platform/StringUtil.h"

#include <algorithm>

namespace Kel {

using Ostra::StringUtil;

namespace {

// Gives null both when there is no inventory manager and when the manager's lookup yields null, so
// callers need a single check.
Objective* FindDefinition(int objectiveID) {
    const auto inventoryManager = KickStarter::inventoryManager();
    return inventoryManager ? inventoryManager->GetObjective(objectiveID) : nullptr;
}

void WarnMissingState(int objectiveID, int stateID) {
    KelDebug::LogWarning("Cannot set the state of objective " + StringUtil::IntToString(objectiveID) +
                         " to " + StringUtil::IntToString(stateID) + " because it does not exist!");
}

} // namespace

// Starts with both lists empty, so objectives appear only through state changes or the Assign
// methods that load saved text.
void RuntimeObjectives::OnInitPersistentEngine() {
    ClearAll();
}

void RuntimeObjectives::ClearAll() {
    playerObjectiveInstances.clear();
    globalObjectiveInstances.clear();
}

// Shared objectives survive this; ClearAll is the one that empties both lists.
void RuntimeObjectives::ClearUniqueToPlayer() {
    playerObjectiveInstances.clear();
}

// Searches the player list before the shared one, so an ID present in both resolves to the
// player's instance. Instances without a definition are skipped, because their ID cannot be read.
// Returns the shared pointer rather than a raw one so that a selection can share ownership.
std::shared_ptr<ObjectiveInstance> RuntimeObjectives::FindInstance(int objectiveID) const {
    for (const auto* list : {&playerObjectiveInstances, &globalObjectiveInstances})
        for (const auto& instance : *list)
            if (instance->GetObjective() != nullptr && instance->GetObjective()->ID == objectiveID)
                return instance;
    return nullptr;
}

// An objective marked per player still lands in the shared list unless player switching is
// allowed, and also when there is no settings manager. With switching off, a single list therefore
// holds everything.
bool RuntimeObjectives::GoesToPlayerList(const Objective& objective) const {
    const auto settings = KickStarter::settingsManager();
    return objective.perPlayer && settings && settings->playerSwitching == PlayerSwitching::Allow;
}

bool RuntimeObjectives::IsActivePlayer(int playerID) const {
    // A negative ID stands for whoever is active, so callers can pass -1 without knowing the
    // current player.
    if (playerID < 0) return true;
    // The live player decides when there is one; the save system's current ID is only the
    // fallback. With neither present, every ID counts as active, which sends the callers to the
    // live lists instead of a saved record.
    if (Player* player = KickStarter::player()) return player->ID() == playerID;
    SaveSystem* saves = KickStarter::saveSystem();
    return saves == nullptr || saves->CurrentPlayerID() == playerID;
}

// Moves an existing instance to the new state, or creates one if the objective has not begun. The
// list is chosen only at creation: an existing instance stays where it is, even if the player
// switching setting has changed since.
void RuntimeObjectives::SetObjectiveState(int objectiveID, int newStateID, bool selectAfter) {
    if (const auto instance = FindInstance(objectiveID)) {
        instance->SetCurrentStateID(newStateID);
        if (selectAfter) SetSelectedObjective(instance);
        return;
    }
    Objective* objective = FindDefinition(objectiveID);
    if (objective == nullptr) {
        KelDebug::LogWarning("Cannot set the state of objective " + StringUtil::IntToString(objectiveID) +
                             " because that ID does not exist!");
        return;
    }
    // An instance at a state the objective lacks would announce an update without a state.
    if (objective->GetState(newStateID) == nullptr) {
        WarnMissingState(objectiveID, newStateID);
        return;
    }
    // The instance enters its list before the events below go out, so a listener that looks the
    // objective up by ID can already find it.
    auto instance = std::make_shared<ObjectiveInstance>(objectiveID, newStateID);
    (GoesToPlayerList(*objective) ? playerObjectiveInstances : globalObjectiveInstances).push_back(instance);
    // On creation with selectAfter, the select event is raised before the update event.
    if (selectAfter) SetSelectedObjective(instance);
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnObjectiveUpdate(instance.get());
}

void RuntimeObjectives::SetObjectiveState(int objectiveID, ObjectiveStateType newStateType,
                                          bool selectAfter) {
    // An unknown objective is ignored without a warning here, unlike in the overload that takes a
    // state ID.
    Objective* objective = FindDefinition(objectiveID);
    if (objective == nullptr) return;
    // Walks the states backwards so the last match wins. With states 0, 1 and 2 of types A, B and
    // B, asking for B starts at 2 and passes ID 2 on. If no state has the type, nothing changes.
    const auto last =
        std::find_if(objective->states.rbegin(), objective->states.rend(),
                     [newStateType](const ObjectiveState& s) { return s.stateType == newStateType; });
    if (last != objective->states.rend()) SetObjectiveState(objectiveID, last->ID, selectAfter);
}

// Falls back to the live lists when the objective is unknown, shared, or belongs to the active
// player; an unknown ID is then reported by SetObjectiveState. Only a per-player objective of
// someone else reaches the saved record, and that path raises no event from here and never alters
// the selection.
void RuntimeObjectives::SetObjectiveStateOfPlayer(int objectiveID, int newStateID, int playerID) {
    Objective* objective = FindDefinition(objectiveID);
    if (objective == nullptr || !GoesToPlayerList(*objective) || IsActivePlayer(playerID)) {
        SetObjectiveState(objectiveID, newStateID, false);
        return;
    }
    SaveSystem* saves = KickStarter::saveSystem();
    PlayerData* record = saves != nullptr ? saves->GetPlayerData(playerID) : nullptr;
    // Without a record for that player there is nowhere to store the state, so the request is
    // dropped silently.
    if (record == nullptr) return;
    auto instances = ReadObjectivesText(record->playerObjectivesData);
    // The definition can be read without a null check because ReadObjectivesText keeps only
    // instances that have one.
    const auto found = std::find_if(instances.begin(), instances.end(), [objectiveID](const auto& i) {
        return i->GetObjective()->ID == objectiveID;
    });
    if (found != instances.end()) {
        (*found)->SetCurrentStateID(newStateID);
    } else if (objective->GetState(newStateID) != nullptr) {
        instances.push_back(std::make_shared<ObjectiveInstance>(objectiveID, newStateID));
    } else {
        WarnMissingState(objectiveID, newStateID);
    }
    // The whole text is rebuilt, not just one piece, so pieces that ReadObjectivesText dropped
    // disappear from the record as well. This also happens after the warning above.
    record->playerObjectivesData = GetObjectivesText(instances);
}

// Null means either that the objective has not begun or that its instance has no current state.
ObjectiveState* RuntimeObjectives::GetObjectiveState(int objectiveID) const {
    const auto instance = FindInstance(objectiveID);
    return instance ? instance->CurrentState() : nullptr;
}

// Uses the same test as SetObjectiveStateOfPlayer to choose between live lists and saved record,
// so a state written for a player is read back from the same place. Reading parses the text afresh
// on each call and leaves the record untouched.
ObjectiveState* RuntimeObjectives::GetObjectiveState(int objectiveID, int playerID) const {
    Objective* objective = FindDefinition(objectiveID);
    if (objective == nullptr || !GoesToPlayerList(*objective) || IsActivePlayer(playerID))
        return GetObjectiveState(objectiveID);
    SaveSystem* saves = KickStarter::saveSystem();
    PlayerData* record = saves != nullptr ? saves->GetPlayerData(playerID) : nullptr;
    if (record == nullptr) return nullptr;
    for (const auto& instance : ReadObjectivesText(record->playerObjectivesData))
        if (instance->GetObjective()->ID == objectiveID) return instance->CurrentState();
    return nullptr;
}

ObjectiveInstance* RuntimeObjectives::GetObjective(int objectiveID) const {
    return FindInstance(objectiveID).get();
}

// Player objectives come first, then shared ones, each in list order. The filtered overloads build
// on this and keep that order.
std::vector<ObjectiveInstance*> RuntimeObjectives::GetObjectives() const {
    std::vector<ObjectiveInstance*> result;
    for (const auto* list : {&playerObjectiveInstances, &globalObjectiveInstances})
        for (const auto& instance : *list)
            result.push_back(instance.get());
    return result;
}

std::vector<ObjectiveInstance*>
RuntimeObjectives::GetObjectives(ObjectiveStateType objectiveStateType) const {
    std::vector<ObjectiveInstance*> result;
    for (ObjectiveInstance* instance : GetObjectives()) {
        const ObjectiveState* state = instance->CurrentState();
        // Instances without a current state have no type to compare, so they match no type filter.
        if (state != nullptr && state->stateType == objectiveStateType) result.push_back(instance);
    }
    return result;
}

std::vector<ObjectiveInstance*>
RuntimeObjectives::GetObjectives(ObjectiveDisplayType objectiveDisplayType) const {
    std::vector<ObjectiveInstance*> result;
    for (ObjectiveInstance* instance : GetObjectives()) {
        // An instance whose state no longer exists only shows in the unfiltered list.
        const ObjectiveState* state = instance->CurrentState();
        const bool matches = state != nullptr ? state->DisplayTypeMatches(objectiveDisplayType)
                                              : objectiveDisplayType == ObjectiveDisplayType::All;
        if (matches) result.push_back(instance);
    }
    return result;
}

// Removes one instance at most, looking in the player list first. If both lists hold the ID, the
// shared instance remains.
void RuntimeObjectives::CancelObjective(int objectiveID) {
    for (auto* list : {&playerObjectiveInstances, &globalObjectiveInstances}) {
        const auto found = std::find_if(list->begin(), list->end(), [objectiveID](const auto& i) {
            return i->GetObjective() != nullptr && i->GetObjective()->ID == objectiveID;
        });
        if (found != list->end()) {
            list->erase(found);
            // Erasing invalidates the iterator, so the search ends here.
            return;
        }
    }
}

// An ID with no instance passes null on, which clears the current selection rather than keeping
// it.
void RuntimeObjectives::SelectObjective(int objectiveID) {
    SetSelectedObjective(FindInstance(objectiveID));
}

void RuntimeObjectives::SetSelectedObjective(std::shared_ptr<ObjectiveInstance> instance) {
    selectedObjectiveInstance = std::move(instance);
    // Clearing the selection raises no event; listeners hear only about a new selection.
    if (!selectedObjectiveInstance) return;
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnObjectiveSelect(selectedObjectiveInstance.get());
}

// Overwrites just the objectives text of the given record and returns the same record, so calls
// can be chained.
PlayerData& RuntimeObjectives::SavePlayerObjectives(PlayerData& playerData) const {
    playerData.playerObjectivesData = GetObjectivesText(playerObjectiveInstances);
    return playerData;
}

void RuntimeObjectives::AssignPlayerObjectives(const PlayerData& playerData) {
    playerObjectiveInstances = ReadObjectivesText(playerData.playerObjectivesData);
    // The old selection may point to an instance of the previous player, which is no longer in any
    // list, so it is reset. This also clears a selected shared objective.
    selectedObjectiveInstance = nullptr;
}

MainData& RuntimeObjectives::SaveGlobalObjectives(MainData& mainData) const {
    mainData.globalObjectivesData = GetObjectivesText(globalObjectiveInstances);
    return mainData;
}

void RuntimeObjectives::AssignGlobalObjectives(const MainData& mainData) {
    globalObjectiveInstances.clear();
    selectedObjectiveInstance = nullptr;
    // A missing text counts as empty, so loading such data leaves the shared list empty instead of
    // keeping the objectives of the run.
    for (auto& instance : ReadObjectivesText(mainData.globalObjectivesData.value_or("")))
        globalObjectiveInstances.push_back(std::move(instance));
}

// Keeps list order, so three instances with save texts a, b and c give "a|b|c". ReadObjectivesText
// splits on the same separator, so the two must change together.
std::string
RuntimeObjectives::GetObjectivesText(const std::vector<std::shared_ptr<ObjectiveInstance>>& instances) {
    std::vector<std::string> pieces;
    for (const auto& instance : instances)
        pieces.push_back(instance->SaveData());
    return StringUtil::Join(pieces, "|");
}

std::vector<std::shared_ptr<ObjectiveInstance>>
RuntimeObjectives::ReadObjectivesText(const std::string& text) {
    std::vector<std::shared_ptr<ObjectiveInstance>> result;
    if (text.empty()) return result;
    for (const std::string& piece : StringUtil::Split(text, "|")) {
        auto instance = std::make_shared<ObjectiveInstance>(piece);
        // Saved data can name an objective that has no definition now. Dropping it here gives
        // callers the guarantee that each returned instance has a definition.
        if (instance->GetObjective() != nullptr) result.push_back(std::move(instance));
    }
    return result;
}

} // namespace Kel
