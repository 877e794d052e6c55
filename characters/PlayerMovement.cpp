/*
 * Turns each frame's pointer, key, touch or drag input into motion for the active player, under
 * the movement method chosen in the settings. UpdatePlayerMovement runs the shared checks and then
 * hands over to one control scheme. Pointer schemes look for a point on the navigation mesh, pass
 * it through ProcessHit and start a route in PointMovePlayer; direct, drag and first-person
 * schemes set the player's state and direction themselves. The schemes share walkedThisFrame, the
 * movingFromHold flag, two straight-to-cursor timers and the last frame's keys, so the per-frame
 * entry has to run before any of them is read.
 */
#include "characters/PlayerMovement.h"

#include "cameras/FirstPersonCamera.h"
#include "cameras/MainCamera.h"
#include "characters/NavigationManager.h"
#include "characters/NavigationMesh.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/ArrowPrompt.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/PlayerMenus.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

namespace {

// A scene without a state handler counts as not being in gameplay.
bool InGameplay() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr && handler->IsInGameplay();
}

// Gives -1 without settings. Code that builds a mask with 1 << layer must reject negative values
// first, because shifting by a negative count is undefined.
int NavMeshLayer() {
    const auto settings = KickStarter::settingsManager();
    return settings ? Ostra::LayerMask::NameToLayer(settings->navMeshLayer) : -1;
}

// Without a navigation manager the answer is false, so clicks are then resolved with 3D raycasts.
bool NavigationIs2D() {
    const NavigationManager* navigation = KickStarter::navigationManager();
    return navigation != nullptr && navigation->Is2D();
}

// The camera's axes for steering, the world's in a top-down scene.
void SteeringAxes(Ostra::Vector3& right, Ostra::Vector3& forward) {
    // The world axes are set first so that they also serve when there is no main camera, not just
    // in top-down scenes.
    right = Ostra::Vector3::right();
    forward = Ostra::Vector3::forward();
    if (SceneSettings::IsTopDown()) return;
    if (const Ostra::Transform* camera = KickStarter::CameraMainTransform()) {
        right = camera->right();
        forward = camera->forward();
    }
}

// Starts the player moving under a drag fast enough to walk, and slows it when the drag ends
// or falls below that speed; gives the player only when it should now steer.
Player* StartDragMove() {
    Player* player = KickStarter::player();
    PlayerInput* input = KickStarter::playerInput();
    if (player == nullptr || input == nullptr) return nullptr;
    // The drag is over. A player on its way to a hotspot keeps going, since that walk did not come
    // from the drag.
    if (input->GetDragState() == DragState::None) {
        input->ResetDragMovement();
        if (player->charState == CharState::Move && !player->IsMovingToHotspot())
            player->charState = CharState::Decelerate;
        return nullptr;
    }
    // A drag of some other kind leaves the player's state untouched: it is neither started nor
    // slowed here.
    if (input->GetDragState() != DragState::Player) return nullptr;
    if (!input->IsDragMoveSpeedOverWalkThreshold()) {
        if (player->charState == CharState::Move && !player->IsMovingToHotspot()) player->StartDecelerating();
        return nullptr;
    }
    // The state changes here, but the direction does not: the caller must set it on the player it
    // gets back.
    player->isRunning = input->playerIsControlledRunning;
    player->charState = CharState::Move;
    return player;
}

// A look direction in the characters' convention: in a 2D scene the screen's vertical is z.
Ostra::Vector3 LookTowards(Ostra::Vector3 from, Ostra::Vector3 to) {
    const Ostra::Vector3 d = to - from;
    // In a 2D scene a difference of (1, 2, 0) becomes (1, 0, 2), so moving up the screen is
    // expressed as moving along z.
    return SceneSettings::IsOstra2D() ? Ostra::Vector3(d.x, 0.0f, d.y) : d;
}

// A screen point in the 2D world: with a perspective camera, at the depth of the player.
Ostra::Vector2 ScreenToWorld2D(const Ostra::Camera& camera, Ostra::Vector2 screenPoint) {
    // A perspective camera needs a distance along its view to turn a screen point into a world
    // point; at depth 0 every screen point would collapse onto the camera's own position. An
    // orthographic camera gives the same x and y at any depth when it looks straight along z, so 0
    // will do.
    float depth = 0.0f;
    if (const Player* player = KickStarter::player(); player != nullptr && !camera.orthographic())
        depth = Ostra::Vector3::Dot(player->transform().position() - camera.transform().position(),
                                    camera.transform().forward());
    return Ostra::Vector2(camera.ScreenToWorldPoint(Ostra::Vector3(screenPoint.x, screenPoint.y, depth)));
}

// Without a navigation manager the route is the target alone, which sends the player there in a
// straight line.
std::vector<Ostra::Vector3> RouteTo(Player& player, Ostra::Vector3 target) {
    if (NavigationManager* navigation = KickStarter::navigationManager())
        return navigation->GetPointsArray(player.transform().position(), target, &player);
    return {target};
}

} // namespace

// The per-frame entry

