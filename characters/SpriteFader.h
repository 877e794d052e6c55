#pragma once

#include "core/KelEnums.h"
#include "platform/Component.h"
#include "platform/Routine.h"

#include <vector>

namespace Ostra {
class SpriteRenderer;
}

namespace Kel {

// Fades a sprite (and optionally those below it) in or out by its colour's alpha.
class SpriteFader : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.SpriteFader"; }

    void Awake() override;

    void SetAlpha(float alpha);
    float GetAlpha() const;
    void SetEnabledState(bool value);
    // A negative startAlpha fades from the current alpha.
    void Fade(FadeType _fadeType, float _fadeTime, float startAlpha = -1.0f);
    void EndFade();

    bool affectChildren = false;
    bool isFading = true;
    float fadeStartTime = 0.0f;
    float fadeTime = 0.0f;
    FadeType fadeType = FadeType::fadeIn;

private:
    Ostra::Routine DoFade();

    Ostra::Ref<Ostra::SpriteRenderer> spriteRenderer;
    std::vector<Ostra::Ref<Ostra::SpriteRenderer>> childSprites;
    Ostra::RoutineHandle fadeRoutine;
};

} // namespace Kel
