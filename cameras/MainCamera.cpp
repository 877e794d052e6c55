/*
 * Drives the game's one rendering camera by copying or blending the state of whichever game camera
 * is attached, then layering shake, fades, borders and split screens on top. SetGameCamera picks
 * the attached camera, and the late step turns it into currentFrameCameraData and applies that,
 * unless a timeline override has taken over the view. Transitions blend from oldCameraData, which
 * is captured when the new camera is attached. Screen rectangles come from the geometry object and
 * must be computed in the order RecalculateRects uses, since the camera rectangle is read from its
 * results. SaveData and LoadData carry the attached camera, the navigation history, the shake and
 * the split screen through a PlayerData record.
 */
#include "cameras/MainCamera.h"

#include "cameras/BackgroundCamera.h"
#include "cameras/FirstPersonCamera.h"
#include "cameras/GameCamera2D.h"
#include "characters/Player.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/SceneObjectExtensions.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "core/Tags.h"
#include "interaction/PlayerInput.h"
#include "menus/PlayerMenus.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "persistence/Serializer.h"
#include "platform/AudioListener.h"
#include "platform/Color.h"
#include "platform/GUI.h"
#include "platform/GraphicsSettings.h"
#include "platform/LayerMask.h"
#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <limits>

namespace Kel {

namespace {

// Turns the caller's optional pointer into an owned copy, so a transition or shake lasting many
// frames does not depend on the caller keeping its curve alive. Null becomes an empty optional.
std::optional<Ostra::AnimationCurve> Copy(const Ostra::AnimationCurve* curve) {
    if (curve == nullptr) return std::nullopt;
    return *curve;
}

// The reverse of Copy: an empty optional becomes null. The pointer refers into the optional, so it
// is good only until that optional is reset or reassigned.
const Ostra::AnimationCurve* Pointer(const std::optional<Ostra::AnimationCurve>& curve) {
    return curve ? &*curve : nullptr;
}

float ScreenWidth() {
    return static_cast<float>(KelScreen::width());
}

float ScreenHeight() {
    return static_cast<float>(KelScreen::height());
}

} // namespace

// A camera becomes findable when it is attached to an active object, or when its object wakes or
// becomes active again, so the registry's "no camera" answer ends at each of these.
MainCamera::MainCamera() {
    KickStarter::OnMainCameraAdded();
}
MainCamera::~MainCamera() = default;

// Creation and registration

void MainCamera::OnInitGameEngine(bool) {
    // A wrong tag is only reported; set-up continues, because this class does not itself look the
    // camera up by tag here.
    if (!CompareTag(Tags::mainCamera))
        KelDebug::LogWarning(
            "The Kel MainCamera does not have the 'MainCamera' tag.  It may not be recognised as the "
            "same MainCamera by custom scripts or third-party assets.",
            this);
    RecalculateRects();
    // The default fade texture is assigned before the scene changer's transition texture is
    // considered, so that the latter can replace it.
    AssignFadeTexture();
    const auto settings = KickStarter::settingsManager();
    SceneChanger* changer = KickStarter::sceneChanger();
    // With a loading screen in use the transition texture is left with the scene changer.
    // Otherwise it is collected here, and the getter resets it as it hands it over.
    if (changer != nullptr && settings && !settings->useLoadingScreen)
        SetFadeTexture(changer->GetAndResetTransitionTexture());
}

void MainCamera::Awake() {
    KickStarter::OnMainCameraAdded();
}

void MainCamera::Start() {
    RecalculateRects();
}

void MainCamera::OnEnable() {
    KickStarter::OnMainCameraAdded();
    // Both handlers capture this object, so they are registered with it as owner. OnDisable
    // removes them by that owner, which keeps an event from calling into a disabled or destroyed
    // camera.
    EventManager::OnAfterChangeScene.Add([this](LoadingGame loadingGame) { OnAfterChangeScene(loadingGame); },
                                         this);
    EventManager::OnEnterGameState.Add([this](GameState state) { OnEnterGameState(state); }, this);
}

void MainCamera::OnDisable() {
    EventManager::OnAfterChangeScene.RemoveOwner(this);
    EventManager::OnEnterGameState.RemoveOwner(this);
}

void MainCamera::OnDestroy() {
    fader.ForgetCrossfadeImage();
}

// The late step

void MainCamera::_LateUpdate() {
    // The order in this step matters: fades advance first, then the camera state is applied, and
    // shake comes last because it is an offset added to the pose just set.
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->IsInLoadingScene()) return;

    if (overlayFrames > 0) --overlayFrames;

    const Ostra::Rect safeArea = KelScreen::safeArea();
    const float aspectRatio = settings ? settings->AspectRatio() : -1.0f;
    // A change of safe area or aspect ratio moves the menus. On the first pass lastSafeRect still
    // has no width, so the values are only recorded and no menus are recalculated.
    if (safeArea != lastSafeRect || aspectRatio != lastAspectRatio) {
        if (lastSafeRect.width > 0.0f) {
            if (PlayerMenus* menus = KickStarter::playerMenus()) menus->RecalculateAll();
        }
        lastSafeRect = safeArea;
        lastAspectRatio = aspectRatio;
    }

    fader.Update();

    // This type is tested before the general case, which would match it too and send it through
    // the ordinary blending and ApplyCameraData.
    if (auto* shot = dynamic_cast<GameCamera25D*>(attachedCamera())) {
        // A pre-rendered shot is copied as it is: its lens shift belongs to its background.
        transform().SetPosition(shot->transform().position());
        transform().SetRotation(shot->transform().rotation());
        perspectiveOffset = shot->GetPerspectiveOffset();
        // The state is captured from this object after the pose is copied, so a later transition
        // away from the shot starts from the view on screen.
        currentFrameCameraData.emplace(*this);
    } else if (_Camera* attached = attachedCamera()) {
        // In a transition the frame's state is a blend, and otherwise it is a fresh copy of the
        // attached camera, so that camera's own movement shows at once.
        if (mainCameraMode == MainCameraMode::NormalTransition)
            UpdateCameraTransition();
        else
            currentFrameCameraData.emplace(*attached);
        // Under a timeline override the state is still kept up to date but not applied.
        // SetTimelineOverride can then blend from the current gameplay view, and the view returns
        // to it once the override ends.
        if (!timelineOverride && currentFrameCameraData) ApplyCameraData(*currentFrameCameraData);
    }

    // While the game is paused no shake offset is added, although the camera state above has
    // already been applied.
    if (StateHandler* handler = KickStarter::stateHandler(); handler != nullptr && handler->IsPaused())
        return;
    UpdateShake();
}

