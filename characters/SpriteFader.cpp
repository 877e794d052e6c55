/*
 * Fades sprites by working out alpha from the elapsed time instead of adding steps. Fade settles
 * the starting alpha, shifts the start time to match and launches DoFade, while EndFade jumps
 * straight to the final alpha. Awake has to run first, because it collects the renderers that the
 * other methods write to.
 */
#include "characters/SpriteFader.h"

#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

#include <algorithm>

namespace Kel {

void SpriteFader::Awake() {
    spriteRenderer = GetComponent<Ostra::SpriteRenderer>();
    if (affectChildren)
        for (Ostra::SpriteRenderer* child : GetComponentsInChildren<Ostra::SpriteRenderer>(true))
            childSprites.emplace_back(child);
}

void SpriteFader::SetAlpha(float alpha) {
    if (affectChildren && !childSprites.empty()) {
        for (const auto& child : childSprites)
            if (child) child->color.a = alpha;
    } else if (Ostra::SpriteRenderer* own = spriteRenderer.Get()) {
        own->color.a = alpha;
    }
}

// Reads the object's own renderer even when children are faded; without one it reports fully
// opaque.
float SpriteFader::GetAlpha() const {
    const Ostra::SpriteRenderer* own = spriteRenderer.Get();
    return own != nullptr ? own->color.a : 1.0f;
}

void SpriteFader::SetEnabledState(bool value) {
    if (Ostra::SpriteRenderer* own = spriteRenderer.Get()) own->SetEnabled(value);
    if (affectChildren)
        for (const auto& child : childSprites)
            if (child) child->SetEnabled(value);
}

void SpriteFader::Fade(FadeType _fadeType, float _fadeTime, float startAlpha) {
    // Two routines at once would both write the alpha.
    StopRoutine(fadeRoutine);
    float alpha;
    if (startAlpha >= 0.0f) {
        SetAlpha(startAlpha);
        alpha = startAlpha;
    } else {
        if (spriteRenderer && !spriteRenderer->enabled()) {
            SetEnabledState(true);
            // A disabled sprite counts as invisible, so its fade in starts from 0 whatever alpha
            // its colour still holds.
            if (_fadeType == FadeType::fadeIn) SetAlpha(0.0f);
        }
        alpha = GetAlpha();
    }
    fadeType = _fadeType;
    fadeTime = _fadeTime;
    // The progress starts where the current alpha lies, so a fade from a partial alpha goes on
    // from it at the full-range rate.
    const float done = fadeType == FadeType::fadeIn ? alpha : 1.0f - alpha;
    // Fading in from 0.25 over 2 seconds puts the start 0.5 seconds in the past, leaving 1.5
    // seconds to run.
    fadeStartTime = Ostra::Time::time() - done * fadeTime;
    if (fadeTime > 0.0f)
        fadeRoutine = StartRoutine(DoFade());
    else
        EndFade();
}

void SpriteFader::EndFade() {
    StopRoutine(fadeRoutine);
    isFading = false;
    SetAlpha(fadeType == FadeType::fadeOut ? 0.0f : 1.0f);
}

Ostra::Routine SpriteFader::DoFade() {
    SetEnabledState(true);
    isFading = true;
    float alpha = GetAlpha();
    while (fadeType == FadeType::fadeIn ? alpha < 1.0f : alpha > 0.0f) {
        // The clamp makes alpha reach exactly 0 or 1, which is what ends the loop.
        const float progress = std::clamp((Ostra::Time::time() - fadeStartTime) / fadeTime, 0.0f, 1.0f);
        alpha = fadeType == FadeType::fadeIn ? progress : 1.0f - progress;
        SetAlpha(alpha);
        co_await Ostra::WaitForFixedUpdate{};
    }
    SetAlpha(fadeType == FadeType::fadeIn ? 1.0f : 0.0f);
    isFading = false;
}

} // namespace Kel
