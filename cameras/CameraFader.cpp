/*
 * Runs full-screen fades and crossfades from one opacity, alpha, and a countdown, fadeTimer.
 * FadeIn and FadeOut set up the state, Update advances it and Draw paints the result. A crossfade
 * is a fade-in over a picture of the old view: the screen is captured, the camera is switched
 * beneath it, and the picture then thins out. A temporary fade texture outranks the camera's
 * default until it is released. Whenever the timer is above 0 the duration is too, which Update
 * relies on when it divides.
 */
#include "cameras/CameraFader.h"

#include "cameras/MainCamera.h"
#include "core/KelDebug.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/SceneChanger.h"
#include "platform/Color.h"
#include "platform/GUI.h"
#include "platform/Mathf.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"

#include <vector>

namespace Kel {

// Crossfade

void CameraFader::Crossfade(float duration, _Camera* linkedCamera, const Ostra::AnimationCurve* curve) {
    // A crossfade still waiting for the end of the frame must not go on to switch the camera as
    // well.
    if (crossfadeRoutine) camera.StopRoutine(crossfadeRoutine);
    std::optional<Ostra::AnimationCurve> copy;
    // The routine outlives this call, so it needs its own copy of the curve.
    if (curve != nullptr) copy = *curve;
    crossfadeRoutine = camera.StartRoutine(StartCrossfade(duration, linkedCamera, std::move(copy)));
}

Ostra::Routine CameraFader::StartCrossfade(float duration, Ostra::Ref<_Camera> linkedCamera,
                                           std::optional<Ostra::AnimationCurve> curve) {
    co_await Ostra::WaitForEndOfFrame{};
    // Captured before the camera changes, or the picture would show the new view.
    crossfadeTexture = ReadScreen("CrossfadeTexture");
    camera.ResetMoving();
    isCrossfading = true;
    camera.SetGameCamera(linkedCamera.Get(), 0.0f, MoveMethod::Linear, nullptr, false, true);
    // Full cover first, with no timer, then a fade-in that uncovers the new view.
    FadeOut(0.0f, true, CameraFadePauseBehaviour::Cancel);
    FadeIn(duration, true, CameraFadePauseBehaviour::Cancel, curve ? &*curve : nullptr);
}

void CameraFader::StopCrossfade() {
    if (crossfadeRoutine) camera.StopRoutine(crossfadeRoutine);
    crossfadeRoutine = {};
    // Update calls this at the end of each fade. Clearing alpha only for a crossfade lets a
    // finished plain fade-out keep the screen covered.
    if (isCrossfading) {
        alpha = 0.0f;
        isCrossfading = false;
    }
    crossfadeTexture = nullptr;
}

std::shared_ptr<Ostra::Texture2D> CameraFader::ReadScreen(const std::string& textureName) const {
    const int width = KelScreen::width();
    const int height = KelScreen::height();
    auto texture = std::make_shared<Ostra::Texture2D>(width, height, Ostra::TextureFormat::RGB24, false);
    texture->SetName(textureName);
    texture->ReadPixels(Ostra::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->linearColorTextures) {
        std::vector<Ostra::Color> pixels = texture->GetPixels();
        for (Ostra::Color& pixel : pixels)
            pixel = pixel.linear();
        texture->SetPixels(pixels);
    }
    texture->Apply();
    return texture;
}

// Fades

void CameraFader::FadeIn(float duration, bool forceCompleteTransition,
                         CameraFadePauseBehaviour pauseBehaviour, const Ostra::AnimationCurve* curve) {
    AssignFadeTexture();
    if (forceCompleteTransition && duration > 0.0f) {
        alpha = 1.0f;
        fadeDuration = fadeTimer = duration;
        fadeType = FadeType::fadeIn;
        cameraFadePauseBehaviour = pauseBehaviour;
        fadeCurve = curve != nullptr ? *curve : Ostra::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    } else if (!forceCompleteTransition && duration > 0.0f && alpha > 0.0f) {
        // Continues from the current opacity, keeping the running fade's pause behaviour.
        fadeType = FadeType::fadeIn;
        fadeDuration = duration;
        // At opacity 0.5 with a duration of 2 the timer starts at 1, and Update's first progress
        // is just over 1 - 1/2 = 0.5. The straight curve matters here: it makes the fade go on
        // from the opacity it had.
        fadeTimer = alpha * duration;
        fadeCurve = Ostra::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    } else {
        // Reached for a zero duration, or for an unforced call with nothing on screen.
        alpha = 0.0f;
        fadeDuration = fadeTimer = 0.0f;
        ReleaseFadeTexture();
    }
}

void CameraFader::FadeOut(float duration, bool forceCompleteTransition,
                          CameraFadePauseBehaviour pauseBehaviour, const Ostra::AnimationCurve* curve) {
    AssignFadeTexture();
    if (alpha <= 0.0f) alpha = 0.01f;
    const bool coverAtOnce = duration <= 0.0f || (!forceCompleteTransition && alpha >= 1.0f);
    if (coverAtOnce) {
        alpha = 1.0f;
        // No timer runs, so Update leaves the screen covered until another call changes it.
        fadeDuration = fadeTimer = 0.0f;
        return;
    }
    if (forceCompleteTransition) {
        alpha = 0.01f;
        fadeTimer = duration;
    } else {
        alpha = Ostra::Mathf::Clamp01(alpha);
        // From opacity 0.25, a 4-second fade has 3 seconds left.
        fadeTimer = (1.0f - alpha) * duration;
    }
    fadeDuration = duration;
    fadeType = FadeType::fadeOut;
    cameraFadePauseBehaviour = pauseBehaviour;
    // A fade-out starts and stops smoothly unless a forced one brings its own curve.
    fadeCurve = curve != nullptr && forceCompleteTransition
                    ? *curve
                    : Ostra::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

bool CameraFader::isFading() const {
    if (fadeTimer <= 0.0f) return false;
    return fadeType == FadeType::fadeOut ? alpha < 1.0f : alpha > 0.0f;
}

void CameraFader::Update() {
    if (fadeTimer <= 0.0f || camera.overlayFrames >= 1) return;
    // Unscaled time keeps a Continue fade moving while game time stands still.
    fadeTimer -= cameraFadePauseBehaviour == CameraFadePauseBehaviour::Continue
                     ? Ostra::Time::unscaledDeltaTime()
                     : Ostra::Time::deltaTime();
    float progress = 1.0f - fadeTimer / fadeDuration;
    // Progress runs from 0 to 1 and is stretched to the curve's own length: with a last key at 2,
    // halfway is read at 1.
    if (fadeCurve && fadeCurve->length() > 0)
        progress = fadeCurve->Evaluate(progress * fadeCurve->keys().back().time);
    alpha = Ostra::Mathf::Clamp01(fadeType == FadeType::fadeOut ? progress : 1.0f - progress);
    if (fadeTimer <= 0.0f) {
        // Sets the exact end value, whatever the curve gave last.
        alpha = fadeType == FadeType::fadeIn ? 0.0f : 1.0f;
        fadeDuration = fadeTimer = 0.0f;
        StopCrossfade();
    }
}

// Fade textures

std::shared_ptr<Ostra::Texture> CameraFader::GetFadeTexture() {
    AssignFadeTexture();
    return actualFadeTexture;
}

void CameraFader::SetFadeTexture(const std::shared_ptr<Ostra::Texture>& texture) {
    tempFadeTexture = texture;
    AssignFadeTexture();
}

void CameraFader::SetDefaultFadeTexture(const std::shared_ptr<Ostra::Texture>& texture) {
    // A null default is ignored, so the camera keeps the one it has.
    if (!texture) return;
    camera.fadeTexture = texture;
    AssignFadeTexture();
}

void CameraFader::ReleaseFadeTexture() {
    tempFadeTexture = nullptr;
    AssignFadeTexture();
}

void CameraFader::AssignFadeTexture() {
    actualFadeTexture = tempFadeTexture ? tempFadeTexture : camera.fadeTexture;
}

// Drawing

void CameraFader::DrawFullScreen(const std::shared_ptr<Ostra::Texture>& texture) {
    Ostra::GUI::DrawTexture(Ostra::Rect(0.0f, 0.0f, static_cast<float>(KelScreen::width()),
                                        static_cast<float>(KelScreen::height())),
                            texture);
}

void CameraFader::Draw() {
    // The GUI colour is shared, so each path that changes it puts this value back.
    const Ostra::Color colour = Ostra::GUI::color();
    if (timelineFadeOverride) {
        Ostra::GUI::SetColor(Ostra::Color(colour.r, colour.g, colour.b, timelineFadeWeight));
        Ostra::GUI::SetDepth(camera.drawDepth);
        DrawFullScreen(timelineFadeTexture);
        Ostra::GUI::SetColor(colour);
        return;
    }
    // While overlay frames remain, the image is drawn solid whatever alpha says, and Update holds
    // the fade still.
    if (camera.overlayFrames >= 1 && camera.renderFading && actualFadeTexture) {
        Ostra::GUI::SetDepth(camera.drawDepth);
        Ostra::GUI::SetColor(Ostra::Color(colour.r, colour.g, colour.b, 1.0f));
        DrawFullScreen(actualFadeTexture);
        Ostra::GUI::SetColor(colour);
        return;
    }
    if (alpha <= 0.0f) {
        // A fade-out whose curve still gives 0 counts as fading and keeps its temporary image;
        // after a fade-in the image is dropped.
        if (actualFadeTexture != camera.fadeTexture && !isFading()) ReleaseFadeTexture();
        return;
    }

    Ostra::GUI::SetColor(Ostra::Color(colour.r, colour.g, colour.b, alpha));
    Ostra::GUI::SetDepth(camera.drawDepth);
    StateHandler* handler = KickStarter::stateHandler();
    if (handler != nullptr && handler->IsPaused()) {
        // Hide skips only the drawing; the fade's state is kept for when the pause ends.
        if (cameraFadePauseBehaviour == CameraFadePauseBehaviour::Hide) {
            Ostra::GUI::SetColor(colour);
            return;
        }
        // A zero-length fade-in clears alpha and the timer, so later draws find no fade to show.
        if (cameraFadePauseBehaviour == CameraFadePauseBehaviour::Cancel)
            FadeIn(0.0f, true, CameraFadePauseBehaviour::Cancel);
    }
    if (isCrossfading) {
        if (crossfadeTexture)
            DrawFullScreen(crossfadeTexture);
        else
            KelDebug::LogWarning("Cannot crossfade as the crossfade texture was not succesfully generated.");
    } else if (camera.renderFading) {
        if (actualFadeTexture)
            DrawFullScreen(actualFadeTexture);
        else
            KelDebug::LogWarning("Cannot fade camera as no fade texture has been assigned.");
    }
    Ostra::GUI::SetColor(colour);
}

void CameraFader::TakeOverlayScreenshot() {
    // The capture must come before the cover goes up; the zero-length fade-out then covers the
    // screen with that same picture.
    auto overlay = ReadScreen("OverlayTexture");
    SetFadeTexture(overlay);
    if (SceneChanger* changer = KickStarter::sceneChanger()) changer->textureOnTransition = overlay;
    FadeOut(0.0f, true, CameraFadePauseBehaviour::Cancel);
}

void CameraFader::SetTimelineFadeOverride(const std::shared_ptr<Ostra::Texture>& texture, float weight) {
    if (!texture) {
        // The old texture and weight stay stored, but Draw ignores them with the flag off.
        timelineFadeOverride = false;
        return;
    }
    timelineFadeTexture = texture;
    timelineFadeWeight = weight;
    timelineFadeOverride = true;
}

} // namespace Kel
