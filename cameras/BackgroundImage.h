#pragma once

#include "platform/AnimationCurve.h"
#include "platform/Component.h"

#include <memory>
#include <optional>

namespace Ostra {
class Texture;
class VideoClip;
class VideoPlayer;
namespace UI {
class Canvas;
class RawImage;
class RectTransform;
} // namespace UI
} // namespace Ostra

namespace Kel {

enum class BackgroundImageSource { Texture = 0, VideoClip = 1 };

// A pre-rendered backdrop (a still or a film) for a 2.5D shot. Turned on, it hands its picture to
// the screen-filling background image that the background camera draws.
class BackgroundImage : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.BackgroundImage"; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void SetImage(std::shared_ptr<Ostra::Texture> texture) { backgroundTexture = std::move(texture); }
    void SetBackgroundTexture(std::shared_ptr<Ostra::Texture> texture) {
        backgroundTexture = std::move(texture);
    }
    void TurnOn();
    void TurnOnUI();
    void TurnOff();
    void TurnOffUI();
    // Shakes the backdrop on its own; a new shake replaces a running one.
    void Shake(float intensity, float duration, const Ostra::AnimationCurve* curve = nullptr);
    float ShakeIntensity() const { return shakeIntensity; }
    void CancelVideoPlayback();
    static void SetBackgroundCameraFarClipPlane(float value);
    Ostra::VideoPlayer* VideoPlayer() const;

    BackgroundImageSource backgroundImageSource = BackgroundImageSource::Texture;
    std::shared_ptr<Ostra::VideoClip> backgroundVideo;
    std::shared_ptr<Ostra::Texture> backgroundTexture;

private:
    void PrepareVideo();
    Ostra::Routine UpdateShake();
    Ostra::Routine PlayVideo();

    Ostra::Ref<Ostra::VideoPlayer> videoPlayer;
    float shakeDuration = 0.0f;
    float startTime = 0.0f;
    float startShakeIntensity = 0.0f;
    float shakeIntensity = 0.0f;
    std::optional<Ostra::AnimationCurve> shakeCurve;
    Ostra::RoutineHandle shakeRoutine;
    Ostra::RoutineHandle videoRoutine;
};

// The single screen-filling image that shows the active backdrop, on a canvas that renders
// through the background camera.
class BackgroundImageUI : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.BackgroundImageUI"; }

    void Start() override;

    // The one in use: found in the scene, else made from the "BackgroundImageUI" template; each
    // read corrects its layer and camera. None without either.
    static BackgroundImageUI* Instance();
    void SetTexture(const std::shared_ptr<Ostra::Texture>& texture);
    // Shows the empty texture when the given one is shown (or none is given).
    void ClearTexture(const std::shared_ptr<Ostra::Texture>& texture);
    void SetShakeIntensity(float intensity);
    void CorrectLayer();
    void AssignCamera();
    std::shared_ptr<Ostra::Texture> ShownTexture() const;

    static void ResetStatics();

    Ostra::Ref<Ostra::UI::Canvas> canvas;
    Ostra::Ref<Ostra::UI::RawImage> rawImage;
    std::shared_ptr<Ostra::Texture> emptyTexture;

private:
    Ostra::UI::RectTransform* ImageRect();

    Ostra::Ref<Ostra::UI::RectTransform> rawImageRectTransform;
};

} // namespace Kel