// Adds a random offset to the pose and then works out the intensity for the next call. Zero means
// no shake and returns at once, while a negative intensity goes through StopShaking, which resets
// it to zero and raises the event.
void MainCamera::UpdateShake() {
    const float i = shakeIntensity;
    if (i <= 0.0f) {
        if (i < 0.0f) StopShaking();
        return;
    }
    // An effect that skips one kind of movement leaves that offset as Shake set it, at zero. With
    // an intensity of 2 the position moves by at most 1 unit, since the sphere has radius 1 and
    // the factor is 0.5.
    if (shakeEffect != CameraShakeEffect::Rotate)
        shakePosition = Ostra::Random::insideUnitSphere() * i * 0.5f;
    if (shakeEffect != CameraShakeEffect::Translate) {
        const float x = Ostra::Random::Range(-i, i);
        const float y = Ostra::Random::Range(-i, i);
        const float z = Ostra::Random::Range(-i, i);
        // The factor keeps the turn small: an intensity of 2 gives between -0.4 and 0.4 degrees on
        // each axis.
        shakeRotation = Ostra::Vector3(x, y, z) * 0.2f;
    }
    // A shake without a duration is over at once.
    const float progress =
        shakeDuration > 0.0f ? KelGame::Interpolate(shakeStartTime, shakeDuration, MoveMethod::Linear) : 1.0f;
    if (progress < 1.0f) {
        // A curve scales the starting intensity, so it is read as a multiplier and not as an
        // absolute value. Without one the fall is linear: a start of 2 at progress 0.25 leaves
        // 1.5.
        const float intensity = shakeCurve ? shakeStartIntensity * shakeCurve->Evaluate(progress)
                                           : Ostra::Mathf::Lerp(shakeStartIntensity, 0.0f, progress);
        // The floor keeps a shake alive until its time is up. A curve that touches zero midway
        // would otherwise trip the early return above and end the shake for good.
        shakeIntensity = std::max(intensity, 0.001f);
    } else {
        shakeIntensity = 0.0f;
    }
    // The offset is added to the current pose. With a camera attached and no timeline override it
    // does not build up, because the late step sets the pose afresh before each call.
    transform().SetPosition(transform().position() + shakePosition);
    transform().SetLocalEulerAngles(transform().localEulerAngles() + shakeRotation);
}

// Applying camera states

void MainCamera::ApplyCameraData(const std::shared_ptr<GameCameraData>& cameraData) {
    // A null state leaves the view as it is.
    if (cameraData) ApplyCameraData(*cameraData);
}

// Writes a complete state to this object and its engine camera. The pose and focal distance are
// set even when no engine camera is found, while the lens settings need one.
void MainCamera::ApplyCameraData(const GameCameraData& cameraData) {
    Ostra::Camera* camera = Camera();
    if (cameraData.is2D) {
        perspectiveOffset = cameraData.perspectiveOffset;
        // Any custom projection from an earlier frame is cleared before the new lens values are
        // set.
        if (camera != nullptr) camera->ResetProjectionMatrix();
    }
    transform().SetPosition(cameraData.position);
    transform().SetRotation(cameraData.rotation);
    focalDistance = cameraData.focalDistance;
    if (camera == nullptr) return;
    camera->SetOrthographic(cameraData.isOrthographic);
    camera->SetFieldOfView(cameraData.fieldOfView);
    camera->SetOrthographicSize(cameraData.orthographicSize);
    // Only a perspective 2D camera needs a shifted vanishing point. The matrix is built after the
    // field of view is set, because the helper is handed the camera itself.
    if (cameraData.is2D && !cameraData.isOrthographic)
        camera->SetProjectionMatrix(KelGame::SetVanishingPoint(camera, perspectiveOffset, false));
    camera->SetUsePhysicalProperties(cameraData.usePhysicalProperties);
    camera->SetSensorSize(cameraData.sensorSize);
    camera->SetLensShift(cameraData.lensShift);
}

void MainCamera::ApplyCameraData(const std::shared_ptr<GameCameraData>& data1,
                                 const std::shared_ptr<GameCameraData>& data2, float camera2Weight,
                                 MoveMethod method, const Ostra::AnimationCurve* timeCurve) {
    // With nothing to blend from, the second state is applied in full and the weight is ignored.
    if (!data1) {
        ApplyCameraData(data2);
        return;
    }
    // The weight is eased before mixing, and the mix is told separately when the method is Curved.
    const float eased = KelGame::Interpolate(camera2Weight, method, timeCurve);
    ApplyCameraData(data1->CreateMix(data2, eased, method == MoveMethod::Curved));
}

// Blends two live cameras, read at the time of the call. If just one is given it is applied whole
// whatever the weight, and if neither is given the view is left alone.
void MainCamera::ApplyCameraData(_Camera* camera1, _Camera* camera2, float camera2Weight, MoveMethod method,
                                 const Ostra::AnimationCurve* timeCurve) {
    if (camera1 == nullptr && camera2 == nullptr) return;
    if (camera1 == nullptr) {
        ApplyCameraData(GameCameraData(*camera2));
        return;
    }
    const GameCameraData data1(*camera1);
    if (camera2 == nullptr) {
        ApplyCameraData(data1);
        return;
    }
    const float eased = KelGame::Interpolate(camera2Weight, method, timeCurve);
    ApplyCameraData(data1.Mix(GameCameraData(*camera2), eased, method == MoveMethod::Curved));
}

void MainCamera::ResetProjection() {
    perspectiveOffset = Ostra::Vector2::zero();
    if (Ostra::Camera* camera = Camera()) camera->ResetProjectionMatrix();
}

// Attaching game cameras

void MainCamera::SetGameCamera(_Camera* newCamera, float transitionTime, MoveMethod method,
                               const Ostra::AnimationCurve* animationCurve, bool retainSpeed,
                               bool snapCamera) {
    // Null is ignored, so this method cannot be used to detach the current camera.
    if (newCamera == nullptr) return;
    _Camera* oldCamera = attachedCamera();
    // The event is raised before anything changes, so listeners that ask for the attached camera
    // still get the old one.
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnSwitchCamera(oldCamera, newCamera, transitionTime);

    // The background set-up is undone only when a pre-rendered shot gives way to another kind of
    // camera. Between two such shots it stays in place.
    if (dynamic_cast<GameCamera25D*>(oldCamera) != nullptr &&
        dynamic_cast<GameCamera25D*>(newCamera) == nullptr)
        RemoveBackground();

    previousAttachedCamera = oldCamera;
    // The last frame's state is preferred to the old camera's own, since during a transition it
    // holds the blend on screen. A new transition then starts from there without a jump.
    if (currentFrameCameraData)
        oldCameraData = currentFrameCameraData;
    else
        oldCameraData.emplace(*this);
    // A transition started during another never keeps following the camera it leaves.
    if (mainCameraMode == MainCameraMode::NormalSnap) retainPreviousSpeed = retainSpeed;
    // A projection left over from a 2D or pre-rendered camera must not carry into the new one.
    if (Ostra::Camera* camera = Camera()) camera->ResetProjectionMatrix();
    // A source camera is recorded only for a timed move between two different cameras, so a snap
    // or a repeat of the same camera reports none.
    transitionFromCamera = transitionTime > 0.0f && newCamera != oldCamera ? oldCamera : nullptr;
    _attachedCamera = newCamera;

    if (StateHandler* handler = KickStarter::stateHandler()) {
        // Outside gameplay the check waits a frame, so a change of game state made right after the
        // switch is seen before deciding whether this camera joins the navigation history.
        if (!handler->IsInGameplay())
            StartRoutine(CheckGameStateNextFrame());
        else
            UpdateLastGameplayCamera();
    }

    Ostra::Camera* newEngineCamera = newCamera->Camera();
    if (newEngineCamera != nullptr) {
        if (Ostra::Camera* camera = Camera()) {
            // The clip planes jump to the new camera's values at the start of a transition. They
            // are not set by ApplyCameraData, so they are not blended.
            camera->SetFarClipPlane(newEngineCamera->farClipPlane());
            camera->SetNearClipPlane(newEngineCamera->nearClipPlane());
        }
    }
    if (auto* shot = dynamic_cast<GameCamera25D*>(newCamera)) shot->SetActiveBackground();
    // A project-wide sort mode overrides what each camera would choose.
    if (Ostra::Camera* camera = Camera();
        camera != nullptr && newEngineCamera != nullptr &&
        Ostra::GraphicsSettings::transparencySortMode() == Ostra::TransparencySortMode::Default)
        camera->SetTransparencySortMode(newCamera->TransparencySorting());

    // With no time to blend, the new camera is first moved to its target if asked, and its state
    // is then applied in this call. The order matters, because SnapToAttached copies the camera's
    // pose as it stands.
    if (transitionTime <= 0.0f) {
        if (snapCamera) newCamera->MoveCameraInstant();
        if (newEngineCamera != nullptr) SnapToAttached();
        return;
    }
    mainCameraMode = MainCameraMode::NormalTransition;
    moveMethod = method;
    // A timed transition cancels a running crossfade. The snap above leaves one running, so a
    // crossfade can cover an instant switch.
    StopCrossfade();
    // The duration is above zero here, which the division in UpdateCameraTransition relies on. The
    // timer counts down from it to zero.
    transitionDuration = transitionTimer = transitionTime;
    timeCurve = method == MoveMethod::CustomCurve ? Copy(animationCurve) : std::nullopt;
}