void PlayerMovement::UpdatePlayerMovement() {
    Player* player = KickStarter::player();
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    if (player == nullptr || !settings || input == nullptr) return;
    // Cleared before any scheme runs. PointMovePlayer sets it, and PointControlPlayer reads it
    // afterwards to avoid slowing a player that was sent off in this same frame.
    walkedThisFrame = false;
    // Runs ahead of the early returns below, so the timers keep counting while arrows, menus or an
    // off-screen pointer hold back movement.
    UpdateMoveStraightToCursorTime();
    if (input->activeArrows) return;

    const MovementMethod method = settings->movementMethod;
    // These three methods take their target from the pointer, so they need it on the screen.
    // Direct and first-person control carry on without it.
    if ((method == MovementMethod::PointAndClick || method == MovementMethod::Drag ||
         method == MovementMethod::StraightToCursor) &&
        !input->IsMouseOnScreen())
        return;

    PlayerMenus* menus = KickStarter::playerMenus();
    const bool interactionMenuOn = menus != nullptr && menus->IsInteractionMenuOn();
    // Point and click is left out here because PointControlPlayer makes its own test for an open
    // interaction menu. The other methods would go on steering behind the menu, so the player is
    // halted instead.
    if (settings->disableMovementWhenInterationMenusAreOpen && InGameplay() &&
        method != MovementMethod::PointAndClick &&
        settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
        settings->selectInteractions != SelectInteractions::CyclingCursorAndClickingHotspot &&
        interactionMenuOn) {
        player->Halt(true);
        return;
    }
    if (OstraUIBlocksClick()) return;

    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // A click on empty ground cancels a walk to a hotspot and clears the selection, before the
    // chosen scheme handles the same click.
    if (input->GetMouseState(true) == MouseState::SingleClick && !interactionMenuOn &&
        !(menus != nullptr && menus->IsMouseOverMenu()) && interaction != nullptr &&
        !interaction->IsMouseOverHotspot()) {
        if (interaction->GetHotspotMovingTo() != nullptr) interaction->StopMovingToHotspot();
        interaction->DeselectHotspot(false);
    }
    // Steering by keys takes over from an automatic walk to a hotspot. Without this the two would
    // compete for the player.
    if (interaction != nullptr && interaction->GetHotspotMovingTo() != nullptr &&
        method != MovementMethod::PointAndClick && input->moveKeys.sqrMagnitude() > 0.0f)
        interaction->StopMovingToHotspot();

    const bool touch = settings->inputMethod == InputMethod::TouchScreen;
    switch (method) {
    case MovementMethod::PointAndClick:
        PointControlPlayer();
        break;
    case MovementMethod::Direct:
        // The order of these tests matters: drag-based touch control wins over a locked route, and
        // the route is followed only when the player both has one and is locked to it.
        if (touch && settings->directTouchScreen == DirectTouchScreen::DragBased)
            DragPlayer(true, input->moveKeys);
        else if (player->GetPath() != nullptr && player->IsLockedToPath())
            DirectControlPlayerPath(input->moveKeys);
        else
            DirectControlPlayer(false, input->moveKeys);
        break;
    case MovementMethod::FirstPerson:
        if (!touch) {
            FirstPersonControlPlayer();
            DirectControlPlayer(true, input->moveKeys);
            break;
        }
        switch (settings->firstPersonTouchScreen) {
        case FirstPersonTouchScreen::TouchControlsTurningOnly:
            FirstPersonControlPlayer();
            DragPlayerLook();
            break;
        case FirstPersonTouchScreen::OneTouchToMoveAndTurn:
            FirstPersonControlPlayer();
            DragPlayer(false, input->moveKeys);
            break;
        case FirstPersonTouchScreen::OneTouchToTurnAndTwoTouchesToMove:
            // Any count other than one goes to the movement branch, zero included. That lets
            // StartDragMove see that the drag has ended and slow the player once the fingers are
            // lifted.
            if (input->InputTouchCount() == 1) {
                FirstPersonControlPlayer();
                DragPlayerLook();
            } else {
                DragPlayerTouch(input->moveKeys);
            }
            break;
        case FirstPersonTouchScreen::CustomInput:
            FirstPersonControlPlayer();
            DirectControlPlayer(true, input->moveKeys);
            break;
        }
        break;
    case MovementMethod::Drag:
        DragPlayer(true, input->moveKeys);
        break;
    case MovementMethod::StraightToCursor:
        MoveStraightToCursor();
        break;
    case MovementMethod::None:
        break;
    }
}

// Tells whether the interface under the pointer should swallow this frame's input. On a touch
// screen the test applies to every movement method; with other input it applies just to the
// methods that steer by pointer, so hovering over a button does not stop a player moved by keys.
bool PlayerMovement::OstraUIBlocksClick() const {
    const auto settings = KickStarter::settingsManager();
    if (!settings || !settings->ostraUIClicksAlwaysBlocks) return false;
    Ostra::UI::EventSystem* eventSystem = Ostra::UI::EventSystem::current();
    if (eventSystem == nullptr) return false;
    if (settings->inputMethod == InputMethod::TouchScreen) {
        for (int i = 0; i < Ostra::Input::touchCount(); ++i) {
            const Ostra::Touch touch = Ostra::Input::GetTouch(i);
            // A touch counts in the frame it begins. A finger that started in the scene and later
            // slides over the interface does not interrupt the movement.
            if (touch.phase == Ostra::TouchPhase::Began &&
                eventSystem->IsPointerOverSceneObject(touch.fingerId))
                return true;
        }
        return false;
    }
    const MovementMethod method = settings->movementMethod;
    if (method == MovementMethod::PointAndClick || method == MovementMethod::StraightToCursor ||
        method == MovementMethod::Drag)
        return eventSystem->IsPointerOverSceneObject();
    return false;
}

// Point and click

