/*
 * Gives grabbable objects their common behaviour: when one may be grabbed, what holding it
 * changes, and how it sounds and collides. Two states decide whether an object is interactive: its
 * layer, which TurnOn and TurnOff change and a camera limit can override, and isOn, which keeps
 * the manual choice. Awake builds the grab point and the sound components that later methods read.
 * Grab moves that point to where the object was taken, and the release tests and the icon then
 * work from it. The zoom methods depend on distanceToCamera, so it must be up to date before they
 * run.
 */
#include "cameras/DragBase.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "characters/Player.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/CursorManager.h"
#include "interaction/PlayerInput.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/LayerMask.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include "speech/Sound.h"

#include <algorithm>

namespace Kel {

namespace {

// How long the move sound takes to fade out once the object slows down.
constexpr float moveSoundFadeTime = 0.2f;

// Returns the object's sound component and adds whatever is lacking. The audio source is dealt
// with first, so an object that already has a Sound but no source gets one too. Clearing
// playOnAwake keeps a source added here from starting by itself.
Sound* AddSound(Ostra::SceneObject& object) {
    if (object.GetComponent<Ostra::AudioSource>() == nullptr)
        object.AddComponent<Ostra::AudioSource>()->playOnAwake = false;
    if (Sound* sound = object.GetComponent<Sound>()) return sound;
    return object.AddComponent<Sound>();
}

// Triggers are left out, so the ignores that LimitCollisions sets for the object's own parts do
// not touch them.
std::vector<Ostra::Collider*> SolidColliders(const std::vector<Ostra::Collider*>& colliders) {
    std::vector<Ostra::Collider*> solid;
    std::copy_if(colliders.begin(), colliders.end(), std::back_inserter(solid),
                 [](const Ostra::Collider* c) { return !c->isTrigger(); });
    return solid;
}

} // namespace

// Creation and registration

void DragBase::Awake() {
    Moveable::Awake();

    // The grab point is a child of the object, so once Grab has placed it, it follows later moves
    // and turns without further updates.
    Ostra::SceneObject* point = Ostra::SceneObject::Create(name() + " (Grab point)");
    point->transform().SetParent(&transform(), false);
    grabPoint = &point->transform();

    // The move sound gets a child object of its own because PlayMoveSound changes the clip and
    // pitch of its source, and on a shared source that would alter the collide sound too. Without
    // a clip moveSound stays empty, and PlayMoveSound then returns early.
    if (moveSoundClip) {
        Ostra::SceneObject* soundObject = Ostra::SceneObject::Create(name() + " (Move sound)");
        soundObject->transform().SetParent(&transform(), false);
        moveSound = AddSound(*soundObject);
    }
    icon = GetMainIcon();
    collideSound = AddSound(sceneObject());
}

void DragBase::OnEnable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Register(this);
    Moveable::OnEnable();
    // This object is given as the owner, which is the key OnDisable removes the handler by. The
    // handler captures this, so it must not outlive the object.
    EventManager::OnSwitchCamera.Add([this](_Camera* oldCamera, _Camera* newCamera,
                                            float time) { OnSwitchCamera(oldCamera, newCamera, time); },
                                     this);
}

void DragBase::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Unregister(this);
    Moveable::OnDisable();
    EventManager::OnSwitchCamera.RemoveOwner(this);
}

// Registers once more, because OnEnable passes over registration when there is no state handler at
// that moment.
void DragBase::Start() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Register(this);
}

// Gives a copy, so the object holds no pointer into the cursor manager. The result is empty
// without a cursor manager, for a negative iconID (the default is -1) and for an id that is not
// found.
std::optional<CursorIconBase> DragBase::GetMainIcon() const {
    const auto cursors = KickStarter::cursorManager();
    if (!cursors || iconID < 0) return std::nullopt;
    const CursorIcon* found = cursors->GetCursorIconFromID(iconID);
    if (found == nullptr) return std::nullopt;
    CursorIconBase copy;
    copy.Copy(*found);
    return copy;
}

// On and off

bool DragBase::IsOnDeactivatedLayer(const Ostra::SceneObject& object) {
    const auto settings = KickStarter::settingsManager();
    return settings && object.layer() == Ostra::LayerMask::NameToLayer(settings->deactivatedLayer);
}