// Leaves transitionFromCamera set, but GetTransitionFromCamera stops reporting it once the mode is
// NormalSnap.
void MainCamera::EndTransition() {
    transitionDuration = 0.0f;
    transitionTimer = 0.0f;
    mainCameraMode = MainCameraMode::NormalSnap;
}

// Ends any transition and shows the attached camera at once, without waiting for the late step. It
// does nothing when no camera is attached or the attached one has no engine camera.
void MainCamera::SnapToAttached() {
    _Camera* attached = attachedCamera();
    if (attached == nullptr || attached->Camera() == nullptr) return;
    EndTransition();
    transitionFromCamera = nullptr;

    _Camera* previous = previousAttachedCamera.Get();
    // The comparison uses the cameras' own rotations, before the new state is applied, to tell
    // whether directions relative to the view have changed.
    const bool viewTurned =
        previous != nullptr && previous->transform().rotation() != attached->transform().rotation();
    currentFrameCameraData.emplace(*attached);
    ApplyCameraData(*currentFrameCameraData);

    // The remaining steps concern only a player who is being moved during gameplay in a scene that
    // is not 2D, and only when the view has turned.
    if (!viewTurned || SceneSettings::IsOstra2D()) return;
    StateHandler* handler = KickStarter::stateHandler();
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    if (handler == nullptr || !handler->IsInGameplay() || !settings || input == nullptr ||
        KickStarter::player() == nullptr)
        return;
    // Direct movement keeps its direction until the input changes, rather than turning with the view.
    if (settings->movementMethod == MovementMethod::Direct &&
        settings->directMovementType == DirectMovementType::RelativeToCamera)
        input->cameraLockSnap = true;
}

// Starts a timed blend towards the camera already attached. It does not capture a new starting
// state, so the blend leaves from the oldCameraData of the last switch.
void MainCamera::SmoothChange(float duration, MoveMethod method, const Ostra::AnimationCurve* curve) {
    // A transition without a duration would never advance and leave the view frozen.
    if (duration <= 0.0f) {
        SnapToAttached();
        return;
    }
    mainCameraMode = MainCameraMode::NormalTransition;
    moveMethod = method;
    StopCrossfade();
    transitionDuration = transitionTimer = duration;
    timeCurve = method == MoveMethod::CustomCurve ? Copy(curve) : std::nullopt;
}

void MainCamera::ResetMoving() {
    EndTransition();
}

// Null outside a transition, even if a source camera is still stored.
_Camera* MainCamera::GetTransitionFromCamera() const {
    return mainCameraMode == MainCameraMode::NormalTransition ? transitionFromCamera.Get() : nullptr;
}

// Advances the blend by one frame and stores it in currentFrameCameraData, which the late step
// then applies. A camera must be attached, because it is dereferenced below; the late step checks
// this before calling.
void MainCamera::UpdateCameraTransition() {
    if (transitionTimer <= 0.0f) return;
    transitionTimer -= Ostra::Time::deltaTime();
    if (transitionTimer <= 0.0f) {
        // The last blended state is applied once more; the next frame copies the attached camera.
        EndTransition();
        return;
    }
    // When the old camera's speed is to be kept, its state is read again each frame, so the blend
    // leaves from a moving camera and not from a frozen pose. If that camera is gone, the last
    // captured state is used.
    if (retainPreviousSpeed) {
        if (_Camera* previous = previousAttachedCamera.Get()) oldCameraData.emplace(*previous);
    }
    // Without a state to leave, the blend starts from the view as it stands.
    if (!oldCameraData) oldCameraData.emplace(*this);
    // The target is read anew each frame too, so the blend ends on the attached camera even if it
    // moves meanwhile.
    const GameCameraData newData(*attachedCamera());
    // The remaining time becomes progress: with a duration of 2 and 0.5 left, the fraction is 1 -
    // 0.25 = 0.75 before easing.
    const float progress =
        KelGame::Interpolate(1.0f - transitionTimer / transitionDuration, moveMethod, Pointer(timeCurve));
    currentFrameCameraData = oldCameraData->Mix(newData, progress, moveMethod == MoveMethod::Curved);
}

// Keeps a history of two different cameras. Remembering A, then B, then B again leaves B as the
// last and A as the one before, because a repeat must not push A out.
void MainCamera::RememberNavCamera(_Camera* camera) {
    if (camera == nullptr) return;
    if (camera != lastNavCamera.Get()) lastNavCamera2 = lastNavCamera;
    lastNavCamera = camera;
}

void MainCamera::UpdateLastGameplayCamera() {
    RememberNavCamera(attachedCamera());
}

// Looks for the gameplay camera to go back to. If the last one remembered is attached right now,
// the one before it is returned instead: with A then B remembered and B attached, the answer is A.
// Without an earlier one, the last is returned even if attached.
_Camera* MainCamera::GetLastGameplayCamera() {
    if (!lastNavCamera) {
        KelDebug::LogWarning("Could not get the last gameplay camera - was it previously set?");
        return nullptr;
    }
    if (lastNavCamera2 && attachedCamera() == lastNavCamera.Get()) return lastNavCamera2.Get();
    return lastNavCamera.Get();
}