void PlayerMovement::PointControlPlayer() {
    // Handles a click in two stages: it first tries to turn the click into a route, then slows a
    // player that is still moving without one. Several early returns in the first stage leave the
    // second undone for that frame. MoveStraightToCursor also calls this for its taps that use
    // pathfinding.
    Player* player = KickStarter::player();
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (player == nullptr || !settings || input == nullptr || input->IsCursorLocked()) return;
    if (mainCamera == nullptr || !mainCamera->IsPointInCamera(input->GetMousePosition())) return;

    PlayerMenus* menus = KickStarter::playerMenus();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    const MouseState state = input->GetMouseState(true);
    const bool clicked = state == MouseState::SingleClick || state == MouseState::DoubleClick;
    if (!player->AllDirectionsLocked() && clicked && !(menus != nullptr && menus->IsInteractionMenuOn()) &&
        !(menus != nullptr && menus->IsMouseOverMenu()) &&
        !(interaction != nullptr && interaction->IsMouseOverHotspot())) {
        // With an interaction cursor selected, the click belongs to that cursor and not to
        // walking. It may reset the cursor to -1 and drop the held item, but either way the player
        // is not sent anywhere.
        if (PlayerCursor* cursor = KickStarter::playerCursor();
            cursor != nullptr && cursor->GetSelectedCursor() >= 0 && !cursor->IsInWalkMode()) {
            if (settings->interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot &&
                settings->autoCycleWhenInteract) {
                cursor->ResetSelectedCursor();
                if (settings->CanSelectItems(false))
                    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) inventory->SetNull();
                if (EventManager* events = KickStarter::eventManager()) events->Call_OnChangeCursorMode(-1);
            }
            return;
        }
        // When walking needs a double click, the first click of the pair arrives here as a single
        // click and is ignored.
        if (settings->doubleClickMovement == DoubleClickMovement::RequiredToWalk &&
            state == MouseState::SingleClick)
            return;
        if (input->GetDragState() == DragState::Moveable) return;
        // A selected item blocks walking unless the settings allow movement with one or use
        // inventoryDisableLeft.
        if (const RuntimeInventory* inventory = KickStarter::runtimeInventory();
            inventory != nullptr && InvInstance::IsValid(inventory->SelectedInstance()) &&
            !settings->canMoveWhenActive && !settings->inventoryDisableLeft)
            return;

        // Running is a request at this point. ProcessHit can still overrule it by the player's
        // running lock or by a short distance.
        const bool run = state == MouseState::DoubleClick &&
                         settings->doubleClickMovement == DoubleClickMovement::MakesPlayerRun;
        if (settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
            menus != nullptr)
            menus->CloseInteractionMenus();

        const Ostra::Vector2 tap = input->GetMousePosition();
        const SceneSettings* scene = KickStarter::sceneSettings();
        NavigationMesh* mesh = scene != nullptr ? scene->navMesh.Get() : nullptr;
        const Ostra::Camera* camera = KickStarter::CameraMain();
        // A 2D mesh with polygon colliders needs no probing: the click is moved to the nearest
        // point of the first collider. The walkable click range plays no part here, so a click far
        // from the mesh can still move the player.
        if (NavigationIs2D() &&
            settings->navMeshSearchDirection == NavMeshSearchDirection::RadiallyOutwardsFromCursor &&
            mesh != nullptr && !mesh->PolygonCollider2Ds().empty() && camera != nullptr) {
            const Ostra::Vector3 toMesh = mesh->transform().position() - camera->transform().position();
            // Projects the offset to the mesh onto the camera's view direction. With the camera at
            // z = -10 looking along +z and the mesh at z = 0, the depth is 10, which places the
            // converted point on the mesh's plane.
            const float depth = Ostra::Vector3::Dot(toMesh, camera->transform().forward());
            const Ostra::Vector3 world = camera->ScreenToWorldPoint(Ostra::Vector3(tap.x, tap.y, depth));
            const Ostra::Vector2 closest =
                mesh->PolygonCollider2Ds().front()->ClosestPoint(Ostra::Vector2(world));
            // The null object skips the layer test in ProcessHit; the point is already known to
            // belong to the mesh.
            ProcessHit(Ostra::Vector3(closest.x, closest.y, 0.0f), nullptr, run);
            return;
        }

        // The exact click is tried first, and the surroundings are searched only if it fails. A
        // zero direction asks SearchForNavMesh2D for a point test instead of a ray.
        const bool hit = NavigationIs2D() ? SearchForNavMesh2D(tap, Ostra::Vector2(), run)
                                          : RaycastNavMesh(Ostra::Vector3(tap.x, tap.y, 0.0f), run);
        if (!hit) {
            if (NavigationIs2D())
                SearchAroundTap2D(tap, run);
            else
                SearchAroundTap(tap, [this, run](Ostra::Vector2 probe) {
                    return RaycastNavMesh(Ostra::Vector3(probe.x, probe.y, 0.0f), run);
                });
        }
    }

    // Catches a player left in the Move state with no route to follow, as after its route has
    // ended. Retro pathfinding stops it dead by clearing the speed and destination; otherwise it
    // slows down over time.
    if (!walkedThisFrame && player->charState == CharState::Move && player->GetPath() == nullptr) {
        if (player->retroPathfinding) {
            player->moveSpeed = 0.0f;
            player->exactDestination = Char::defaultExactDestination;
            player->charState = CharState::Idle;
        } else {
            player->StartDecelerating();
        }
    }
}

