#pragma once

#include "core/KelEnums.h"
#include "platform/Component.h"
#include "platform/Vector.h"

#include <functional>
#include <memory>
#include <string>

namespace Kel {

class ActionListAsset;
class ActionParameter;
class Button;
class Hotspot;
class InvInstance;
class Marker;
class Menu;

enum class InteractionType { Use = 0, Examine = 1, Inventory = 2 };

// Turns the input reader's clicks into interactions with hotspots: finds the hotspot under the
// cursor, keeps one active, picks the record a click runs, walks the player there and runs it.
class PlayerInteraction : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerInteraction"; }

    void OnEnable() override;
    void OnDisable() override;

    // Each frame, from the state handler.
    void UpdateInteraction();
    void UpdateInteractionLabel();
    void UpdateInventory();

    // Queries.
    Hotspot* GetActiveHotspot() const;
    Hotspot* GetLastOrActiveHotspot();
    Hotspot* GetHotspotMovingTo() const;
    const std::string& MovingToHotspotLabel() const { return movingToHotspotLabel; }
    bool InPreInteractionCutscene() const { return inPreInteractionCutscene; }
    const std::string& InteractionLabel() const { return interactionLabel; }
    int InteractionIndex() const { return interactionIndex; }
    void SetInteractionIndex(int value) { interactionIndex = value; }
    int HotspotLayerMask() const { return hotspotLayerMask; }
    void SetHotspotLayerMask(int value) { hotspotLayerMask = value; }
    // The record chosen and being approached, or none.
    Button* GetActiveButton() const { return button.get(); }
    bool IsMouseOverHotspot() const;
    bool IsDroppingInventory() const;
    bool DoesHotspotHaveInventoryInteraction() const;
    int GetActiveUseButtonIconID();
    std::string GetInteractionLabel(int languageNumber) const;
    Ostra::Vector2 GetHotspotScreenCentre() const;
    Ostra::Vector2 GetLastHotspotScreenCentre();
    bool OstraUIBlocksClick() const;

    // Commands.
    void SetActiveHotspot(Hotspot* newHotspot);
    void DeselectHotspot(bool isInstant = false);
    // ClickButton does nothing for the rest of this frame.
    void IgnoreInputThisFrame() { ignoreInputThisFrame = true; }
    void SetNextInteraction() { OffsetInteraction(true); }
    void SetPreviousInteraction() { OffsetInteraction(false); }
    void OffsetInteraction(bool goForward);
    void ResetInteractionIndex();
    void PreAutoCycle();

    // Running interactions.
    void ClickButton(InteractionType interactionType, int selectedCursorID, InvInstance* selectedInvInstance,
                     Hotspot* clickedHotspot = nullptr);
    void UseHotspot(Hotspot* hotspotToUse, int selectedCursorID = -1);
    void ExamineHotspot(Hotspot* hotspotToExamine);
    void UseInventoryOnHotspot(Hotspot* hotspotToUse, InvInstance* invInstance, bool requireCarry = false);
    void ClickHotspotToInteract(Hotspot* hotspotToUse);
    void ClickHotspotToWalk(Marker* walkToMarker);
    // An icon chosen in an interaction menu, for the hotspot or item the menu was opened for.
    void ClickInteractionIcon(Menu* menu, int iconID);
    void RunUnhandledHotspotInteraction(ActionListAsset* _actionListAsset, Hotspot* _hotspot,
                                        bool optionValue);
    void StopMovingToHotspot();
    void StopInteraction();

    // The player walks to a hotspot for a blocking interaction: the game reports Cutscene.
    bool inPreInteractionCutscene = false;

private:
    void OnEnterGameState(GameState state);
    void OnUseInventory();
    void HandleInteractionMenu();
    Hotspot* CheckForHotspots() const;
    Hotspot* CheckHotspotValid(Hotspot* candidate) const;
    Hotspot* HotspotUnderCursor() const;
    void ContextSensitiveClick();
    void ContextSensitiveClick_Process(bool doubleTap, Hotspot* newHotspot);
    void ChooseHotspotThenInteractionClick();
    void ChooseHotspotThenInteractionClick_Process(bool doubleTap);
    bool CanDoDoubleTap() const;
    bool IsInvokingDefaultInteraction();
    void HandleInteraction();
    void TurnHeadToHotspot();
    void ClearHotspotHeadTarget();
    void StopUseRoutine();
    struct Approach;
    // Approaches the active hotspot as its record asks, then runs the record.
    Ostra::Routine UseObject(InvInstance* selectedInvInstance);
    // One routine per approach, run inside UseObject; each ends early when the approach is abandoned.
    Ostra::Routine TurnToFace(Approach& approach);
    Ostra::Routine WalkToMarker(Approach& approach, std::string hotspotName);
    Ostra::Routine WalkTo(Approach& approach, Ostra::Vector3 goal);
    // The turn to face after a walk, instant with a snap.
    Ostra::Routine FaceAfterWalking(Approach& approach, Ostra::Vector3 lookVector);
    void RunButton(Hotspot* target, InvInstance* selectedInvInstance);
    // The record's parameters of the list about to run: the item, and the hotspot's object.
    void FillParameters(const std::function<ActionParameter*(int)>& findParameter, Hotspot* target,
                        int itemID, bool needsConstantID) const;

    std::string interactionLabel;
    Ostra::Ref<Hotspot> hotspotMovingTo;
    Ostra::Ref<Hotspot> hotspot;
    Ostra::Ref<Hotspot> lastHotspot;
    // Shared with the hotspot, so that a record removed from it during the approach stays valid.
    std::shared_ptr<Button> button;
    int interactionIndex = -1;
    Ostra::Ref<Hotspot> manualHotspot;
    std::string movingToHotspotLabel;
    bool ignoreInputThisFrame = false;
    int lastClickedCursorID = 0;
    int hotspotLayerMask = 0;
    Ostra::RoutineHandle useRoutine;
};

} // namespace Kel