void MainCamera::SetFirstPerson() {
    Player* player = KickStarter::player();
    if (player == nullptr) {
        KelDebug::LogWarning("Cannot set first-person camera because no Player can be found!");
        return;
    }
    // A player without a first-person view, or a view without a camera component, keeps the
    // current camera. The navigation history is still updated below.
    if (Ostra::Transform* view = player->FirstPersonCamera()) {
        if (_Camera* firstPerson = view->GetComponent<_Camera>())
            SetGameCamera(firstPerson, 0.0f, MoveMethod::Linear, nullptr, false, true);
    }
    UpdateLastGameplayCamera();
}

void MainCamera::OnEnterGameState(GameState state) {
    const auto settings = KickStarter::settingsManager();
    const bool conversationGameplay = settings && settings->allowGameplayDuringConversations;
    // Conversations count as gameplay for the navigation history only if the project lets play
    // continue during them.
    if (state == GameState::Normal || (state == GameState::DialogOptions && conversationGameplay))
        UpdateLastGameplayCamera();
    // This comes after the history update, so the camera in use before the switch to first person
    // is remembered first.
    if (settings && settings->movementMethod == MovementMethod::FirstPerson &&
        (state == GameState::Normal ||
         (state == GameState::DialogOptions && settings->useFPCamDuringConversations)))
        SetFirstPerson();
}

Ostra::Routine MainCamera::CheckGameStateNextFrame() {
    co_await Ostra::NextFrame{};
    // The handler is looked up after the wait, because it may have changed or gone during that
    // frame. Calling OnEnterGameState applies the same rules as a real change of state.
    if (StateHandler* handler = KickStarter::stateHandler()) OnEnterGameState(handler->gameState());
}

// Fades and crossfades

void MainCamera::Crossfade(float duration, _Camera* linkedCamera, const Ostra::AnimationCurve* curve) {
    fader.Crossfade(duration, linkedCamera, curve);
}

void MainCamera::StopCrossfade() {
    fader.StopCrossfade();
}

void MainCamera::FadeIn(float duration, bool forceCompleteTransition, CameraFadePauseBehaviour pauseBehaviour,
                        const Ostra::AnimationCurve* curve) {
    fader.FadeIn(duration, forceCompleteTransition, pauseBehaviour, curve);
}

void MainCamera::FadeOut(float duration, bool forceCompleteTransition,
                         CameraFadePauseBehaviour pauseBehaviour, const Ostra::AnimationCurve* curve) {
    fader.FadeOut(duration, forceCompleteTransition, pauseBehaviour, curve);
}

void MainCamera::FadeOut(float duration, const std::shared_ptr<Ostra::Texture>& tempTexture,
                         bool forceCompleteTransition, CameraFadePauseBehaviour pauseBehaviour,
                         const Ostra::AnimationCurve* curve) {
    // A null texture keeps the one in use. A given texture stays set after the fade, as nothing
    // here puts the former one back.
    if (tempTexture) SetFadeTexture(tempTexture);
    FadeOut(duration, forceCompleteTransition, pauseBehaviour, curve);
}

bool MainCamera::isFading() const {
    return fader.isFading();
}

std::shared_ptr<Ostra::Texture> MainCamera::GetFadeTexture() {
    return fader.GetFadeTexture();
}

void MainCamera::SetFadeTexture(const std::shared_ptr<Ostra::Texture>& texture) {
    fader.SetFadeTexture(texture);
}

void MainCamera::SetDefaultFadeTexture(const std::shared_ptr<Ostra::Texture>& texture) {
    fader.SetDefaultFadeTexture(texture);
}

void MainCamera::ReleaseFadeTexture() {
    fader.ReleaseFadeTexture();
}

void MainCamera::AssignFadeTexture() {
    fader.AssignFadeTexture();
}

void MainCamera::DrawCameraFade() {
    fader.Draw();
}

void MainCamera::TakeOverlayScreenshot() {
    fader.TakeOverlayScreenshot();
}

void MainCamera::OnAfterChangeScene(LoadingGame) {
    const auto settings = KickStarter::settingsManager();
    // Asks for the overlay to be held for four frames after the scene change. The late step counts
    // overlayFrames down by one each time it runs outside the loading scene.
    if (settings && settings->blackOutWhenInitialising) ForceOverlayForFrames(4);
}

// Shake

void MainCamera::Shake(float intensity, float duration, CameraShakeEffect effect,
                       const Ostra::AnimationCurve* curve) {
    // A new shake replaces the running one entirely; intensities are not added together.
    shakeCurve = Copy(curve);
    // Clearing both offsets matters when the effect changes, since UpdateShake refreshes only the
    // kinds of movement its effect uses and adds both.
    shakePosition = Ostra::Vector3::zero();
    shakeRotation = Ostra::Vector3::zero();
    shakeEffect = effect;
    shakeDuration = duration;
    shakeStartTime = Ostra::Time::time();
    // The starting value is stored as well, because the falloff is worked out from it each frame
    // and not from the current intensity.
    shakeIntensity = shakeStartIntensity = intensity;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnShakeCamera(intensity, duration);
}

// The event is raised with zeros even if no shake was running.
void MainCamera::StopShaking() {
    shakeIntensity = 0.0f;
    shakePosition = Ostra::Vector3::zero();
    shakeRotation = Ostra::Vector3::zero();
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnShakeCamera(0.0f, 0.0f);
}

// Timeline overrides

void MainCamera::SetTimelineOverride(_Camera* camera1, _Camera* camera2, float camera2Weight, float shake) {
    // Called again for each new weight or pair of cameras while a timeline controls the view. The
    // captured state gives the case with only a second camera something to blend from.
    if (!currentFrameCameraData) currentFrameCameraData.emplace(*this);
    // The cameras are moved to their targets only when the override begins; later calls take them
    // where they are.
    if (!timelineOverride) {
        if (camera1 != nullptr) camera1->MoveCameraInstant();
        if (camera2 != nullptr) camera2->MoveCameraInstant();
        timelineOverride = true;
    }
    if (shake > 0.0f) {
        shakeEffect = CameraShakeEffect::TranslateAndRotate;
        // The timeline's shake value is scaled down, so 1 becomes an intensity of 0.2. It is set
        // afresh on each call, and zero or less switches the shake off.
        shakeIntensity = shake * 0.2f;
    } else {
        shakeIntensity = 0.0f;
    }
    shakeCurve.reset();

    if (camera1 != nullptr) {
        ApplyCameraData(camera1, camera2, camera2Weight, MoveMethod::Linear);
    } else if (camera2 != nullptr) {
        // With only the second camera given, the blend runs between the gameplay view and that
        // camera, which lets a clip ease in or out of gameplay.
        ApplyCameraData(currentFrameCameraData->Mix(
            GameCameraData(*camera2), KelGame::Interpolate(camera2Weight, MoveMethod::Linear, nullptr),
            false));
    } else {
        // With no camera at all the override ends, and an attached camera takes the view back at
        // the next late step.
        shakeIntensity = 0.0f;
        timelineOverride = false;
    }
}

void MainCamera::ReleaseTimelineOverride() {
    shakeIntensity = 0.0f;
    timelineOverride = false;
}