// Probes screen points around the tap in growing steps and stops at the first success. The probe
// may act as well as test: the one built on RaycastNavMesh starts the walk itself, so nothing may
// be probed after it returns true. With a height of 1000 and a range setting of 0.05, the range is
// 50 pixels and the step 10, giving offsets 1, 11, 21, 31 and 41.
bool PlayerMovement::SearchAroundTap(Ostra::Vector2 tap,
                                     const std::function<bool(Ostra::Vector2)>& probe) const {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return false;
    const float height = static_cast<float>(KelScreen::height());
    const float range = settings->walkableClickRange * height;
    // The loops start one pixel away from the tap, so a range of one pixel or less would hold no
    // probes.
    if (settings->walkableClickRange <= 0.0f || range <= 1.0f) return false;
    const float step = height / 100.0f;
    const bool radially =
        settings->navMeshSearchDirection == NavMeshSearchDirection::RadiallyOutwardsFromCursor;
    // Unless the search is radial, the whole stretch below the tap is tried before anything else.
    // A spot 41 pixels below then wins over one 1 pixel above.
    if (!radially)
        for (float o = 1.0f; o < range; o += step)
            if (probe(Ostra::Vector2(tap.x, tap.y - o))) return true;
    // At each offset the straight probes come before the diagonal ones, which lie farther out: an
    // offset of 10 on both axes is about 14 pixels away.
    for (float o = 1.0f; o < range; o += step) {
        if (probe(Ostra::Vector2(tap.x, tap.y + o))) return true;
        if (radially && probe(Ostra::Vector2(tap.x, tap.y - o))) return true;
        for (const Ostra::Vector2 offset :
             {Ostra::Vector2(-o, 0.0f), Ostra::Vector2(o, 0.0f), Ostra::Vector2(-o, -o),
              Ostra::Vector2(o, -o), Ostra::Vector2(-o, o), Ostra::Vector2(o, o)})
            if (probe(tap + offset)) return true;
    }
    return false;
}

// Does the job of SearchAroundTap with rays in up to eight directions instead of stepped probes.
// The walkable click range decides whether the search happens; the reach of each ray comes from
// the raycast length in the settings.
bool PlayerMovement::SearchAroundTap2D(Ostra::Vector2 tap, bool run) {
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->walkableClickRange <= 0.0f ||
        settings->walkableClickRange * static_cast<float>(KelScreen::height()) <= 1.0f)
        return false;
    const bool radially =
        settings->navMeshSearchDirection == NavMeshSearchDirection::RadiallyOutwardsFromCursor;
    const Ostra::Vector2 down(0.0f, -1.0f);
    // Down is tried once in either mode: before up by default, after it when searching radially.
    // The first ray whose hit is accepted wins, even if a later direction would find a closer
    // edge.
    if (!radially && SearchForNavMesh2D(tap, down, run)) return true;
    if (SearchForNavMesh2D(tap, Ostra::Vector2(0.0f, 1.0f), run)) return true;
    if (radially && SearchForNavMesh2D(tap, down, run)) return true;
    for (const Ostra::Vector2 direction :
         {Ostra::Vector2(-1.0f, 0.0f), Ostra::Vector2(1.0f, 0.0f), Ostra::Vector2(-1.0f, -1.0f),
          Ostra::Vector2(1.0f, -1.0f), Ostra::Vector2(-1.0f, 1.0f), Ostra::Vector2(1.0f, 1.0f)})
        if (SearchForNavMesh2D(tap, direction, run)) return true;
    return false;
}

// Looks at the navigation mesh layer alone, so other colliders cannot hide the mesh. A zero
// direction tests the tapped point itself; any other direction casts a ray from it and takes the
// first hit. The result is that of ProcessHit, so success means the click was dealt with, not
// merely that something was found.
bool PlayerMovement::SearchForNavMesh2D(Ostra::Vector2 mousePosition, Ostra::Vector2 direction, bool run) {
    const auto settings = KickStarter::settingsManager();
    const Ostra::Camera* camera = KickStarter::CameraMain();
    const int layer = NavMeshLayer();
    if (!settings || camera == nullptr || layer < 0) return false;
    const Ostra::Vector2 origin = ScreenToWorld2D(*camera, mousePosition);
    if (direction.sqrMagnitude() <= 0.0f) {
        Ostra::Collider2D* collider = Ostra::Physics2D::OverlapPoint(origin, 1 << layer);
        return collider != nullptr &&
               ProcessHit(Ostra::Vector3(origin.x, origin.y, 0.0f), &collider->sceneObject(), run);
    }
    // Normalising gives the diagonal directions the same reach as the straight ones.
    const Ostra::RaycastHit2D hit =
        Ostra::Physics2D::Raycast(origin, direction.normalized(), settings->navMeshRaycastLength, 1 << layer);
    if (!hit) return false;
    return ProcessHit(Ostra::Vector3(hit.point.x, hit.point.y, 0.0f), &hit.collider->sceneObject(), run);
}

// Tests against all layers, so whatever lies in front of the mesh takes the hit. ProcessHit then
// rejects it by its layer, and a wall hides the floor behind it from clicks.
bool PlayerMovement::RaycastNavMesh(Ostra::Vector3 mousePosition, bool run) {
    const auto settings = KickStarter::settingsManager();
    const Ostra::Camera* camera = KickStarter::CameraMain();
    if (!settings || camera == nullptr) return false;
    // Probes around a tap near the edge can fall outside the screen, where the mesh may continue
    // unseen. This setting rules those points out.
    if (settings->ignoreOffScreenNavMesh && (mousePosition.x < 0.0f || mousePosition.y < 0.0f ||
                                             mousePosition.x >= static_cast<float>(KelScreen::width()) ||
                                             mousePosition.y > static_cast<float>(KelScreen::height())))
        return false;
    if (NavigationIs2D()) {
        const Ostra::Vector2 point =
            ScreenToWorld2D(*camera, Ostra::Vector2(mousePosition.x, mousePosition.y));
        Ostra::Collider2D* collider = Ostra::Physics2D::OverlapPoint(point, Ostra::Physics2D::AllLayers);
        return collider != nullptr &&
               ProcessHit(Ostra::Vector3(point.x, point.y, 0.0f), &collider->sceneObject(), run);
    }
    Ostra::RaycastHit hit;
    if (!Ostra::Physics::Raycast(camera->ScreenPointToRay(mousePosition), hit, settings->navMeshRaycastLength,
                                 Ostra::Physics::AllLayers))
        return false;
    return ProcessHit(hit.point, &hit.collider->sceneObject(), run);
}

