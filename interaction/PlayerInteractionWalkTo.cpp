/*
 * Carries out one click on a hotspot as a chain of routines. UseObject copies what the click
 * brought, decides between walking, running and snapping, and awaits the child routine that fits
 * the record's action; a common ending then clears the approach state and runs the record. The
 * children share an Approach that lives in UseObject's frame. After a wait they ask GoOn for the
 * player again and return at once if it gives none; UseObject then skips the record but still does
 * the clean-up.
 */
#include "interaction/PlayerInteraction.h"

#include "characters/Marker.h"
#include "characters/NavigationManager.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

namespace {

// A walk-to without a set proximity needs no walk this close.
constexpr float walkToDistance = 2.0f;
// The smallest stopping distance a set proximity may have.
constexpr float minimumProximity = 1.0f;
// How long a walk-to without a set proximity waits after the path is set.
constexpr float walkToWait = 0.6f;

Ostra::Vector3 Flat(Ostra::Vector3 vector) {
    return Ostra::Vector3(vector.x, 0.0f, vector.z);
}

} // namespace

// What one approach works with. The player, and the marker of a walk to one, are held by handle
// and looked at again after every wait: one destroyed on the way abandons the approach.
struct PlayerInteraction::Approach {
    Ostra::Ref<Player> player;
    Ostra::Ref<Marker> marker;
    // Set for a walk to a marker alone. WalkTo gets its goal as a copied position, so losing the
    // marker does not abandon that walk.
    bool needsMarker = false;
    std::shared_ptr<Button> record;
    Ostra::Vector3 lookVector;
    bool run = false;
    bool snap = false;
    bool abandoned = false;

    // The player after a wait, or none when the approach is abandoned.
    Player* GoOn() {
        if (!player || (needsMarker && !marker)) abandoned = true;
        return abandoned ? nullptr : player.Get();
    }
};

