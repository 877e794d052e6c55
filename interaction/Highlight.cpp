/*
 * Scales material colours by an intensity that a small state machine moves along a curve. The
 * public calls set a state, a direction (1 rising, 0 holding, -1 falling) and a timer; _Update
 * advances the timer, reads the curve and writes the colours. In state None the intensity follows
 * the curve's first value, which is how SetMinHighlight shows on an object that is otherwise off.
 * Awake has to collect the original colours before a write can have an effect.
 */
#include "interaction/Highlight.h"

#include "core/KickStarter.h"
#include "platform/Material.h"
#include "platform/Mathf.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

Highlight::Highlight()
    : highlightCurve({Ostra::Keyframe(0.0f, 1.0f, 1.0f, 1.0f), Ostra::Keyframe(1.0f, 2.0f, 1.0f, 1.0f)}) {}

void Highlight::Awake() {
    std::vector<Ostra::Renderer*> renderers;
    if (affectChildren)
        renderers = GetComponentsInChildren<Ostra::Renderer>(true);
    else if (Ostra::Renderer* own = GetComponent<Ostra::Renderer>())
        renderers.push_back(own);
    // The original colour is stored once and scaled afresh on later writes, so brightening does
    // not build up from frame to frame. Materials without the colour property are left out.
    for (Ostra::Renderer* renderer : renderers) {
        for (const auto& material : renderer->materials())
            if (material && material->HasProperty(colorProperty))
                originalColors.push_back({material, material->GetColor(colorProperty)});
    }
}

void Highlight::OnEnable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Register(this);
}

void Highlight::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Unregister(this);
}

float Highlight::MinHighlight() const {
    return highlightCurve.length() > 0 ? highlightCurve[0].value : 1.0f;
}

// Takes an amount above off, not an intensity: 0.4 is stored as 1.4, and a negative amount as 1.
void Highlight::SetMinHighlight(float minHighlight) {
    MinHighlight(std::max(minHighlight, 0.0f) + 1.0f);
}

void Highlight::MinHighlight(float value) {
    // A curve without keys gets one, so that the intensity when off reads back as set.
    if (highlightCurve.length() == 0) {
        highlightCurve.AddKey(0.0f, value);
        return;
    }
    // Changing a copy and moving it back keeps the key's time and tangents.
    Ostra::Keyframe first = highlightCurve[0];
    first.value = value;
    highlightCurve.MoveKey(0, first);
}

void Highlight::_Update() {
    const float dt = Ostra::Time::deltaTime();
    if (highlightState == HighlightState::None) {
        // Materials are written only when the resting intensity moved, so an idle highlight costs
        // no colour updates.
        if (!Ostra::Mathf::Approximately(highlight, MinHighlight())) {
            highlight = MinHighlight();
            UpdateMaterials();
        }
        return;
    }
    if (highlightState == HighlightState::On) {
        // A finished rise holds at full; rising again from the timer's restart would flicker.
        highlight = highlightCurve.Evaluate(1.0f);
        UpdateMaterials();
        return;
    }
    // With no fade time the progress below is 1 at once, which also avoids a division by zero.
    const float span = fadeTime > 0.0f ? fadeTime : 0.0f;
    if (direction == 1) {
        currentTimer = std::min(currentTimer + dt, span);
        const float progress = span > 0.0f ? currentTimer / span : 1.0f;
        highlight = highlightCurve.Evaluate(progress);
        if (progress >= 1.0f) {
            // A finished rise goes three ways: a pulse turns round, a flash starts its hold, and a
            // normal rise settles in On.
            if (highlightState == HighlightState::Pulse)
                direction = -1;
            else if (highlightState == HighlightState::Flash)
                direction = 0;
            else
                highlightState = HighlightState::On;
            currentTimer = 0.0f;
        }
    } else if (direction == 0) {
        currentTimer += dt;
        if (currentTimer >= flashHoldTime) {
            direction = -1;
            currentTimer = 0.0f;
        }
    } else {
        currentTimer = std::min(currentTimer + dt, span);
        const float progress = span > 0.0f ? currentTimer / span : 1.0f;
        highlight = highlightCurve.Evaluate(1.0f - progress);
        if (progress >= 1.0f) {
            highlight = 1.0f;
            if (highlightState == HighlightState::Pulse)
                direction = 1;
            else
                highlightState = HighlightState::None;
            currentTimer = 0.0f;
        }
    }
    UpdateMaterials();
}