// Finds the world point under a screen position without moving the player. The zero vector stands
// for no hit, and GetStraightToCursorClickPoint and its caller compare against it. With onNavMesh
// the search is limited to the mesh's layer; otherwise any collider will do.
Ostra::Vector3 PlayerMovement::ClickPoint(Ostra::Vector2 screenPosition, bool onNavMesh) const {
    const auto settings = KickStarter::settingsManager();
    const Ostra::Camera* camera = KickStarter::CameraMain();
    if (!settings || camera == nullptr) return Ostra::Vector3();
    const int layer = NavMeshLayer();
    if (onNavMesh && layer < 0) return Ostra::Vector3();
    if (NavigationIs2D()) {
        const Ostra::Vector2 point = ScreenToWorld2D(*camera, screenPosition);
        const int mask = onNavMesh ? 1 << layer : Ostra::Physics2D::AllLayers;
        if (Ostra::Physics2D::OverlapPoint(point, mask) != nullptr)
            return Ostra::Vector3(point.x, point.y, 0.0f);
        return Ostra::Vector3();
    }
    if (KickStarter::sceneSettings() == nullptr) return Ostra::Vector3();
    Ostra::RaycastHit hit;
    if (Ostra::Physics::Raycast(
            camera->ScreenPointToRay(Ostra::Vector3(screenPosition.x, screenPosition.y, 0.0f)), hit,
            settings->navMeshRaycastLength, onNavMesh ? 1 << layer : Ostra::Physics::AllLayers))
        return hit.point;
    return Ostra::Vector3();
}

// Ignores z in a 2D scene, where depth is no part of the walk. In other scenes this is the full
// distance, height included. Without a player it is 0.
float PlayerMovement::PlanarDistance(Ostra::Vector3 point) const {
    const Player* player = KickStarter::player();
    if (player == nullptr) return 0.0f;
    const Ostra::Vector3 position = player->transform().position();
    if (SceneSettings::IsOstra2D())
        return Ostra::Vector2::Distance(Ostra::Vector2(point), Ostra::Vector2(position));
    return Ostra::Vector3::Distance(point, position);
}

// Turns a found point into a route, and answers whether the click has been used up. A false answer
// makes the callers go on searching elsewhere; an object on another layer gives that, while a null
// object skips the layer test.
bool PlayerMovement::ProcessHit(Ostra::Vector3 hitPoint, Ostra::SceneObject* hitObject, bool run) {
    Player* player = KickStarter::player();
    const auto settings = KickStarter::settingsManager();
    if (player == nullptr || !settings) return false;
    if (hitObject != nullptr && hitObject->layer() != NavMeshLayer()) return false;
    const float distance = PlanarDistance(hitPoint);
    // The player is already there. Answering true ends the search, which would otherwise find a
    // neighbouring point and make the player shuffle towards it.
    if (distance < settings->GetDestinationThreshold(0.1f)) return true;

    // The marker depends on the run that was asked for, before the locks and the distance change
    // it: a double click that ends up as a walk still shows none.
    const bool showMarker = !run;
    bool actuallyRun = run;
    // The running lock comes before the distance. With a run threshold of 2, a double click 1.5
    // away becomes a walk for an unlocked player, but stays a run under AlwaysRun.
    if (player->runningLocked == PlayerMoveLock::AlwaysRun)
        actuallyRun = true;
    else if (player->runningLocked == PlayerMoveLock::AlwaysWalk || distance < player->runDistanceThreshold)
        actuallyRun = false;

    const std::vector<Ostra::Vector3> route = RouteTo(*player, hitPoint);
    PointMovePlayer(route, actuallyRun);
    if (showMarker) {
        // The end of the route can differ from the clicked point, so the setting picks which of
        // them is marked. An empty route has no end, hence the test.
        if (settings->clickMarkerPosition == ClickMarkerPosition::PlayerDestination) {
            if (!route.empty()) ShowClick(route.back());
        } else {
            ShowClick(hitPoint);
        }
    }
    return true;
}

// The single place in this class that starts a route. The event goes out before the player sets
// off, so its listeners see the player as it was at the click.
void PlayerMovement::PointMovePlayer(const std::vector<Ostra::Vector3>& pointArray, bool run) {
    Player* player = KickStarter::player();
    if (player == nullptr) return;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnPointAndClick(pointArray, run);
    player->MoveAlongPoints(pointArray, run, true);
    walkedThisFrame = true;
}

void PlayerMovement::ShowClick(Ostra::Vector3 clickPoint) {
    const auto settings = KickStarter::settingsManager();
    if (!settings || !settings->clickTemplate) return;
    // Removes the last marker if it is still active, so quick clicks do not leave a trail of them.
    if (Ostra::SceneObject* previous = clickTemplateInstance.Get();
        previous != nullptr && previous->activeSelf())
        Ostra::Destroy(previous);
    clickTemplateInstance = settings->clickTemplate->Instantiate(clickPoint, Ostra::Quaternion::identity());
}

// Straight to the cursor

