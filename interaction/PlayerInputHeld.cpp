/*
 * Keeps one record for each object the player holds and moves those objects with the pointer.
 * UpdateDrag turns pointer movement into a speed, then either tries a grab by casting a ray from
 * the cursor or asks the held records to release. _FixedUpdate passes that speed and the camera's
 * movement to the records in the physics step. The list changes as objects are grabbed and
 * dropped, so loops that call into held objects walk a copy of it.
 */
#include "interaction/PlayerInput.h"

#include "actionlists/ActionList.h"
#include "cameras/DragBase.h"
#include "core/KickStarter.h"
#include "interaction/Button.h"
#include "interaction/Hotspot.h"
#include "menus/PlayerMenus.h"
#include "platform/Camera.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include <algorithm>

namespace Kel {

// Held draggables

void PlayerInput::OnGrabMoveable(DragBase* dragBase) {
    // Refusing duplicates keeps at most one record per object, which is why a drop can erase just
    // the first match.
    if (dragBase == nullptr || IsDragObjectHeld(dragBase)) return;
    heldObjectDatas.push_back(std::make_shared<HeldObjectData>(dragBase));
}

void PlayerInput::OnDropMoveable(DragBase* dragBase) {
    const auto it = std::find_if(heldObjectDatas.begin(), heldObjectDatas.end(),
                                 [dragBase](const auto& data) { return data->DragObject() == dragBase; });
    if (it != heldObjectDatas.end()) heldObjectDatas.erase(it);
}

void PlayerInput::LetGo() {
    // Each let-go removes its own record.
    for (const auto& data : std::vector(heldObjectDatas))
        if (DragBase* dragBase = data->DragObject()) dragBase->LetGo(false);
    // A record whose object is already gone gets no LetGo call above, so it is cleared here.
    DropDestroyedHeldObjects();
}

void PlayerInput::DropDestroyedHeldObjects() {
    std::erase_if(heldObjectDatas, [](const auto& data) { return data->DragObject() == nullptr; });
}

bool PlayerInput::IsDragObjectHeld(const DragBase* dragBase) const {
    return GetHeldObjectData(dragBase) != nullptr;
}

// The pointer belongs to the list, so use it only while the object is held. The null check keeps a
// null argument from matching a record whose object is gone.
HeldObjectData* PlayerInput::GetHeldObjectData(const DragBase* dragBase) const {
    if (dragBase == nullptr) return nullptr;
    for (const auto& data : heldObjectDatas)
        if (data->DragObject() == dragBase) return data.get();
    return nullptr;
}

std::vector<HeldObjectData*> PlayerInput::GetHeldObjectData() const {
    std::vector<HeldObjectData*> all;
    for (const auto& data : heldObjectDatas)
        all.push_back(data.get());
    return all;
}

Ostra::Vector3 PlayerInput::GetDragForce(const DragBase* dragBase) const {
    const HeldObjectData* data = GetHeldObjectData(dragBase);
    return data != nullptr ? data->dragForce : Ostra::Vector3::zero();
}

// The first record with a live object decides for the whole list: a reduction factor of 0.3 gives
// 0.7, and an empty list gives 1, full speed.
float PlayerInput::GetDragMovementSlowDown() const {
    for (const auto& data : heldObjectDatas)
        if (const DragBase* dragBase = data->DragObject())
            return 1.0f - dragBase->playerMovementReductionFactor;
    return 1.0f;
}

void PlayerInput::UpdateDrag() {
    // Must come first, or a dead record would make AttemptGrab let go instead of grabbing.
    DropDestroyedHeldObjects();
    if (dragState != DragState::None) {
        // Pixels per second; a stopped clock gives no speed rather than a division by zero.
        const float dt = Ostra::Time::deltaTime();
        // Free aim, when there is any, stands in for cursor movement. An aim of 0.1 counts as 50
        // pixels, which over a 0.02 second frame gives 2500 per second.
        const Ostra::Vector2 moved = freeAim != Ostra::Vector2::zero()
                                         ? freeAim * 500.0f
                                         : unconstrainedMousePosition - lastMousePosition;
        deltaDragMouse = dt > 0.0f ? moved / dt : Ostra::Vector2::zero();
    }
    StateHandler* stateHandler = KickStarter::stateHandler();
    PlayerMenus* menus = KickStarter::playerMenus();
    if (mouseState == MouseState::HeldDown && dragState == DragState::None && stateHandler != nullptr &&
        stateHandler->CanInteractWithDraggables() && (menus == nullptr || !menus->IsMouseOverMenu()) &&
        InGameplay()) {
        AttemptGrab();
        return;
    }
    for (const auto& data : std::vector(heldObjectDatas))
        data->AttemptRelease(!InGameplay());
}

void PlayerInput::AttemptGrab() {
    if (IsDragObjectHeld()) {
        LetGo();
        return;
    }
    // One attempt uses up the permission even if the ray then misses, so a held button does not
    // cast a ray every frame.
    if (!canDragMoveable) return;
    canDragMoveable = false;

    const auto settings = KickStarter::settingsManager();
    Ostra::Camera* camera = KickStarter::CameraMain();
    if (!settings || camera == nullptr) return;
    const int layer = Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
    // An unknown layer name gives -1, which cannot be used as a shift count below.
    if (layer < 0) return;
    Ostra::RaycastHit hit;
    const Ostra::Ray ray = camera->ScreenPointToRay(Ostra::Vector3(mousePosition.x, mousePosition.y, 0.0f));
    if (!Ostra::Physics::Raycast(ray, hit, settings->moveableRaycastLength, 1 << layer)) return;

    // An object whose first use button has something to run keeps the press for that interaction
    // and is not grabbed.
    Ostra::SceneObject& hitObject = hit.collider->sceneObject();
    if (const Hotspot* hotspot = hitObject.GetComponent<Hotspot>();
        hotspot != nullptr && !hotspot->useButtons.empty()) {
        const Button& use = *hotspot->useButtons.front();
        const bool runs =
            hotspot->interactionSource == InteractionSource::InScene     ? static_cast<bool>(use.interaction)
            : hotspot->interactionSource == InteractionSource::AssetFile ? use.assetFile != nullptr
                                                                         : false;
        if (runs) return;
    }
    DragBase* dragBase = hitObject.GetComponent<DragBase>();
    if (dragBase == nullptr || !dragBase->CanGrab()) dragBase = hit.transform()->GetComponent<DragBase>();
    if (dragBase == nullptr || !dragBase->CanGrab()) return;
    dragBase->Grab(hit.point);
    // The next physics step then measures camera movement from the moment of the grab.
    if (const Ostra::Transform* cameraTransform = KickStarter::CameraMainTransform())
        lastCameraPosition = cameraTransform->position();
}

void PlayerInput::_FixedUpdate() {
    const Ostra::Transform* camera = KickStarter::CameraMainTransform();
    if (camera == nullptr) return;
    const Ostra::Vector3 cameraDelta = camera->position() - lastCameraPosition;
    for (const auto& data : std::vector(heldObjectDatas))
        if (!data->ignoreBuiltInDragInput)
            data->Drag(cameraDelta, deltaDragMouse, unconstrainedMousePosition);
    lastCameraPosition = camera->position();
}

} // namespace Kel