// manualSet tells a deliberate switch from one caused by the camera. Only the deliberate one
// changes isOn, so a camera change cannot undo an earlier manual TurnOff.
void DragBase::TurnOn(bool manualSet) {
    if (const auto settings = KickStarter::settingsManager()) {
        const int layer = Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
        // A negative index means the name is not a known layer; the object then stays on the layer
        // it has.
        if (layer >= 0) sceneObject().SetLayer(layer);
    }
    if (!manualSet) return;
    isOn = true;
    // isOn has to be set before this call, which reads it. If another camera is active, the object
    // goes straight back to the deactivated layer with isOn still true, and a later switch to its
    // own camera brings it back.
    if (MainCamera* camera = KickStarter::mainCamera()) LimitToActiveCamera(camera->attachedCamera());
}

void DragBase::TurnOff(bool manualSet) {
    if (const auto settings = KickStarter::settingsManager()) {
        const int layer = Ostra::LayerMask::NameToLayer(settings->deactivatedLayer);
        if (layer >= 0) sceneObject().SetLayer(layer);
    }
    if (manualSet) isOn = false;
}

void DragBase::LimitToActiveCamera(_Camera* _camera) {
    if (!limitToCamera || _camera == nullptr) return;
    // The layer follows the camera; isOn keeps the scripted state.
    if (_camera == limitToCamera.Get() && isOn)
        TurnOn(false);
    else
        TurnOff(false);
}

void DragBase::OnSwitchCamera(_Camera*, _Camera* newCamera, float) {
    if (limitToCamera) LimitToActiveCamera(newCamera);
}

// The layer counts as off only together with a false isOn. An object that only its camera limit
// has moved to the deactivated layer therefore gives true for IsOn(false), and false for
// IsOn(true) while another camera is attached. Without a main camera the limit is not applied.
bool DragBase::IsOn(bool accountForCamera) const {
    if (!IsAlive()) return false;
    if (IsOnDeactivatedLayer(sceneObject()) && !isOn) return false;
    if (accountForCamera && limitToCamera) {
        if (MainCamera* camera = KickStarter::mainCamera())
            return camera->attachedCamera() == limitToCamera.Get();
    }
    return true;
}

bool DragBase::PlayerIsWithinBoundary() const {
    // Draggables have no interactive boundaries yet: every player is within reach.
    return true;
}

void DragBase::PlaceOnLayer(int layerNumber) {
    sceneObject().SetLayer(layerNumber);
    // Only direct children follow; the loop does not go down to grandchildren.
    if (!childrenShareLayer) return;
    for (int i = 0; i < transform().childCount(); ++i)
        transform().GetChild(i)->sceneObject().SetLayer(layerNumber);
}

// Release tests

Ostra::Vector3 DragBase::GetGrabPosition() const {
    return grabPoint ? grabPoint->position() : transform().position();
}

bool DragBase::IsOnScreen() const {
    if (offScreenRelease == OffScreenRelease::DoNotRelease) return true;
    Ostra::Camera* camera = KickStarter::CameraMain();
    // Without a camera the test cannot be made, and the object counts as on screen, so this is no
    // ground for releasing it.
    if (camera == nullptr) return true;
    const Ostra::Vector3 point =
        offScreenRelease == OffScreenRelease::GrabPoint ? GetGrabPosition() : transform().position();
    const Ostra::Vector3 screen = camera->WorldToScreenPoint(point);
    MainCamera* mainCamera = KickStarter::mainCamera();
    const Ostra::Rect area = mainCamera != nullptr
                                 ? mainCamera->GetPlayableScreenArea(false, false)
                                 : Ostra::Rect(0.0f, 0.0f, static_cast<float>(KelScreen::width()),
                                               static_cast<float>(KelScreen::height()));
    return area.Contains(Ostra::Vector2(screen.x, screen.y));
}

// Measures from the grab point and excludes the limit itself: with maxDistance 5, a distance of
// 4.9 passes and 5 does not. A missing camera passes.
bool DragBase::IsCloseToCamera(float maxDistance) const {
    const Ostra::Transform* camera = KickStarter::CameraMainTransform();
    if (camera == nullptr) return true;
    return Ostra::Vector3::Distance(GetGrabPosition(), camera->position()) < maxDistance;
}

// Grab and let go

void DragBase::Grab(Ostra::Vector3 grabPosition) {
    // The flag, the point and the drag values are all set before the event goes out, so its
    // listeners see the object as held.
    isHeld = true;
    if (grabPoint) grabPoint->SetPosition(grabPosition);
    if (Ostra::Rigidbody* body = _rigidbody.Get()) {
        // Both values must be read before the lines below replace them with 20, or the body's own
        // settings would be lost.
        originalDrag = body->drag();
        originalAngularDrag = body->angularDrag();
        body->SetDrag(20.0f);
        body->SetAngularDrag(20.0f);
    }
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnGrabMoveable(this);
}