void PlayerMovement::UpdateMoveStraightToCursorTime() {
    // Runs two countdowns. One spaces out the route searches made while the button is held. The
    // other tells a tap from a hold: it is refilled while the button is up and drains while it is
    // down, so with a separation of 0.3 a press becomes a hold after about 0.3 seconds.
    const float dt = Ostra::Time::deltaTime();
    moveStraightToCursorUpdateTime = std::max(0.0f, moveStraightToCursorUpdateTime - dt);
    const auto settings = KickStarter::settingsManager();
    const PlayerInput* input = KickStarter::playerInput();
    if (!settings || input == nullptr || settings->clickHoldSeparationStraight <= 0.0f ||
        !settings->singleTapStraight) {
        // With no separation, or with single taps off, the timer rests at zero and a press can
        // count as a hold at once.
        moveStraightToCursorHoldTime = 0.0f;
        return;
    }
    if (input->GetMouseState(false) == MouseState::Normal)
        moveStraightToCursorHoldTime = settings->clickHoldSeparationStraight;
    else if (moveStraightToCursorHoldTime > 0.0f)
        moveStraightToCursorHoldTime = std::max(0.0f, moveStraightToCursorHoldTime - dt);
}

// Takes the point under the pointer or, failing that, the first one found around it. Each probe
// overwrites the captured point, so after a failed search it is zero again and the caller sees
// that nothing was hit.
Ostra::Vector3 PlayerMovement::GetStraightToCursorClickPoint() const {
    const PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) return Ostra::Vector3();
    const Ostra::Vector2 pointer = input->GetMousePosition();
    Ostra::Vector3 point = ClickPoint(pointer, false);
    if (point != Ostra::Vector3::zero()) return point;
    SearchAroundTap(pointer, [this, &point](Ostra::Vector2 probe) {
        point = ClickPoint(probe, false);
        return point != Ostra::Vector3::zero();
    });
    return point;
}

// Serves three gestures in turn: a double click, a single tap and a hold. The first two return
// early and clear movingFromHold, which marks a movement begun by holding so that releasing the
// button ends that movement but not one begun by a tap.
void PlayerMovement::MoveStraightToCursor() {
    Player* player = KickStarter::player();
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    if (player == nullptr || !settings || input == nullptr) return;
    const bool moving = player->charState == CharState::Move;
    if (player->AllDirectionsLocked()) {
        if (moving) player->StartDecelerating();
        return;
    }
    if (input->GetDragState() == DragState::None) {
        input->ResetDragMovement();
        // A player with a route keeps it here, because a tap's route must outlive the press that
        // started it.
        if (moving && player->GetPath() == nullptr) player->StartDecelerating();
    }

    const MouseState state = input->GetMouseState(true);
    // A double click goes to the point-and-click code, which works out whether it means running.
    if (state == MouseState::DoubleClick && settings->singleTapStraight &&
        settings->doubleClickMovement != DoubleClickMovement::Disabled &&
        settings->singleTapStraightPathfind) {
        movingFromHold = false;
        PointControlPlayer();
        return;
    }
    const float threshold = settings->GetDestinationThreshold(0.1f);
    if (state == MouseState::SingleClick && settings->singleTapStraight) {
        movingFromHold = false;
        if (settings->singleTapStraightPathfind) {
            PointControlPlayer();
            return;
        }
        const Ostra::Vector3 point = GetStraightToCursorClickPoint();
        if (point == Ostra::Vector3::zero()) return;
        const float distance = PlanarDistance(point);
        if (distance > threshold) {
            // AlwaysRun and AlwaysWalk settle the matter first. Otherwise distance decides: with a
            // run threshold of 3, a tap 4 away runs and one 2 away walks.
            const bool run = player->runningLocked == PlayerMoveLock::AlwaysRun ||
                             (player->runningLocked != PlayerMoveLock::AlwaysWalk &&
                              distance > settings->dragRunThreshold);
            // A one-point route goes straight to the tap without consulting the navigation
            // manager.
            PointMovePlayer({point}, run);
        } else if (player->charState == CharState::Move) {
            player->StartDecelerating();
        }
        return;
    }

    // A hold needs a drag on the player and a drained hold timer. If single taps are in use, the
    // input must accept clicks as well.
    const bool holding = input->GetDragState() == DragState::Player && moveStraightToCursorHoldTime <= 0.0f &&
                         (!settings->singleTapStraight || input->CanClick());
    if (!holding) {
        if (player->charState != CharState::Move && !player->IsPathfinding()) {
            // The player has come to rest, so the next movement starts with a clean flag.
            movingFromHold = false;
        } else if (movingFromHold && moveStraightToCursorHoldTime > 0.0f) {
            if (player->charState == CharState::Move) player->StartDecelerating();
            player->EndPath();
        }
        return;
    }

    const Ostra::Vector3 point = GetStraightToCursorClickPoint();
    const float distance = PlanarDistance(point);
    // Nothing lies under or around the pointer. The route is dropped even when the player is not
    // in the Move state, so it cannot set off again later.
    if (point == Ostra::Vector3::zero()) {
        if (player->charState == CharState::Move) {
            player->StartDecelerating();
            movingFromHold = false;
        }
        player->EndPath();
    } else if (distance <= threshold) {
        if (player->charState == CharState::Move) {
            player->StartDecelerating();
            movingFromHold = false;
        }
    } else {
        // A run started by a double click is kept while the button stays down, whatever the
        // distance. In other cases distance decides, and the two lines after this let the running
        // lock override both.
        bool run = settings->singleTapStraight &&
                           settings->doubleClickMovement == DoubleClickMovement::MakesPlayerRun &&
                           settings->singleTapStraightPathfind && player->isRunning
                       ? true
                       : distance > settings->dragRunThreshold;
        if (player->runningLocked == PlayerMoveLock::AlwaysWalk) run = false;
        if (player->runningLocked == PlayerMoveLock::AlwaysRun) run = true;
        // With no update interval the player is steered at the pointer afresh each frame, without
        // a route and so without avoiding obstacles.
        if (settings->pathfindUpdateFrequency <= 0.0f) {
            player->isRunning = run;
            player->charState = CharState::Move;
            player->SetLookDirection(LookTowards(player->transform().position(), point), false);
            player->SetMoveDirectionAsForward();
            movingFromHold = true;
        } else if (moveStraightToCursorUpdateTime <= 0.0f &&
                   !(movingFromHold && player->IsPathfinding() &&
                     Ostra::Vector3::Distance(player->GetTargetPosition(true), point) <= threshold)) {
            PointMovePlayer(RouteTo(*player, point), run);
            movingFromHold = true;
            moveStraightToCursorUpdateTime = settings->pathfindUpdateFrequency;
        }
    }
    // A route and direct steering must not both drive the player. The route survives this point
    // just when routes are being updated and the button is held down.
    if (player->GetPath() != nullptr &&
        !(settings->pathfindUpdateFrequency > 0.0f && state == MouseState::HeldDown)) {
        player->EndPath();
        movingFromHold = false;
    }
}