// Needs hotspot and button set beforehand; without a hotspot it ends with nothing changed. The
// caller's stack and the hotspot may be gone after the first wait, so the name and stack are
// copied and the record is shared before it, and the hotspot is looked up again through targetRef.
Ostra::Routine PlayerInteraction::UseObject(InvInstance* selectedInvInstance) {
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    Hotspot* target = hotspot.Get();
    if (target == nullptr) co_return;
    const Ostra::Ref<Hotspot> targetRef = target;
    const std::string hotspotName = target->GetName(0);
    // A stack made for this click (a script's item ID) lives only as long as the call that made
    // it: keep a copy for the interaction.
    std::unique_ptr<InvInstance> stackCopy;
    if (selectedInvInstance != nullptr) {
        stackCopy = std::make_unique<InvInstance>(*selectedInvInstance);
        stackCopy->SetSelectItemMode(selectedInvInstance->GetSelectItemMode());
    }
    InvInstance* stack = stackCopy.get();

    Approach approach;
    // hotspotMovingTo still names the target when an earlier click began a walk to it. The event
    // goes out whatever the interaction method, while running and snapping depend on the method
    // and on oneClick.
    if (hotspotMovingTo.Get() == target && input != nullptr && input->LastClickWasDouble()) {
        if (EventManager* events = KickStarter::eventManager()) events->Call_OnDoubleClickHotspot(target);
        if ((target->oneClick || settings->interactionMethod == Kel_InteractionMethod::ContextSensitive) &&
            settings->interactionMethod != Kel_InteractionMethod::CustomScript) {
            if (target->doubleClickingHotspot == DoubleClickingHotspot::MakesPlayerRun) approach.run = true;
            if (target->doubleClickingHotspot == DoubleClickingHotspot::TriggersInteractionInstantly)
                approach.snap = true;
        }
    }

    Player* player = KickStarter::player();
    if (player != nullptr) {
        // The player's own lock has the last word: a double click that asks for running still
        // walks under AlwaysWalk.
        if (player->runningLocked == PlayerMoveLock::AlwaysRun) approach.run = true;
        if (player->runningLocked == PlayerMoveLock::AlwaysWalk) approach.run = false;
    }
    approach.player = player;
    approach.record = button;
    const std::shared_ptr<Button>& record = approach.record;
    const PlayerAction action = record ? record->playerAction : PlayerAction::DoNothing;

    if (player != nullptr && record) {
        // With all directions locked, even a walk takes the last branch: no target is noted, the
        // walk is skipped below, and the record runs from where the player stands.
        if ((action == PlayerAction::WalkTo || action == PlayerAction::WalkToMarker) &&
            !player->AllDirectionsLocked()) {
            if (record->isBlocking) inPreInteractionCutscene = true;
            hotspotMovingTo = target;
            movingToHotspotLabel = record->GetFullLabel(target, stack, Options::GetLanguage());
        } else if (action == PlayerAction::TurnToFace) {
            inPreInteractionCutscene = true;
        } else {
            hotspotMovingTo = nullptr;
        }
    }
    // A walk that does not block keeps its hotspot selected until the common ending; a blocking
    // one gives it up now.
    if (player == nullptr || inPreInteractionCutscene || action == PlayerAction::DoNothing)
        DeselectHotspot(false);

    if (player != nullptr) {
        if (action == PlayerAction::DoNothing) {
            player->StartDecelerating();
        } else {
            const Ostra::Transform* centre = target->centrePoint.Get();
            const Ostra::Vector3 facing =
                centre != nullptr && target->centrePointOverrides != CentrePointOverrides::IconPositionOnly
                    ? centre->position()
                    : target->transform().position();
            approach.lookVector = Flat(facing - player->transform().position());
            player->SetLookDirection(approach.lookVector, false);
            Marker* marker = target->walkToMarker.Get();
            switch (action) {
            case PlayerAction::TurnToFace:
                co_await TurnToFace(approach);
                break;
            case PlayerAction::WalkToMarker:
                if (marker != nullptr && !player->AllDirectionsLocked()) {
                    approach.marker = marker;
                    approach.needsMarker = true;
                    co_await WalkToMarker(approach, hotspotName);
                }
                break;
            case PlayerAction::WalkTo:
                if (!player->AllDirectionsLocked()) {
                    const Ostra::Vector3 goal =
                        marker != nullptr ? marker->transform().position() : target->transform().position();
                    co_await WalkTo(approach, goal);
                }
                break;
            case PlayerAction::DoNothing:
                break;
            }
            if (!approach.abandoned)
                if (EventManager* events = KickStarter::eventManager())
                    events->Call_OnHotspotReach(hotspotMovingTo.Get(), record.get());
        }
        // Looked up afresh because the player can outlive the approach: if just the marker was
        // removed, the player may still be walking and has to be stopped here.
        if (Player* stillThere = approach.player.Get())
            stillThere->EndPath(!record || action == PlayerAction::DoNothing);
        hotspotMovingTo = nullptr;
    }
    if (approach.abandoned)
        KelDebug::LogWarning("The approach to Hotspot " + hotspotName +
                             " was abandoned because the player or its marker was removed.");

    // Done for abandoned approaches too, or the game would stay in the pre-interaction cutscene.
    // It comes before RunButton so that the record starts with that state cleared.
    DeselectHotspot(false);
    inPreInteractionCutscene = false;
    PlayerMenus* menus = KickStarter::playerMenus();
    if (settings->alwaysCloseInteractionMenus && menus != nullptr) menus->CloseInteractionMenus();
    ClearHotspotHeadTarget();

    if (targetRef && !approach.abandoned) RunButton(targetRef.Get(), stack);

    button = nullptr;
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (stateHandler != nullptr && !stateHandler->IsInGameplay()) {
        if (!settings->alwaysCloseInteractionMenus && menus != nullptr) menus->CloseInteractionMenus();
    } else {
        // The hotspot under the cursor is found again at once, without a second click.
        IgnoreInputThisFrame();
        UpdateInteraction();
    }
}

// UseObject has already started the turn with SetLookDirection; this waits for it to finish, and
// returns without a wait if the player is not turning.
Ostra::Routine PlayerInteraction::TurnToFace(Approach& approach) {
    Player* player = approach.player.Get();
    while (player->IsTurning()) {
        co_await Ostra::WaitForFixedUpdate{};
        if ((player = approach.GoOn()) == nullptr) co_return;
    }
}