void DragBase::LetGo(bool) {
    // Cleared before the event, so a listener that asks IsHeld gets false.
    isHeld = false;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnDropMoveable(this);
}

// Empty because the base has no reaction to a drag force; a kind of object that moves under one
// overrides it.
void DragBase::ApplyDragForce(Ostra::Vector3, Ostra::Vector3, float) {}

// Sounds

void DragBase::PlayMoveSound(float speed) {
    Sound* sound = moveSound.Get();
    Ostra::AudioSource* source = sound != nullptr ? sound->GetComponent<Ostra::AudioSource>() : nullptr;
    if (source == nullptr) return;
    const float dt = Ostra::Time::deltaTime();
    // The pitch drifts towards the speed-based target, capped at 1, instead of jumping. With pitch
    // 1, factor 1, speed 0.4 and a 0.02 s frame it moves 0.06 of the way, to 0.964. A factor of 0
    // leaves the pitch alone.
    if (slidePitchFactor > 0.0f)
        source->pitch =
            Ostra::Mathf::Lerp(source->pitch, std::min(1.0f, slidePitchFactor * speed), dt * 3.0f);

    // The IsFading test keeps a slow object from restarting the fade on each call. If the object
    // speeds up during a fade, the sound starts again only once the source has stopped.
    if (speed > slideSoundThreshold && !source->isPlaying()) {
        source->SetClip(moveSoundClip);
        sound->Play(true);
    } else if (speed <= slideSoundThreshold && source->isPlaying() && !sound->IsFading()) {
        sound->FadeOut(moveSoundFadeTime);
    }
}

bool DragBase::IsPlayerCollision(const Ostra::Collision& collision) {
    Player* player = KickStarter::player();
    const Ostra::Transform* other = collision.transform();
    return player != nullptr && other != nullptr && other->IsChildOf(player->transform());
}

void DragBase::OnCollisionEnter(const Ostra::Collision& collision) {
    BaseOnCollisionEnter(collision);
}

void DragBase::BaseOnCollisionEnter(const Ostra::Collision& collision) {
    // Player contacts are skipped here and in OnCollisionExit alike. Both must use the same test,
    // or numCollisions would drift away from the real number of contacts.
    if (IsPlayerCollision(collision)) return;
    ++numCollisions;
    // The contact is already counted, so a missing sound or clip only makes it silent. At time
    // zero nothing is played, which keeps objects that begin in contact quiet.
    if (!collideSound || !collideSoundClip || Ostra::Time::time() <= 0.0f) return;
    if (auto* source = collideSound->GetComponent<Ostra::AudioSource>())
        source->PlayOneShot(collideSoundClip);
}

void DragBase::OnCollisionExit(const Ostra::Collision& collision) {
    if (!IsPlayerCollision(collision)) --numCollisions;
}

// Zoom

void DragBase::UpdateZoom() {
    PlayerInput* input = KickStarter::playerInput();
    const Ostra::Transform* camera = KickStarter::CameraMainTransform();
    if (input == nullptr || camera == nullptr) return;
    const float z = input->InputGetAxis("ZoomMoveable");
    // The direction points away from the camera, so positive input pushes the object off and
    // negative input draws it closer.
    Ostra::Vector3 direction = (transform().position() - camera->position()).normalized();
    // Within one unit of a limit the push shrinks with the distance left. With minZoom 1 and a
    // distance of 1.4, the inward push has 0.4 of its strength.
    if (z < 0.0f && distanceToCamera - minZoom < 1.0f) direction *= distanceToCamera - minZoom;
    if (z > 0.0f && maxZoom - distanceToCamera < 1.0f) direction *= maxZoom - distanceToCamera;
    // Only movement further past a limit is refused: beyond maxZoom, negative input can still
    // bring the object back.
    const bool allowed =
        (z >= 0.0f || distanceToCamera >= minZoom) && (z <= 0.0f || distanceToCamera <= maxZoom);
    const Ostra::Vector3 push = direction * (z * zoomSpeed);
    Ostra::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr) {
        if (allowed) transform().SetPosition(transform().position() + push * Ostra::Time::deltaTime());
    } else if (allowed) {
        body->AddForce(push);
    } else {
        body->AddForce(-push);
        body->SetVelocity(Ostra::Vector3::zero());
    }
}