void MainCamera::SetTimelineFadeOverride(const std::shared_ptr<Ostra::Texture>& texture, float weight) {
    fader.SetTimelineFadeOverride(texture, weight);
}

void MainCamera::ReleaseTimelineFadeOverride() {
    fader.ReleaseTimelineFadeOverride();
}

// Backgrounds

void MainCamera::PrepareForBackground() {
    Ostra::Camera* camera = Camera();
    if (camera == nullptr) return;
    // Clearing depth alone keeps the colours already drawn, so an image rendered by an earlier
    // camera stays visible behind the scene.
    camera->SetClearFlags(Ostra::CameraClearFlags::Depth);
    const auto settings = KickStarter::settingsManager();
    if (!settings) return;
    const int layer = Ostra::LayerMask::NameToLayer(settings->backgroundImageLayer);
    // The bit for the background layer is removed so this camera does not draw the image itself:
    // layer 5 clears the bit worth 32. An unknown layer name gives a negative number, which must
    // not be used as a shift.
    if (layer >= 0) camera->SetCullingMask(camera->cullingMask() & ~(1 << layer));
}

void MainCamera::RemoveBackground() {
    Ostra::Camera* camera = Camera();
    if (camera == nullptr) return;
    // The skybox is cleared to again, but the background layer stays out of the culling mask, as
    // it was under PrepareForBackground.
    camera->SetClearFlags(Ostra::CameraClearFlags::Skybox);
    const auto settings = KickStarter::settingsManager();
    if (!settings) return;
    const int layer = Ostra::LayerMask::NameToLayer(settings->backgroundImageLayer);
    if (layer >= 0) camera->SetCullingMask(camera->cullingMask() & ~(1 << layer));
}

// Engine camera access

Ostra::Camera* MainCamera::FindCamera() {
    if (!ownCamera) {
        ownCamera = GetComponent<Ostra::Camera>();
        if (!ownCamera) ownCamera = GetComponentInChildren<Ostra::Camera>(true);
    }
    return ownCamera.Get();
}

Ostra::Camera* MainCamera::Camera() {
    Ostra::Camera* camera = FindCamera();
    if (camera == nullptr) KelDebug::LogError("The MainCamera script requires a Camera component.", this);
    return camera;
}

// The engine camera may sit on a child object, so the listener is looked for there when this
// object has none. The result is cached, and an empty reference triggers a new search.
Ostra::AudioListener* MainCamera::FindAudioListener() {
    if (!_audioListener) {
        _audioListener = GetComponent<Ostra::AudioListener>();
        if (!_audioListener) {
            if (Ostra::Camera* camera = FindCamera())
                _audioListener = camera->GetComponent<Ostra::AudioListener>();
        }
    }
    return _audioListener.Get();
}

Ostra::AudioListener* MainCamera::AudioListener() {
    Ostra::AudioListener* listener = FindAudioListener();
    if (listener == nullptr) KelDebug::LogWarning("No AudioListener found on the MainCamera!");
    return listener;
}

void MainCamera::Enable() {
    // Enable and Disable switch the camera and listener components only. This script stays as it
    // is, so the late step can keep following the attached camera.
    if (Ostra::Camera* camera = FindCamera()) camera->SetEnabled(true);
    if (Ostra::AudioListener* listener = FindAudioListener()) listener->SetEnabled(true);
}

void MainCamera::Disable() {
    if (Ostra::Camera* camera = FindCamera()) camera->SetEnabled(false);
    if (Ostra::AudioListener* listener = FindAudioListener()) listener->SetEnabled(false);
}

bool MainCamera::IsEnabled() {
    Ostra::Camera* camera = FindCamera();
    return camera != nullptr && camera->enabled();
}

void MainCamera::SetCameraTag(const std::string& tag) {
    // The tag goes on the object that holds the engine camera, which may be a child of this one.
    if (Ostra::Camera* camera = Camera()) camera->sceneObject().SetTag(tag);
}

void MainCamera::SetAudioState(bool state) {
    if (Ostra::AudioListener* listener = AudioListener()) listener->SetEnabled(state);
}

// Gives the view direction for movement on the ground, taken from the registered main camera or,
// without one, from the engine's main camera. If neither exists, the world's forward axis is used.
Ostra::Vector3 MainCamera::ForwardVector() {
    Ostra::Vector3 forward = Ostra::Vector3::forward();
    if (MainCamera* mainCamera = KickStarter::mainCamera()) {
        Ostra::Camera* camera = mainCamera->FindCamera();
        const bool fromCamera =
            mainCamera->forwardDirection == MainCameraForwardDirection::CameraComponent && camera != nullptr;
        forward = fromCamera ? camera->transform().forward() : mainCamera->transform().forward();
    } else if (Ostra::Transform* view = KickStarter::CameraMainTransform()) {
        forward = view->forward();
    }
    // Height is dropped without scaling the rest back to length 1: a view tilted 60 degrees down
    // gives a vector of length 0.5, and one looking straight down gives zero.
    return {forward.x, 0.0f, forward.z};
}

// Uses the same sources and order as ForwardVector, but returns the full vector, height included.
Ostra::Vector3 MainCamera::RightVector() {
    if (MainCamera* mainCamera = KickStarter::mainCamera()) {
        Ostra::Camera* camera = mainCamera->FindCamera();
        const bool fromCamera =
            mainCamera->forwardDirection == MainCameraForwardDirection::CameraComponent && camera != nullptr;
        return fromCamera ? camera->transform().right() : mainCamera->transform().right();
    }
    if (Ostra::Transform* view = KickStarter::CameraMainTransform()) return view->right();
    return Ostra::Vector3::right();
}

// A first-person camera has no identifier of its own in a first-person game: it is found again
// through the player.
int MainCamera::SavedCameraID(const _Camera* camera) const {
    // Zero stands for no camera, and SavedCamera turns it back into null.
    if (camera == nullptr) return 0;
    const auto settings = KickStarter::settingsManager();
    const bool firstPersonGame = settings && settings->movementMethod == MovementMethod::FirstPerson;
    const bool report = !(firstPersonGame && dynamic_cast<const FirstPersonCamera*>(camera) != nullptr);
    return Serializer::GetConstantID(&camera->sceneObject(), report);
}