// A player within the threshold of the marker skips the walk but still takes the marker's
// direction if faceAfter is set. hotspotName comes by value so that the routine owns it across its
// waits.
Ostra::Routine PlayerInteraction::WalkToMarker(Approach& approach, std::string hotspotName) {
    const auto settings = KickStarter::settingsManager();
    NavigationManager* navigation = KickStarter::navigationManager();
    Player* player = approach.player.Get();
    const Ostra::Vector3 markerPosition = approach.marker->transform().position();
    if (Ostra::Vector3::Distance(player->transform().position(), markerPosition) >
            settings->GetDestinationThreshold(0.1f) &&
        navigation != nullptr) {
        Ostra::Vector3 destination = markerPosition;
        const std::vector<Ostra::Vector3> path =
            navigation->GetPointsArray(player->transform().position(), destination, player);
        if (path.empty()) {
            KelDebug::LogWarning("Cannot calculate path to Hotspot " + hotspotName +
                                     "'s marker.  Moving without pathfinding!",
                                 approach.marker.Get());
            player->MoveToPoint(destination, approach.run, false);
        } else {
            player->MoveAlongPoints(path, approach.run, true);
            // The path may end somewhere other than the marker, so a snap teleports to the path's
            // last point.
            destination = path.back();
        }
        if (player->retroPathfinding) player->_Update();
        while (player->IsPathActive()) {
            // Tested before the first wait, so a snap does not wait for any of the walk. The path
            // is ended later, in FaceAfterWalking or UseObject.
            if (approach.snap) {
                player->Teleport(destination);
                break;
            }
            co_await Ostra::WaitForFixedUpdate{};
            if ((player = approach.GoOn()) == nullptr) co_return;
        }
    }
    if (approach.record->faceAfter)
        co_await FaceAfterWalking(approach, Flat(approach.marker->transform().forward()));
}

// With a set proximity the player walks until that close to the path's end; without one the wait
// is walkToWait, and the record runs from wherever the player got to. From 1.8 away, a set
// proximity of 1.5 starts a walk, while an unset one does not, as 1.8 is within walkToDistance.
Ostra::Routine PlayerInteraction::WalkTo(Approach& approach, Ostra::Vector3 goal) {
    NavigationManager* navigation = KickStarter::navigationManager();
    Button& record = *approach.record;
    Player* player = approach.player.Get();
    const float distance = Ostra::Vector3::Distance(player->transform().position(), goal);
    if (record.setProximity ? distance > record.proximity : distance > walkToDistance) {
        Ostra::Vector3 destination = goal;
        std::vector<Ostra::Vector3> path;
        if (navigation != nullptr)
            path = navigation->GetPointsArray(player->transform().position(), destination, player);
        player->MoveAlongPoints(path, approach.run, true);
        // With no path the player's own position becomes the destination, so the proximity wait
        // below ends at once.
        destination = path.empty() ? player->transform().position() : path.back();
        if (player->retroPathfinding) player->_Update();
        if (record.setProximity) {
            // Written back to the shared record, so the raised value holds for later clicks too:
            // 0.3 becomes 1.
            record.proximity = std::max(record.proximity, minimumProximity);
            // Levels the destination with the player, so that a height difference at the start
            // does not count towards the distance.
            destination.y = player->transform().position().y;
            // The path check ends the wait when the walk finishes farther off than the proximity.
            // A snap skips the wait without a teleport.
            while (Ostra::Vector3::Distance(player->transform().position(), destination) > record.proximity &&
                   player->IsPathActive() && !approach.snap) {
                co_await Ostra::WaitForFixedUpdate{};
                if ((player = approach.GoOn()) == nullptr) co_return;
            }
        } else if (!approach.snap) {
            co_await Ostra::WaitForSeconds(walkToWait);
            if (approach.GoOn() == nullptr) co_return;
        }
    }
    if (record.faceAfter) co_await FaceAfterWalking(approach, approach.lookVector);
}

// The path is ended first so that the player turns on the spot. If the approach is abandoned
// during the turn, UseObject learns of it through the shared Approach.
Ostra::Routine PlayerInteraction::FaceAfterWalking(Approach& approach, Ostra::Vector3 lookVector) {
    Player* player = approach.player.Get();
    player->EndPath();
    player->SetLookDirection(lookVector, approach.snap);
    while (!approach.snap && player->IsTurning()) {
        co_await Ostra::WaitForEndOfFrame{};
        if ((player = approach.GoOn()) == nullptr) co_return;
    }
}

} // namespace Kel
