#pragma once

#include "cameras/CameraFader.h"
#include "cameras/GameCameraData.h"
#include "cameras/_Camera.h"
#include "core/KelEnums.h"
#include "core/ScreenGeometry.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Vector.h"

#include <memory>
#include <optional>
#include <string>

namespace Ostra {
class AudioListener;
class Texture;
} // namespace Ostra

namespace Kel {

class PlayerData;

enum class MainCameraMode { NormalSnap = 0, NormalTransition = 1 };
enum class CameraShakeEffect { Translate = 0, Rotate = 1, TranslateAndRotate = 2 };
enum class CameraSplitOrientation { Horizontal = 0, Vertical = 1, Overlay = 2 };
// Where the main camera's forward and right directions are taken from.
enum class MainCameraForwardDirection { MainCameraComponent = 0, CameraComponent = 1 };

// The one scene camera that renders: each frame it copies the state of the game camera it is
// attached to (or a blend while a transition runs). It owns the shake, the timeline overrides and
// the split screen; its fades are its `CameraFader`'s, and the bars and playable area it keeps
// the screen's `ScreenGeometry` up to date with.
class MainCamera : public Ostra::ScriptBehaviour {
public:
    MainCamera();
    ~MainCamera() override;
    std::string_view TypeName() const override { return "Kel.MainCamera"; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Scene start-up of the main camera; the flag has no effect.
    void OnInitGameEngine(bool hideWhileLoading);
    void _LateUpdate();

    // Attaching game cameras.
    void SetGameCamera(_Camera* newCamera, float transitionTime = 0.0f,
                       MoveMethod moveMethod = MoveMethod::Linear,
                       const Ostra::AnimationCurve* animationCurve = nullptr,
                       bool retainPreviousSpeed = false, bool snapCamera = false);
    void SnapToAttached();
    // A timed transition towards the camera already attached.
    void SmoothChange(float duration, MoveMethod method, const Ostra::AnimationCurve* curve = nullptr);
    // Ends any transition without applying anything.
    void ResetMoving();
    bool IsInTransition() const { return transitionTimer > 0.0f; }
    _Camera* GetTransitionFromCamera() const;
    void SetFirstPerson();
    // The camera to return to after a cutscene.
    _Camera* GetLastGameplayCamera();
    void UpdateLastGameplayCamera();
    void OnEnterGameState(GameState state);
    _Camera* attachedCamera() const { return _attachedCamera.Get(); }

    void ApplyCameraData(const std::shared_ptr<GameCameraData>& cameraData);
    void ApplyCameraData(const GameCameraData& cameraData);
    void ApplyCameraData(const std::shared_ptr<GameCameraData>& data1,
                         const std::shared_ptr<GameCameraData>& data2, float camera2Weight,
                         MoveMethod method = MoveMethod::Linear,
                         const Ostra::AnimationCurve* timeCurve = nullptr);
    void ApplyCameraData(_Camera* camera1, _Camera* camera2, float camera2Weight,
                         MoveMethod method = MoveMethod::Linear,
                         const Ostra::AnimationCurve* timeCurve = nullptr);
    // Clears the lens shift.
    void ResetProjection();
    const std::optional<GameCameraData>& CurrentFrameCameraData() const { return currentFrameCameraData; }
    Ostra::Vector2 GetPerspectiveOffset() const { return perspectiveOffset; }
    float GetFocalDistance() const { return focalDistance; }

    // Fades and crossfades.
    void Crossfade(float duration, _Camera* linkedCamera, const Ostra::AnimationCurve* fadeCurve = nullptr);
    void StopCrossfade();
    virtual void FadeIn(float duration, bool forceCompleteTransition = true,
                        CameraFadePauseBehaviour pauseBehaviour = CameraFadePauseBehaviour::Cancel,
                        const Ostra::AnimationCurve* fadeCurve = nullptr);
    virtual void FadeOut(float duration, bool forceCompleteTransition = true,
                         CameraFadePauseBehaviour pauseBehaviour = CameraFadePauseBehaviour::Cancel,
                         const Ostra::AnimationCurve* fadeCurve = nullptr);
    void FadeOut(float duration, const std::shared_ptr<Ostra::Texture>& tempTexture,
                 bool forceCompleteTransition,
                 CameraFadePauseBehaviour pauseBehaviour = CameraFadePauseBehaviour::Cancel,
                 const Ostra::AnimationCurve* fadeCurve = nullptr);
    // A fade runs and its opacity is not yet at its end value.
    virtual bool isFading() const;
    float GetFadeAlpha() const { return fader.Alpha(); }
    FadeType GetFadeType() const { return fader.Type(); }
    bool IsCrossfading() const { return fader.IsCrossfading(); }
    std::shared_ptr<Ostra::Texture> GetFadeTexture();
    // None clears the temporary texture.
    void SetFadeTexture(const std::shared_ptr<Ostra::Texture>& texture);
    void SetDefaultFadeTexture(const std::shared_ptr<Ostra::Texture>& texture);
    void ReleaseFadeTexture();
    void AssignFadeTexture();
    void DrawCameraFade();
    void ForceOverlayForFrames(int frames) { overlayFrames = frames; }
    // The full overlay stays while above 0.
    bool IsShowingForcedOverlay() const { return overlayFrames > 0; }
    // Covers the screen with its own last image, handed to the scene changer for the next scene.
    void TakeOverlayScreenshot();
    virtual void OnAfterChangeScene(LoadingGame loadingGame);

    // Shake.
    void Shake(float intensity, float duration, CameraShakeEffect effect,
               const Ostra::AnimationCurve* curve = nullptr);
    bool IsShaking() const { return shakeIntensity > 0.0f; }
    float GetShakeIntensity() const { return shakeIntensity; }
    void StopShaking();

    // Timeline overrides.
    void SetTimelineOverride(_Camera* camera1, _Camera* camera2, float camera2Weight,
                             float shakeIntensity = 0.0f);
    void ReleaseTimelineOverride();
    void SetTimelineFadeOverride(const std::shared_ptr<Ostra::Texture>& texture, float weight);
    void ReleaseTimelineFadeOverride();

    // Backgrounds: draw over the background camera, or clear to the sky again.
    virtual void PrepareForBackground();
    virtual void RemoveBackground();

    // The engine camera on this object or in its children; an error when there is none.
    Ostra::Camera* Camera();
    Ostra::Transform& Transform() { return transform(); }
    Ostra::AudioListener* AudioListener();
    void Enable();
    void Disable();
    bool IsEnabled();
    void SetCameraTag(const std::string& tag);
    void SetAudioState(bool state);
    // The forward direction with its vertical part removed (not normalised), and the right direction.
    static Ostra::Vector3 ForwardVector();
    static Ostra::Vector3 RightVector();

    // Its share of a player's record: the shot, the last gameplay cameras, the position, shake and split.
    PlayerData& SaveData(PlayerData& playerData);
    void LoadData(PlayerData& playerData, bool snapCamera);

    // Its line in the debug window.
    void DrawStatus();

    // Screen geometry: bars, safe area, playable area, split screen. The geometry is the screen's:
    // these forward to it, and keep the engine camera's rectangle and the border camera with it.
    ScreenGeometry& Geometry() const { return ScreenGeometry::Main(); }
    void RecalculateRects();
    // Whether bars are needed.
    bool SetAspectRatio();
    void CreateBorderCamera();
    void CalculatePlayableScreenArea();
    void SetCameraRect();
    void CalculateOstraUIAspectRatioCorrection();
    Ostra::Rect GetPlayableScreenArea(bool relativeToScreenSize, bool invertY);
    // The top-left corner of the playable area, in drawing coordinates.
    Ostra::Vector2 GetMainGameViewOffset() const;
    Ostra::Vector2 GetWindowViewportDifference() const;
    Ostra::Vector2 CorrectScreenPositionForOstraUI(Ostra::Vector2 position) const;
    // A screen point kept inside the game's aspect-ratio area.
    Ostra::Vector2 LimitToAspect(Ostra::Vector2 position) const;
    Ostra::Vector2 LimitVector(Ostra::Vector2 point, float xBorder, float yBorder) const;
    Ostra::Rect LimitMenuToAspect(Ostra::Rect rect) const;
    // Whether a screen point (pixels) lies inside the main camera's part of the screen.
    bool IsPointInCamera(Ostra::Vector2 point);
    bool IsOrthographic();
    static Ostra::Vector2 ConvertToMenuSpace(Ostra::Vector2 point);
    static Ostra::Vector2 ConvertRelativeScreenSpaceToUI(Ostra::Vector2 relativeScreenPosition);
    void SetSplitScreen(_Camera* camera1, _Camera* camera2, CameraSplitOrientation orientation,
                        bool isTopLeft, float amountMain, float amountOther);
    void StartSplitScreen(float amountMain, float amountOther);
    void SetMidBorder();
    void SetBoxOverlay(_Camera* underlayCamera, _Camera* overlayCamera, Ostra::Rect rect, bool useRectCentre);
    void RemoveSplitScreen();
    Ostra::Rect GetSplitScreenRect(bool isMainCamera) const;
    void DrawBorders();
    float PlayableScreenDiagonalLength() const;
    float BorderWidth() const;
    MenuOrientation BorderOrientation() const;
    Ostra::Rect BorderRect1() const;
    Ostra::Rect BorderRect2() const;
    Ostra::Rect MidBorderRect() const { return midBorderRect; }
    bool IsSplitScreen() const { return isSplitScreen; }

    std::shared_ptr<Ostra::Texture> fadeTexture;
    bool renderFading = true;
    int drawDepth = -1000;
    float focalDistance = 10.0f;
    MainCameraForwardDirection forwardDirection = MainCameraForwardDirection::MainCameraComponent;
    // Frames left during which the forced overlay is shown.
    int overlayFrames = 0;

private:
    Ostra::Routine CheckGameStateNextFrame();
    Ostra::Camera* FindCamera();
    Ostra::AudioListener* FindAudioListener();
    void UpdateCameraTransition();
    void UpdateShake();
    void EndTransition();
    void RememberNavCamera(_Camera* camera);
    int SavedCameraID(const _Camera* camera) const;

    CameraFader fader{*this};
    Ostra::Ref<_Camera> _attachedCamera;
    Ostra::Ref<_Camera> lastNavCamera;
    Ostra::Ref<_Camera> lastNavCamera2;
    Ostra::Ref<_Camera> transitionFromCamera;
    MainCameraMode mainCameraMode = MainCameraMode::NormalSnap;
    Ostra::Vector2 perspectiveOffset;
    // Values, renewed every frame without allocating.
    std::optional<GameCameraData> currentFrameCameraData;
    MoveMethod moveMethod = MoveMethod::Linear;
    float transitionDuration = 0.0f;
    float transitionTimer = 0.0f;
    std::optional<Ostra::AnimationCurve> timeCurve;
    Ostra::Ref<_Camera> previousAttachedCamera;
    std::optional<GameCameraData> oldCameraData;
    bool retainPreviousSpeed = false;
    float shakeStartTime = 0.0f;
    float shakeDuration = 0.0f;
    float shakeStartIntensity = 0.0f;
    CameraShakeEffect shakeEffect = CameraShakeEffect::TranslateAndRotate;
    float shakeIntensity = 0.0f;
    Ostra::Vector3 shakePosition;
    Ostra::Vector3 shakeRotation;
    std::optional<Ostra::AnimationCurve> shakeCurve;

    Ostra::Ref<Ostra::Camera> borderCam;
    Ostra::Rect midBorderRect;
    bool isSplitScreen = false;
    bool isTopLeftSplit = false;
    CameraSplitOrientation splitOrientation = CameraSplitOrientation::Horizontal;
    Ostra::Ref<_Camera> splitCamera;
    float splitAmountMain = 0.49f;
    float splitAmountOther = 0.49f;
    Ostra::Rect overlayRect;
    float overlayDepthBackup = 0.0f;

    Ostra::Ref<Ostra::Camera> ownCamera;
    Ostra::Ref<Ostra::AudioListener> _audioListener;
    bool timelineOverride = false;

    Ostra::Rect lastSafeRect;
    float lastAspectRatio = -1.0f;
};

} // namespace Kel