PlayerData& MainCamera::SaveData(PlayerData& playerData) {
    // With no camera remembered, the record keeps whatever value it already had.
    if (const _Camera* camera = lastNavCamera.Get()) playerData.lastNavCamera = SavedCameraID(camera);
    if (const _Camera* camera = lastNavCamera2.Get()) playerData.lastNavCamera2 = SavedCameraID(camera);

    if (IsShaking()) {
        // The current intensity is saved along with the full duration, not the time left. A linear
        // shake of 2 over 4 seconds saved halfway is stored as 1 over 4 seconds.
        playerData.shakeIntensity = shakeIntensity;
        playerData.shakeDuration = shakeDuration;
        playerData.shakeEffect = static_cast<int>(shakeEffect);
    } else {
        playerData.shakeIntensity = 0.0f;
        playerData.shakeDuration = 0.0f;
        playerData.shakeEffect = 0;
        StopShaking();
    }

    Ostra::Vector3 position = transform().position();
    Ostra::Vector3 angles = transform().eulerAngles();
    if (_Camera* attached = attachedCamera()) {
        playerData.gameCamera = SavedCameraID(attached);
        const Ostra::SceneObject& object = attached->sceneObject();
        if (object.scene() != sceneObject().scene() && !SceneObjectExtensions::IsPersistent(&object))
            KelDebug::LogWarning("Cannot save the active camera '" + object.name() +
                                 "' as it is not in the active scene.");
        // The attached camera's own pose is saved in preference to this object's, which may hold a
        // shake offset or a half-finished blend.
        position = attached->transform().position();
        angles = attached->transform().eulerAngles();
    }
    playerData.mainCameraLocX = position.x;
    playerData.mainCameraLocY = position.y;
    playerData.mainCameraLocZ = position.z;
    playerData.mainCameraRotX = angles.x;
    playerData.mainCameraRotY = angles.y;
    playerData.mainCameraRotZ = angles.z;

    playerData.isSplitScreen = isSplitScreen;
    if (isSplitScreen) {
        if (splitOrientation == CameraSplitOrientation::Overlay) {
            playerData.splitIsVertical = false;
            playerData.overlayRectX = overlayRect.x;
            playerData.overlayRectY = overlayRect.y;
            playerData.overlayRectWidth = overlayRect.width;
            playerData.overlayRectHeight = overlayRect.height;
            playerData.isTopLeftSplit = false;
            // In an overlay this field carries the stored camera depth and not a share of the
            // screen.
            playerData.splitAmountMain = overlayDepthBackup;
            playerData.splitAmountOther = 0.0f;
        } else {
            playerData.overlayRectX = 0.0f;
            playerData.splitIsVertical = splitOrientation == CameraSplitOrientation::Vertical;
            playerData.isTopLeftSplit = isTopLeftSplit;
            playerData.splitAmountMain = splitAmountMain;
            playerData.splitAmountOther = splitAmountOther;
        }
        const _Camera* other = splitCamera.Get();
        playerData.splitCameraID = other != nullptr ? Serializer::GetConstantID(&other->sceneObject()) : 0;
    }
    return playerData;
}

namespace {

// Gives null for a zero identifier, for one that matches no object and for an object without a
// camera, so callers need just one check.
_Camera* SavedCamera(int constantID) {
    if (constantID == 0) return nullptr;
    ConstantID* id = Serializer::returnConstantID(constantID);
    return id != nullptr ? id->sceneObject().GetComponent<_Camera>() : nullptr;
}

} // namespace

void MainCamera::LoadData(PlayerData& playerData, bool snapCamera) {
    // Noted before anything below can attach another camera. It is null if no transition is
    // running.
    _Camera* transitionCamera = transitionTimer > 0.0f ? attachedCamera() : nullptr;
    // The old split is taken down first, with the orientation it was made with. For an overlay
    // this also attaches the underlay camera, which the checks below then see.
    if (isSplitScreen) RemoveSplitScreen();
    StopShaking();
    // SaveData writes zeros when nothing shakes, so both values must be positive for a shake to
    // start again.
    if (playerData.shakeIntensity > 0.0f && playerData.shakeDuration > 0.0f)
        Shake(playerData.shakeIntensity, playerData.shakeDuration,
              static_cast<CameraShakeEffect>(playerData.shakeEffect));

    bool snapped = false;
    const auto settings = KickStarter::settingsManager();
    if (_Camera* saved = SavedCamera(playerData.gameCamera)) {
        // The saved camera is moved and snapped to only if it differs from the attached one or a
        // snap was asked for.
        if (saved != attachedCamera() || snapCamera) {
            saved->MoveCameraInstant();
            SetGameCamera(saved, 0.0f, MoveMethod::Linear, nullptr, false, true);
            snapped = true;
        } else {
            SetGameCamera(saved);
        }
    } else if (settings && settings->movementMethod == MovementMethod::FirstPerson &&
               settings->IsInFirstPerson()) {
        SetFirstPerson();
    }
    // The history is restored after the camera is attached, because attaching can itself push
    // cameras into it.
    lastNavCamera = SavedCamera(playerData.lastNavCamera);
    lastNavCamera2 = SavedCamera(playerData.lastNavCamera2);

    const SaveSystem* saveSystem = KickStarter::saveSystem();
    const bool loadingGame = saveSystem != nullptr && saveSystem->loadingGame() != LoadingGame::No;
    // A transition survives only if it was running on entry, its camera is still attached, nothing
    // snapped and no saved game is loading. With no transition running, transitionCamera is null
    // and so differs from an attached camera, and the view is settled below.
    const bool endTransition = snapped || loadingGame || transitionCamera != attachedCamera();
    if (endTransition) EndTransition();
    // The saved pose is what remains on screen when no camera is attached. With one attached,
    // SnapToAttached below overwrites it.
    if (settings && settings->playerSwitching == PlayerSwitching::DoNotAllow) {
        transform().SetPosition(
            Ostra::Vector3(playerData.mainCameraLocX, playerData.mainCameraLocY, playerData.mainCameraLocZ));
        transform().SetEulerAngles(
            Ostra::Vector3(playerData.mainCameraRotX, playerData.mainCameraRotY, playerData.mainCameraRotZ));
        ResetProjection();
    }
    if (endTransition) SnapToAttached();

    isSplitScreen = playerData.isSplitScreen;
    if (!isSplitScreen) return;
    splitCamera = SavedCamera(playerData.splitCameraID);
    // The record has no field for the overlay orientation, so it is recognised by its rectangle:
    // four values close to zero mean a plain split.
    const bool noOverlay = Ostra::Mathf::Approximately(playerData.overlayRectX, 0.0f) &&
                           Ostra::Mathf::Approximately(playerData.overlayRectY, 0.0f) &&
                           Ostra::Mathf::Approximately(playerData.overlayRectWidth, 0.0f) &&
                           Ostra::Mathf::Approximately(playerData.overlayRectHeight, 0.0f);
    if (noOverlay) {
        isTopLeftSplit = playerData.isTopLeftSplit;
        splitOrientation = playerData.splitIsVertical ? CameraSplitOrientation::Vertical
                                                      : CameraSplitOrientation::Horizontal;
        // The saved camera is already attached at this point, so only the second half of
        // SetSplitScreen is run.
        StartSplitScreen(playerData.splitAmountMain, playerData.splitAmountOther);
    } else {
        overlayRect = Ostra::Rect(playerData.overlayRectX, playerData.overlayRectY,
                                  playerData.overlayRectWidth, playerData.overlayRectHeight);
        // The rectangle was saved after any centring, so its position must not be read as a centre
        // again.
        SetBoxOverlay(splitCamera.Get(), attachedCamera(), overlayRect, false);
    }
}

void MainCamera::DrawStatus() {
    if (!IsEnabled()) {
        Ostra::GUILayout::Label("MainCamera: Disabled");
    } else if (timelineOverride) {
        Ostra::GUILayout::Label("Current camera: Set by Timeline");
    } else if (_Camera* attached = attachedCamera()) {
        // The button only shows: pressing it does nothing.
        Ostra::GUILayout::Button("Current camera: " + attached->sceneObject().name());
    }
}