void DragBase::LimitZoom() {
    const Ostra::Transform* camera = KickStarter::CameraMainTransform();
    // No distance has been measured yet to scale by.
    if (camera == nullptr || distanceToCamera <= 0.0f) return;
    float limit = 0.0f;
    if (distanceToCamera < minZoom)
        limit = minZoom;
    else if (distanceToCamera > maxZoom)
        limit = maxZoom;
    else
        return;
    // Scales the offset from the camera to the limit and keeps its direction. At distance 4 with
    // maxZoom 3, the offset is divided by 4/3 and becomes 3 long, provided distanceToCamera
    // matches the present position.
    const Ostra::Vector3 cameraPosition = camera->position();
    transform().SetPosition(cameraPosition +
                            (transform().position() - cameraPosition) / (distanceToCamera / limit));
}

// Collisions

void DragBase::LimitCollisions() {
    // Gathers three groups and then makes each solid part ignore them: its own other parts, the
    // player's colliders and those of other moveables. The last two depend on their flags. Nothing
    // here lifts an ignore, so clearing a flag and calling this again does not restore contacts.
    const std::vector<Ostra::Collider*> own = SolidColliders(GetComponentsInChildren<Ostra::Collider>(true));
    Player* player = KickStarter::player();
    std::vector<Ostra::Collider*> playerColliders;
    if (ignorePlayerCollider && player != nullptr)
        playerColliders = player->GetComponentsInChildren<Ostra::Collider>(true);
    std::vector<Ostra::Collider*> moveableColliders;
    if (ignoreMoveableRigidbodies) {
        for (Ostra::Collider* other : Ostra::FindObjectsOfType<Ostra::Collider>(true)) {
            Ostra::SceneObject& object = other->sceneObject();
            // Skips the object's own parts, which the first group covers, and colliders whose own
            // scene object lacks a Rigidbody or a Moveable.
            if (other->transform().IsChildOf(transform()) ||
                object.GetComponent<Ostra::Rigidbody>() == nullptr ||
                object.GetComponent<Moveable>() == nullptr)
                continue;
            moveableColliders.push_back(other);
        }
    }
    for (Ostra::Collider* c : own) {
        for (Ostra::Collider* other : own)
            if (other != c) Ostra::Physics::IgnoreCollision(c, other);
        for (Ostra::Collider* other : playerColliders)
            Ostra::Physics::IgnoreCollision(c, other);
        for (Ostra::Collider* other : moveableColliders)
            Ostra::Physics::IgnoreCollision(c, other);
    }
}

// Lists

void DragBase::RunDragList(ActionListSource source, Interaction* list, ActionListAsset* asset,
                           int parameterID, bool onlyWhenIdle) {
    if (IsOnDeactivatedLayer(sceneObject())) return;
    // Filters out a parameter of another type, which then keeps its value while the list still
    // runs.
    const auto sceneObjectParameter = [](ActionParameter* parameter) {
        return parameter != nullptr && parameter->parameterType == ParameterType::SceneObject ? parameter
                                                                                              : nullptr;
    };

    if (source == ActionListSource::AssetFile) {
        if (asset == nullptr) return;
        const ActionListAssetManager* running = KickStarter::actionListAssetManager();
        if (onlyWhenIdle && running != nullptr && running->IsListRunning(asset)) return;
        if (ActionParameter* parameter =
                parameterID >= 0 ? sceneObjectParameter(asset->GetParameter(parameterID)) : nullptr) {
            // The asset's parameter gets the constant ID along with the object. Without that
            // component the object alone is passed, with a warning, and the list still runs.
            if (const ConstantID* constantID = GetComponent<ConstantID>()) {
                parameter->SetValue(&sceneObject(), constantID->constantID);
            } else {
                parameter->SetValue(&sceneObject());
                KelDebug::LogWarning("Cannot set the value of parameter " + std::to_string(parameterID) +
                                         " ('" + parameter->label + "') as " + name() +
                                         " has no Constant ID component.",
                                     this);
            }
        }
        asset->Interact();
        return;
    }

    if (list == nullptr || (onlyWhenIdle && ActionListManager::IsListRunning(list))) return;
    // The parameter has to be set before Interact starts the list that uses it.
    if (ActionParameter* parameter =
            parameterID >= 0 ? sceneObjectParameter(list->GetParameter(parameterID)) : nullptr)
        parameter->SetValue(&sceneObject());
    list->Interact();
}

// Grab icon

void DragBase::DrawGrabIcon() {
    // Also makes sure that icon holds a value, which DrawIconAt uses without testing.
    if (isHeld && showIcon && icon) DrawIconAt(GetGrabPosition());
}

void DragBase::DrawIconAt(Ostra::Vector3 worldPosition) {
    Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr || camera->WorldToScreenPoint(transform().position()).z <= 0.0f) return;
    const Ostra::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    icon->Draw(Ostra::Vector2(screen.x, screen.y), true);
}

} // namespace Kel
