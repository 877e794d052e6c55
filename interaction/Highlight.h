#pragma once

#include "core/Event.h"
#include "core/KelEnums.h"
#include "platform/AnimationCurve.h"
#include "platform/Color.h"
#include "platform/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Material;
}

namespace Kel {

// Brightens an object's materials along a curve when switched on; can flash and pulse. The
// intensity runs from 1 (off) to 2 (full).
class Highlight : public Ostra::ScriptBehaviour {
public:
    Highlight();
    std::string_view TypeName() const override { return "Kel.Highlight"; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Each frame, from the state handler.
    void _Update();

    void HighlightOn();
    void HighlightOnInstant();
    void HighlightOff();
    void HighlightOffInstant();
    void Flash();
    void Pulse();
    void CancelFlash();
    // While flashing the flash's opacity; otherwise the given opacity faded towards 0.
    float GetFlashAlpha(float original) const;
    float GetFlashTime() const { return 2.0f * fadeTime; }
    float GetFadeTime() const { return fadeTime; }
    float GetHighlightIntensity() const { return highlight - 1.0f; }
    float GetHighlightAlpha() const { return highlight - 1.0f; }
    void SetMinHighlight(float minHighlight);
    // The curve's first value: the intensity when off.
    float MinHighlight() const;
    void MinHighlight(float value);
    void UpdateMaterials();

    bool IsFlashing() const { return highlightState == HighlightState::Flash; }
    HighlightState GetState() const { return highlightState; }
    int GetDirection() const { return direction; }

    bool highlightWhenSelected = true;
    bool brightenMaterials = true;
    bool affectChildren = true;
    float fadeTime = 0.3f;
    float flashHoldTime = 0.0f;
    Ostra::AnimationCurve highlightCurve;
    bool callEvents = false;
    Event<void()> onHighlightOn;
    Event<void()> onHighlightOff;
    std::string colorProperty = "_Color";

private:
    struct MaterialColor {
        std::shared_ptr<Ostra::Material> material;
        Ostra::Color original;
    };

    float highlight = 1.0f;
    int direction = 1;
    float currentTimer = 0.0f;
    HighlightState highlightState = HighlightState::None;
    std::vector<MaterialColor> originalColors;
};

} // namespace Kel