void Highlight::HighlightOn() {
    if ((highlightState == HighlightState::Normal && direction == 1) || highlightState == HighlightState::On)
        return;
    // From a fall the rise continues at the same intensity.
    if (direction == -1 && currentTimer > 0.0f)
        currentTimer = fadeTime - currentTimer;
    else if (direction != 1)
        currentTimer = 0.0f;
    direction = 1;
    highlightState = HighlightState::Normal;
    if (callEvents) onHighlightOn.Invoke();
}

void Highlight::HighlightOnInstant() {
    // A full timer makes a following HighlightOff compute fadeTime - fadeTime = 0, so it fades out
    // over the whole time.
    currentTimer = fadeTime;
    direction = 1;
    highlightState = HighlightState::On;
    highlight = highlightCurve.Evaluate(1.0f);
    UpdateMaterials();
    if (callEvents) onHighlightOn.Invoke();
}

void Highlight::HighlightOff() {
    if (Ostra::Mathf::Approximately(highlight, 1.0f)) {
        currentTimer = fadeTime;
        highlightState = HighlightState::None;
        UpdateMaterials();
    } else {
        highlightState = HighlightState::Normal;
        // A fall under way keeps its timer; a rise is mirrored as in HighlightOn, and a hold
        // starts its fall from full.
        if (direction != -1) {
            currentTimer = direction == 1 && currentTimer > 0.0f ? fadeTime - currentTimer : 0.0f;
            direction = -1;
        }
    }
    if (callEvents) onHighlightOff.Invoke();
}

void Highlight::HighlightOffInstant() {
    currentTimer = fadeTime;
    highlightState = HighlightState::None;
    highlight = MinHighlight();
    UpdateMaterials();
    if (callEvents) onHighlightOff.Invoke();
}

void Highlight::Flash() {
    if (highlightState == HighlightState::Flash) return;
    // A flash does not interrupt a highlight that is on, rising or holding, but it may take over
    // from a fall.
    if (highlightState != HighlightState::None && direction != -1) return;
    direction = 1;
    currentTimer = 0.0f;
    highlightState = HighlightState::Flash;
}

void Highlight::Pulse() {
    direction = 1;
    currentTimer = 0.0f;
    highlightState = HighlightState::Pulse;
}

void Highlight::CancelFlash() {
    if (highlightState != HighlightState::Flash || direction == -1) return;
    // A hold from -1 up to the hold time, then the fall.
    direction = 0;
    currentTimer = -1.0f;
}

float Highlight::GetFlashAlpha(float original) const {
    if (highlightState == HighlightState::Flash) return highlight - 1.0f;
    // Drops a share of the opacity per call, so the caller has to pass its last result back in: at
    // 0.02 seconds a frame, 1 becomes 0.9 and then 0.81. The cap at 1 stops a long frame from
    // overshooting 0.
    return Ostra::Mathf::Lerp(original, 0.0f, std::min(5.0f * Ostra::Time::deltaTime(), 1.0f));
}

void Highlight::UpdateMaterials() {
    if (!brightenMaterials) return;
    for (const MaterialColor& entry : originalColors) {
        // Alpha comes from the material's present colour, so a fade applied elsewhere survives;
        // red, green and blue are overwritten.
        const Ostra::Color current = entry.material->GetColor(colorProperty);
        entry.material->SetColor(colorProperty,
                                 Ostra::Color(entry.original.r * highlight, entry.original.g * highlight,
                                              entry.original.b * highlight, current.a));
    }
}

} // namespace Kel