// Screen geometry

void MainCamera::RecalculateRects() {
    if (SetAspectRatio()) CreateBorderCamera();
    CalculatePlayableScreenArea();
    SetCameraRect();
    CalculateOstraUIAspectRatioCorrection();
    if (isSplitScreen) {
        if (_Camera* other = splitCamera.Get()) other->SetSplitScreen();
    }
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnUpdatePlayableScreenArea();
}

// True means that the border camera may be wanted. On false the whole border object is destroyed,
// which is possible because CreateBorderCamera made it for this purpose alone.
bool MainCamera::SetAspectRatio() {
    if (Geometry().SetAspectRatio()) return true;
    if (Ostra::Camera* border = borderCam.Get()) Ostra::Destroy(&border->sceneObject());
    borderCam = nullptr;
    return false;
}

void MainCamera::CreateBorderCamera() {
    const auto settings = KickStarter::settingsManager();
    // Layout is recalculated often, so an existing border camera is kept and no second one is
    // added.
    if (borderCam || !settings || !settings->renderBorderCamera) return;
    Ostra::SceneObject* object = Ostra::SceneObject::Create("BorderCamera");
    object->transform().SetParent(&transform(), false);
    Ostra::Camera* border = object->AddComponent<Ostra::Camera>();
    // Below every other camera, it paints the whole screen black behind the bars and margins.
    border->SetDepth(static_cast<float>(std::numeric_limits<int>::min()));
    border->SetClearFlags(Ostra::CameraClearFlags::SolidColor);
    border->SetBackgroundColor(Ostra::Color::black());
    // An empty mask draws no objects; the black clear is all this camera contributes.
    border->SetCullingMask(0);
    borderCam = border;
}

void MainCamera::CalculatePlayableScreenArea() {
    Geometry().CalculatePlayableScreenArea();
}

void MainCamera::SetCameraRect() {
    // The aspect ratio is checked again because the split-screen methods call this directly,
    // without going through RecalculateRects.
    if (SetAspectRatio()) CreateBorderCamera();
    if (Ostra::Camera* camera = Camera())
        camera->SetRect(isSplitScreen ? GetSplitScreenRect(true) : Geometry().ViewRect());
    if (StateHandler* handler = KickStarter::stateHandler())
        for (BackgroundCamera* background : handler->BackgroundCameras())
            background->UpdateRect();
}

void MainCamera::CalculateOstraUIAspectRatioCorrection() {
    Geometry().CalculateOstraUIAspectRatioCorrection();
}

Ostra::Rect MainCamera::GetPlayableScreenArea(bool relativeToScreenSize, bool invertY) {
    // A width of zero means that the layout has not been computed yet, so an early caller triggers
    // it here.
    if (Geometry().PlayableScreenRect().width <= 0.0f) RecalculateRects();
    return Geometry().GetPlayableScreenArea(relativeToScreenSize, invertY);
}

Ostra::Vector2 MainCamera::GetMainGameViewOffset() const {
    return Geometry().GetMainGameViewOffset();
}

Ostra::Vector2 MainCamera::GetWindowViewportDifference() const {
    return Geometry().GetWindowViewportDifference();
}

Ostra::Vector2 MainCamera::CorrectScreenPositionForOstraUI(Ostra::Vector2 position) const {
    return Geometry().CorrectScreenPositionForOstraUI(position);
}

Ostra::Vector2 MainCamera::LimitToAspect(Ostra::Vector2 position) const {
    return Geometry().LimitToAspect(position);
}

Ostra::Vector2 MainCamera::LimitVector(Ostra::Vector2 point, float xBorder, float yBorder) const {
    return Geometry().LimitVector(point, xBorder, yBorder);
}

Ostra::Rect MainCamera::LimitMenuToAspect(Ostra::Rect rect) const {
    return Geometry().LimitMenuToAspect(rect);
}

bool MainCamera::IsPointInCamera(Ostra::Vector2 point) {
    // Without a split, every point counts as inside, even one over the borders.
    if (!isSplitScreen) return true;
    Ostra::Camera* camera = Camera();
    if (camera == nullptr) return true;
    // Camera rectangles use fractions of the screen, so pixels are converted first: (960, 540) on
    // a 1920 by 1080 screen becomes (0.5, 0.5).
    const Ostra::Vector2 relative(point.x / ScreenWidth(), point.y / ScreenHeight());
    return camera->rect().Contains(relative);
}

bool MainCamera::IsOrthographic() {
    Ostra::Camera* camera = FindCamera();
    return camera != nullptr && camera->orthographic();
}

Ostra::Vector2 MainCamera::ConvertToMenuSpace(Ostra::Vector2 point) {
    return ScreenGeometry::Main().ConvertToMenuSpace(point);
}

Ostra::Vector2 MainCamera::ConvertRelativeScreenSpaceToUI(Ostra::Vector2 f) {
    return ScreenGeometry::Main().ConvertRelativeScreenSpaceToUI(f);
}

float MainCamera::PlayableScreenDiagonalLength() const {
    return Geometry().PlayableScreenDiagonalLength();
}

float MainCamera::BorderWidth() const {
    return Geometry().BorderWidth();
}

MenuOrientation MainCamera::BorderOrientation() const {
    return Geometry().BorderOrientation();
}

Ostra::Rect MainCamera::BorderRect1() const {
    return Geometry().BorderRect1();
}

Ostra::Rect MainCamera::BorderRect2() const {
    return Geometry().BorderRect2();
}

// Split screens and overlays

void MainCamera::SetSplitScreen(_Camera* camera1, _Camera* camera2, CameraSplitOrientation orientation,
                                bool isTopLeft, float amountMain, float amountOther) {
    // The split state is set before the camera is attached, and the amounts follow in
    // StartSplitScreen, which recomputes the rectangles. A null first camera leaves the current
    // one attached.
    isSplitScreen = true;
    splitOrientation = orientation;
    splitCamera = camera2;
    isTopLeftSplit = isTopLeft;
    SetGameCamera(camera1, 0.0f, MoveMethod::Linear, nullptr, false, true);
    StartSplitScreen(amountMain, amountOther);
}

void MainCamera::StartSplitScreen(float amountMain, float amountOther) {
    // The amounts are stored first because the rectangle and the middle bar are both worked out
    // from them.
    splitAmountMain = amountMain;
    splitAmountOther = amountOther;
    if (_Camera* other = splitCamera.Get()) other->SetSplitScreen();
    SetCameraRect();
    SetMidBorder();
}