// Direct control

void PlayerMovement::DirectControlPlayer(bool isFirstPerson, Ostra::Vector2 moveKeys) {
    // Steers by keys in one of two ways. Tank controls turn with x and move with y; otherwise both
    // keys form one direction relative to the camera. In first person that direction moves the
    // player without turning it, while in other views the player faces it and walks forward.
    Player* player = KickStarter::player();
    const auto settings = KickStarter::settingsManager();
    const PlayerInput* input = KickStarter::playerInput();
    if (player == nullptr || !settings || input == nullptr) return;
    // Clears the time until the next route search, so that an old route is not worked out again
    // while the keys are in charge.
    player->CancelPathfindRecalculations();
    const bool running = input->playerIsControlledRunning;

    if (settings->directMovementType == DirectMovementType::TankControls) {
        // Here the keys act as switches with a dead zone: x = -0.2 does nothing and x = -0.4 turns
        // at full strength. In the branches below the strength follows the key, so -0.2 turns left
        // at 0.2. First person takes that second way whatever the setting.
        if (!settings->magnitudeAffectsDirect && !isFirstPerson) {
            if (moveKeys.x < -0.3f)
                player->TankTurnLeft();
            else if (moveKeys.x > 0.3f)
                player->TankTurnRight();
            else
                player->StopTankTurning();
        } else if (moveKeys.x < 0.0f) {
            player->TankTurnLeft(-moveKeys.x);
        } else if (moveKeys.x > 0.0f) {
            player->TankTurnRight(moveKeys.x);
        } else {
            player->StopTankTurning();
        }
        if (moveKeys.y > 0.0f) {
            player->isRunning = running;
            player->charState = CharState::Move;
            player->SetMoveDirectionAsForward();
        } else if (moveKeys.y < 0.0f) {
            player->isRunning = running;
            player->charState = CharState::Move;
            player->SetMoveDirectionAsBackward();
        } else if (player->charState == CharState::Move) {
            player->charState = CharState::Decelerate;
            // A reversing player must slow down backwards. Setting it to forward here would flip
            // its motion during the last steps.
            if (player->IsReversing())
                player->SetMoveDirectionAsBackward();
            else
                player->SetMoveDirectionAsForward();
        }
        return;
    }

    if (moveKeys.sqrMagnitude() <= 0.0f) {
        // Without keys, a walk to a hotspot or along a found route goes on, as it was not started
        // by the keys.
        if (player->charState == CharState::Move && !player->IsMovingToHotspot() &&
            !player->IsPathfinding()) {
            if (settings->stopTurningWhenReleaseInput && !isFirstPerson) {
                // Looking where the player already faces cancels the rest of an unfinished turn.
                player->SetLookDirection(player->TransformForward(), false);
                player->SetMoveDirectionAsForward();
            }
            player->charState = CharState::Decelerate;
        }
        return;
    }
    // Two keys of a diagonal are rarely released in the same frame. Going from (1, 1) to (0, 1)
    // skips steering for one frame: if the next frame is (0, 0) the player stops still facing
    // diagonally, and if it is (0, 1) again it turns then.
    const bool dropped = (moveKeys.x == 0.0f && lastFrameMoveKeys.x != 0.0f) ||
                         (moveKeys.y == 0.0f && lastFrameMoveKeys.y != 0.0f);
    lastFrameMoveKeys = moveKeys;
    if (dropped) return;

    Ostra::Vector3 right, forward;
    SteeringAxes(right, forward);
    Ostra::Vector3 direction = right * moveKeys.x + forward * moveKeys.y;
    const Ostra::Transform* camera = KickStarter::CameraMainTransform();
    if (SceneSettings::GetCameraPerspective() == CameraPerspective::ThreeD &&
        settings->directMovementPerspective && !isFirstPerson && camera != nullptr) {
        // Uses the line from the camera to the player instead of the camera's own view, so that up
        // moves directly away from the camera even near the screen's edge. For a line of (0, 0, 1)
        // and up (0, 1, 0) the cross product is (-1, 0, 0), so subtracting it makes a positive x
        // key move right.
        const Ostra::Vector3 toPlayer = (player->transform().position() - camera->position()).normalized();
        direction = toPlayer * moveKeys.y - Ostra::Vector3::Cross(toPlayer, camera->up()) * moveKeys.x;
    }
    player->isRunning = running;
    player->charState = CharState::Move;
    // While the camera is snapping, its axes may jump. The player keeps moving in the direction it
    // had instead of swerving with them.
    if (input->cameraLockSnap) return;
    if (isFirstPerson) {
        player->SetMoveDirection(direction, settings->firstPersonMovementSmoothing);
    } else {
        player->SetLookDirection(direction, settings->directTurnsInstantly);
        player->SetMoveDirectionAsForward();
    }
}

