#pragma once

#include "core/KelEnums.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace Ostra {
class Texture;
class Texture2D;
} // namespace Ostra

namespace Kel {

class MainCamera;
class _Camera;

// What a fade does while the game is paused.
enum class CameraFadePauseBehaviour { Cancel = 0, Hold = 1, Hide = 2, Continue = 3 };

// The main camera's fades and crossfades: the cover's opacity over time, the texture it is
// drawn with, and the last image a crossfade leaves from. It reads the camera's fade settings
// (`fadeTexture`, `renderFading`, `drawDepth`, `overlayFrames`) and runs its routine on the camera.
class CameraFader {
public:
    explicit CameraFader(MainCamera& camera) : camera(camera) {}

    void Crossfade(float duration, _Camera* linkedCamera, const Ostra::AnimationCurve* fadeCurve = nullptr);
    void StopCrossfade();
    void FadeIn(float duration, bool forceCompleteTransition, CameraFadePauseBehaviour pauseBehaviour,
                const Ostra::AnimationCurve* fadeCurve = nullptr);
    void FadeOut(float duration, bool forceCompleteTransition, CameraFadePauseBehaviour pauseBehaviour,
                 const Ostra::AnimationCurve* fadeCurve = nullptr);
    // A fade runs and its opacity is not yet at its end value.
    bool isFading() const;
    float Alpha() const { return alpha; }
    FadeType Type() const { return fadeType; }
    bool IsCrossfading() const { return isCrossfading; }

    std::shared_ptr<Ostra::Texture> GetFadeTexture();
    // None clears the temporary texture.
    void SetFadeTexture(const std::shared_ptr<Ostra::Texture>& texture);
    void SetDefaultFadeTexture(const std::shared_ptr<Ostra::Texture>& texture);
    void ReleaseFadeTexture();
    void AssignFadeTexture();
    void ForgetCrossfadeImage() { crossfadeTexture = nullptr; }

    // Advances the opacity; once per late step.
    void Update();
    void Draw();
    // Covers the screen with its own last image, handed to the scene changer for the next scene.
    void TakeOverlayScreenshot();

    void SetTimelineFadeOverride(const std::shared_ptr<Ostra::Texture>& texture, float weight);
    void ReleaseTimelineFadeOverride() { timelineFadeOverride = false; }

private:
    Ostra::Routine StartCrossfade(float duration, Ostra::Ref<_Camera> linkedCamera,
                                  std::optional<Ostra::AnimationCurve> curve);
    std::shared_ptr<Ostra::Texture2D> ReadScreen(const std::string& textureName) const;
    static void DrawFullScreen(const std::shared_ptr<Ostra::Texture>& texture);

    MainCamera& camera;
    std::shared_ptr<Ostra::Texture> tempFadeTexture;
    std::shared_ptr<Ostra::Texture> actualFadeTexture;
    bool isCrossfading = false;
    std::shared_ptr<Ostra::Texture2D> crossfadeTexture;
    Ostra::RoutineHandle crossfadeRoutine;
    float fadeDuration = 0.0f;
    float fadeTimer = 0.0f;
    float alpha = 0.0f;
    FadeType fadeType = FadeType::fadeIn;
    CameraFadePauseBehaviour cameraFadePauseBehaviour = CameraFadePauseBehaviour::Cancel;
    std::optional<Ostra::AnimationCurve> fadeCurve;
    bool timelineFadeOverride = false;
    std::shared_ptr<Ostra::Texture> timelineFadeTexture;
    float timelineFadeWeight = 0.0f;
};

} // namespace Kel