Ostra::Rect MainCamera::GetSplitScreenRect(bool isMainCamera) const {
    const Ostra::Rect p = Geometry().PlayableScreenRectRelative();
    if (splitOrientation == CameraSplitOrientation::Overlay) {
        // In an overlay the other camera fills the playable area and the main one gets a box
        // inside it. For an area of (0.1, 0, 0.8, 1) and a box of (0.5, 0.5, 0.25, 0.25), the
        // result is (0.5, 0.5, 0.2, 0.25).
        if (!isMainCamera) return p;
        const Ostra::Rect& o = overlayRect;
        return {p.x + p.width * o.x, p.y + p.height * o.y, p.width * o.width, p.height * o.height};
    }
    const float amount = isMainCamera ? splitAmountMain : splitAmountOther;
    // True for the camera in the bottom or right part. The test works for both cameras, since they
    // always take opposite sides.
    const bool flip = isTopLeftSplit != isMainCamera;
    if (splitOrientation == CameraSplitOrientation::Horizontal) {
        Ostra::Rect half(p.x, p.y, p.width, amount * p.height);
        // Viewport heights run upwards, so the top part is the one that is shifted. With a full
        // area, a main share of 0.6 at the top spans 0.4 to 1, and the other camera's 0.4 spans 0
        // to 0.4.
        if (!flip) half.y += (1.0f - amount) * p.height;
        return half;
    }
    Ostra::Rect half(p.x, p.y, amount * p.width, p.height);
    // Here the right part is shifted: a share of 0.4 starts at 0.6 of the width.
    if (flip) half.x += (1.0f - amount) * p.width;
    return half;
}

// Finds the bar between the two halves when their shares leave a gap. No bar is kept if the aspect
// ratio already puts borders on screen or if the shares add up to 1 or more.
void MainCamera::SetMidBorder() {
    if (Geometry().BorderWidth() > 0.0f || splitAmountMain + splitAmountOther >= 1.0f) {
        midBorderRect = Ostra::Rect();
        return;
    }
    const Ostra::Vector2 safe = KelScreen::safeArea().size();
    // The bar begins where the top or left half ends, whichever camera holds it. On a safe area of
    // 1920 by 1080 with 0.5 on top and 0.4 below, it starts at 540 from the top and is 108 high.
    const float a = isTopLeftSplit ? splitAmountMain : splitAmountOther;
    const float gap = 1.0f - splitAmountOther - splitAmountMain;
    if (splitOrientation == CameraSplitOrientation::Horizontal)
        midBorderRect = Ostra::Rect(0.0f, a * safe.y, safe.x, gap * safe.y);
    else
        midBorderRect = Ostra::Rect(a * safe.x, 0.0f, gap * safe.x, safe.y);
}

// Shows one camera in a box over another. The overlay becomes the attached camera, so the main
// camera draws the box, and the underlay is kept as the split camera.
void MainCamera::SetBoxOverlay(_Camera* underlayCamera, _Camera* overlayCamera, Ostra::Rect rect,
                               bool useRectCentre) {
    if (underlayCamera == nullptr) {
        KelDebug::LogWarning("Cannot set box overlay because no underlay camera was set.");
        return;
    }
    if (overlayCamera == nullptr) {
        KelDebug::LogWarning("Cannot set box overlay because no overlay camera was set.");
        return;
    }
    isSplitScreen = true;
    splitOrientation = CameraSplitOrientation::Overlay;
    splitCamera = underlayCamera;
    midBorderRect = Ostra::Rect();
    SetGameCamera(overlayCamera, 0.0f, MoveMethod::Linear, nullptr, false, true);
    if (Ostra::Camera* camera = Camera()) {
        // The depth is stored so RemoveSplitScreen can put it back, then raised one above the
        // underlay so the box is drawn on top.
        overlayDepthBackup = camera->depth();
        if (Ostra::Camera* underlay = underlayCamera->Camera()) camera->SetDepth(underlay->depth() + 1.0f);
    }
    overlayRect = rect;
    // When asked, the rectangle's position is read as its centre: (0.5, 0.5, 0.4, 0.2) ends up
    // spanning 0.3 to 0.7 across and 0.4 to 0.6 upwards.
    if (useRectCentre) overlayRect.SetCenter(Ostra::Vector2(rect.x, rect.y));
    underlayCamera->SetSplitScreen();
    SetCameraRect();
}

void MainCamera::RemoveSplitScreen() {
    // Noted before isSplitScreen is cleared, as both later steps depend on it.
    const bool wasOverlay = isSplitScreen && splitOrientation == CameraSplitOrientation::Overlay;
    if (wasOverlay) {
        if (Ostra::Camera* camera = Camera()) camera->SetDepth(overlayDepthBackup);
    }
    // The flag must be cleared before SetCameraRect, which picks the split rectangle for as long
    // as it is set.
    isSplitScreen = false;
    SetCameraRect();
    if (_Camera* other = splitCamera.Get()) {
        other->RemoveSplitScreen();
        // After an overlay the underlay, which filled the screen, becomes the attached camera.
        // After a plain split the main camera keeps the one it has.
        if (wasOverlay) SetGameCamera(other, 0.0f, MoveMethod::Linear, nullptr, false, true);
    }
    splitCamera = nullptr;
}

// Paints the aspect-ratio bars or, failing those, the bar between split halves, and then covers
// the margins outside the device's safe area. The bars and the middle bar are never drawn
// together.
void MainCamera::DrawBorders() {
    const ScreenGeometry& screen = Geometry();
    const bool bars = screen.BorderWidth() > 0.0f;
    const bool midBar = !bars && isSplitScreen && splitOrientation != CameraSplitOrientation::Overlay;
    if (bars || midBar) {
        if (!fadeTexture) {
            KelDebug::LogWarning(
                "Cannot draw camera borders because no Fade texture is assigned in the MainCamera!");
        } else {
            Ostra::GUI::SetDepth(10);
            if (bars) {
                Ostra::GUI::DrawTexture(screen.BorderRect1(), fadeTexture);
                Ostra::GUI::DrawTexture(screen.BorderRect2(), fadeTexture);
            } else {
                Ostra::GUI::DrawTexture(midBorderRect, fadeTexture);
            }
        }
    }
    if (!fadeTexture) return;
    const Ostra::Rect safe = KelScreen::safeArea();
    const float W = ScreenWidth();
    const float H = ScreenHeight();
    Ostra::GUI::SetDepth(10);
    if (safe.x > 0.0f) Ostra::GUI::DrawTexture(Ostra::Rect(0.0f, 0.0f, safe.x, H), fadeTexture);
    // The safe area is measured from the bottom of the screen and GUI coordinates from the top, so
    // a bottom margin of 100 on a height of 1080 is drawn from 980.
    if (safe.y > 0.0f) Ostra::GUI::DrawTexture(Ostra::Rect(0.0f, H - safe.y, W, safe.y), fadeTexture);
    // There is a right margin only if the safe area ends before the screen does: with a width of
    // 2400, a start of 100 and a safe width of 2200, the strip begins at 2300.
    if (safe.width < W - safe.x)
        Ostra::GUI::DrawTexture(Ostra::Rect(safe.x + safe.width, 0.0f, W - safe.width, H), fadeTexture);
    // What is left above the safe area is the top margin: a height of 1080 with a bottom margin of
    // 40 and a safe height of 1000 leaves a strip 40 high.
    if (safe.height < H - safe.y)
        Ostra::GUI::DrawTexture(Ostra::Rect(0.0f, 0.0f, W, H - safe.height - safe.y), fadeTexture);
}

} // namespace Kel