// Compares the keys with the direction of the next node on the locked route. The keys choose
// between advancing and turning back; they never steer the player off the route.
void PlayerMovement::DirectControlPlayerPath(Ostra::Vector2 moveKeys) {
    Player* player = KickStarter::player();
    const PlayerInput* input = KickStarter::playerInput();
    if (player == nullptr || input == nullptr) return;
    if (moveKeys.sqrMagnitude() < 1e-10f) {
        if (player->charState == CharState::Move) player->StartDecelerating();
        return;
    }
    Ostra::Vector3 right, forward;
    SteeringAxes(right, forward);
    Ostra::Vector3 direction = right * moveKeys.x + forward * moveKeys.y;
    Ostra::Vector3 toNode = player->GetTargetPosition() - player->transform().position();
    if (SceneSettings::IsOstra2D()) {
        // In 2D the up key points along the camera's forward axis, which is z, while the route
        // lies in x and y. Swapping turns (0, 0, 1) into (0, 1, 0), ready to compare with the
        // node.
        direction = Ostra::Vector3(direction.x, direction.z, direction.y);
        toNode.z = 0.0f;
    }
    // For a full key press the product is the cosine of the angle, so 0.5 means within 60 degrees
    // of the route. Keys pushed more or less sideways fall between the two limits and change
    // nothing.
    const float along = Ostra::Vector3::Dot(toNode.normalized(), direction);
    if (along > 0.5f) {
        player->isRunning = input->playerIsControlledRunning;
        player->charState = CharState::Move;
    } else if (along < -0.5f) {
        player->ReverseDirectPathDirection();
    }
}

// Drag control

void PlayerMovement::DragPlayer(bool doRotation, Ostra::Vector2 moveKeys) {
    // A null player means that StartDragMove has already dealt with the frame, slowing the player
    // where needed.
    Player* player = StartDragMove();
    if (player == nullptr) return;
    // With rotation the player turns towards the drag and walks forward. Without it the facing is
    // left to FirstPersonControlPlayer, and the drag picks between forward and backward.
    if (doRotation) {
        Ostra::Vector3 right, forward;
        SteeringAxes(right, forward);
        player->SetLookDirection(right * moveKeys.x + forward * moveKeys.y, false);
        player->SetMoveDirectionAsForward();
    } else if (moveKeys.y >= 0.0f) {
        player->SetMoveDirectionAsBackward();
    } else {
        player->SetMoveDirectionAsForward();
    }
}

// Moves the player along the drag without turning it, so it can sidestep. The camera's axes are
// used even in a top-down scene, unlike in DragPlayer; the world's serve only when there is no
// camera.
void PlayerMovement::DragPlayerTouch(Ostra::Vector2 moveKeys) {
    Player* player = StartDragMove();
    if (player == nullptr) return;
    const Ostra::Transform* camera = KickStarter::CameraMainTransform();
    const Ostra::Vector3 right = camera != nullptr ? camera->right() : Ostra::Vector3::right();
    const Ostra::Vector3 forward = camera != nullptr ? camera->forward() : Ostra::Vector3::forward();
    player->SetMoveDirection(right * moveKeys.x + forward * moveKeys.y, false);
}

// Turns nothing itself. The callers run FirstPersonControlPlayer first for the view, and this
// clears the selected hotspot on a click made away from menus and hotspots.
void PlayerMovement::DragPlayerLook() {
    Player* player = KickStarter::player();
    const PlayerInput* input = KickStarter::playerInput();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    const PlayerMenus* menus = KickStarter::playerMenus();
    if (player == nullptr || input == nullptr || interaction == nullptr || player->AllDirectionsLocked())
        return;
    const MouseState state = input->GetMouseState(true);
    if (state == MouseState::Normal ||
        (menus != nullptr && (menus->IsMouseOverMenu() || menus->IsInteractionMenuOn())))
        return;
    if (interaction->IsMouseOverHotspot()) return;
    if (state == MouseState::SingleClick) interaction->DeselectHotspot(false);
}

// Splits the aim between two owners: the sideways part turns the whole player, while the vertical
// part tilts its first-person camera alone. The player's movement directions thus stay level while
// it looks up or down.
void PlayerMovement::FirstPersonControlPlayer() {
    Player* player = KickStarter::player();
    const PlayerInput* input = KickStarter::playerInput();
    const auto settings = KickStarter::settingsManager();
    if (player == nullptr || input == nullptr || !settings) return;
    // A long frame must not spin the view round in one jump.
    const Ostra::Vector2 aim = Ostra::Vector2::ClampMagnitude(
        input->GetFreeAim(), settings->dragWalkThreshold * 30.0f * Ostra::Time::deltaTime());
    FirstPersonCamera* camera = player->FirstPersonCameraComponent();
    // A player without a first-person camera can still turn, at a fixed sensitivity of 15.
    const float turnSensitivity = camera != nullptr ? camera->sensitivity.x : 15.0f;
    // The turn is added to the current heading in degrees: from 90, an aim of 2 at sensitivity 15
    // gives 120.
    const float heading = player->TransformRotation().eulerAngles().y + aim.x * turnSensitivity;
    if (camera != nullptr) camera->IncreasePitch(-aim.y);
    player->SetRotation(heading);
    // The rotation is set directly, so the turning value is supplied by hand: an aim of 2 stores 4
    // and flags it as forced.
    player->ForceTurnFloat(2.0f * aim.x);
}

} // namespace Kel
