/*
 * Declares the action that gives control to another player, picked by an integer ID. Values set in
 * the list sit beside runtime references of the same types, so resolving a target need not
 * overwrite the stored one. The private helpers split the work of Run by what happens to the
 * places of both players.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/SettingsManager.h"

#include <memory>
#include <string>

namespace Kel {

class Marker;
class NPC;

// The values are written out, so the numbers do not depend on the order of the names; a new choice
// needs a number of its own.
enum class NewPlayerPosition {
    ReplaceCurrentPlayer = 0,
    ReplaceNPC = 1,
    AppearAtMarker = 2,
    AppearInOtherScene = 3,
    ReplaceAssociatedNPC = 4
};
enum class OldPlayer { RemoveFromScene = 0, ReplaceWithNPC = 1, ReplaceWithAssociatedNPC = 2 };

// Hands control to another player, here or in the scene where that player was left.
class ActionPlayerSwitch : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionPlayerSwitch"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionPlayerSwitch>(*this); }
    ActionCategory Category() const override { return ActionCategory::Player; }
    std::string Title() const override { return "Switch"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void Upgrade() override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionPlayerSwitch> CreateNew(int newPlayerID, bool takeOldPlayerPosition = false,
                                                         bool transferInventory = false);

    int playerID = 0;
    // Stays at -1 while no list parameter supplies the player ID.
    int playerIDParameterID = -1;
    bool keepInventory = false;
    bool alwaysSnapCamera = true;
    bool assignScreenOverlay = false;
    bool stopOldMoving = false;
    bool stopNewMoving = false;
    bool takeOldPlayerPosition = false;
    // Settings of stored lists that the switch no longer reads.
    NewPlayerPosition newPlayerPosition = NewPlayerPosition::ReplaceNPC;
    OldPlayer oldPlayer = OldPlayer::RemoveFromScene;
    bool restorePreviousData = false;
    ChooseSceneBy chooseNewSceneBy = ChooseSceneBy::Number;
    int newPlayerScene = 0;
    std::string newPlayerSceneName;
    int oldPlayerNPC_ID = 0;
    Ostra::Ref<NPC> oldPlayerNPC;
    Ostra::Ref<NPC> runtimeOldPlayerNPC;
    int newPlayerNPC_ID = 0;
    Ostra::Ref<NPC> newPlayerNPC;
    Ostra::Ref<NPC> runtimeNewPlayerNPC;
    int newPlayerMarker_ID = 0;
    Ostra::Ref<Marker> newPlayerMarker;
    Ostra::Ref<Marker> runtimeNewPlayerMarker;

private:
    // The reference means that the caller must already have an old player, whereas
    // SwitchKeepingPlaces takes a pointer and can be handed null.
    void TakeOldPosition(PlayerTemplate& entry, Player& old);
    void SwitchKeepingPlaces(PlayerTemplate& entry, Player* old);
    // The open sub-scenes go into the new player's record.
    void CopySubScenes();
};

} // namespace Kel
