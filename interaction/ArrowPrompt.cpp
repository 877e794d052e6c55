/*
 * Draws up to four arrows and turns a chosen direction into a cutscene or an action list. TurnOn
 * starts a fade-in, and isOn becomes true only when that fade ends, so Choose ignores directions
 * until then. A choice starts the fade-out, stops further answers and runs the arrow's list. The
 * two fades share one routine handle and hand alpha, arrowSize and directionToAnimate to
 * DrawArrows, which works out the rectangles afresh while drawing.
 */
#include "interaction/ArrowPrompt.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "cameras/MainCamera.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/GUI.h"
#include "platform/Routine.h"
#include "platform/Texture.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

// With nothing linked this does nothing, though Choose has already started fading the prompt out.
void Arrow::Run(ActionListSource source) const {
    if (source == ActionListSource::InScene) {
        if (Cutscene* cutscene = linkedCutscene.Get()) cutscene->Interact();
    } else if (linkedActionList) {
        KelGame::RunActionListAsset(linkedActionList.get());
    }
}

void Arrow::Draw() const {
    if (texture) Ostra::GUI::DrawTexture(rect, texture);
}

void ArrowPrompt::OnEnable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Register(this);
}

void ArrowPrompt::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Unregister(this);
}

void ArrowPrompt::TurnOn() {
    // With no arrow present, the input's active prompt and any running fade are left as they were.
    if (!upArrow.isPresent && !downArrow.isPresent && !leftArrow.isPresent && !rightArrow.isPresent) return;
    if (PlayerInput* input = KickStarter::playerInput()) input->activeArrows = this;
    // Both fades write alpha, so the old one has to end before another starts.
    StopRoutine(fadeRoutine);
    directionToAnimate = Kel_Direction::None;
    arrowSize = 0.05f;
    fadeRoutine = StartRoutine(FadeIn());
}

void ArrowPrompt::Disable() {
    // Another prompt may have become the active one since, so the link is cleared only while it
    // still points here.
    if (PlayerInput* input = KickStarter::playerInput();
        input != nullptr && input->activeArrows.Get() == this)
        input->activeArrows = nullptr;
    isOn = false;
}

void ArrowPrompt::TurnOff() {
    Disable();
    StopRoutine(fadeRoutine);
    alpha = 0.0f;
}

Ostra::Routine ArrowPrompt::FadeIn() {
    alpha = 0.0f;
    // At 0.05 a fixed step this takes about twenty steps; the assignment after the loop makes
    // alpha exactly 1 whatever rounding has left.
    while (alpha < 0.95f) {
        co_await Ostra::WaitForFixedUpdate{};
        alpha = std::min(1.0f, alpha + 0.05f);
    }
    alpha = 1.0f;
    isOn = true;
}

Ostra::Routine ArrowPrompt::FadeOut(Kel_Direction direction) {
    alpha = 1.0f;
    arrowSize = 0.05f;
    directionToAnimate = direction;
    // Over about nineteen steps the size grows by 0.005 each time, from 0.05 to roughly 0.145,
    // while alpha falls.
    while (alpha > 0.05f) {
        co_await Ostra::WaitForFixedUpdate{};
        alpha = std::max(0.0f, alpha - 0.05f);
        arrowSize += 0.005f;
    }
    // directionToAnimate stays set after the fade, so Choose keeps refusing until TurnOn resets it
    // to None.
    alpha = 0.0f;
}

void ArrowPrompt::Choose(Arrow& arrow, Kel_Direction direction) {
    if (!arrow.isPresent || !isOn || directionToAnimate != Kel_Direction::None) return;
    StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeOut(direction));
    // The prompt lets go of the input before the list runs; if the list turns this same prompt on
    // again at once, a later Disable would undo that.
    Disable();
    arrow.Run(source);
}

void ArrowPrompt::DoUp() {
    Choose(upArrow, Kel_Direction::Up);
}
void ArrowPrompt::DoDown() {
    Choose(downArrow, Kel_Direction::Down);
}
void ArrowPrompt::DoLeft() {
    Choose(leftArrow, Kel_Direction::Left);
}
void ArrowPrompt::DoRight() {
    Choose(rightArrow, Kel_Direction::Right);
}

Ostra::Rect ArrowPrompt::Fit(float centreX, float centreY, float width, float height) const {
    const Ostra::Rect rect = KelGame::GUIRect(centreX, centreY, width, height);
    const MainCamera* camera = KickStarter::mainCamera();
    return camera != nullptr ? camera->LimitMenuToAspect(rect) : rect;
}

Ostra::Rect ArrowPrompt::GetUpRect(float size) const {
    // The up and down arrows are twice as wide as they are tall, the left and right ones the
    // reverse. With both factors at 1 and a size of 0.05, this one is centred at (0.5, 0.1) and
    // measures 0.1 by 0.05. A larger positionFactor moves the arrows from the edges towards the
    // centre.
    return Fit(0.5f, 0.1f * positionFactor, 2.0f * size * scaleFactor, size * scaleFactor);
}
Ostra::Rect ArrowPrompt::GetDownRect(float size) const {
    return Fit(0.5f, 1.0f - 0.1f * positionFactor, 2.0f * size * scaleFactor, size * scaleFactor);
}
Ostra::Rect ArrowPrompt::GetLeftRect(float size) const {
    return Fit(0.1f * positionFactor, 0.5f, size * scaleFactor, 2.0f * size * scaleFactor);
}
Ostra::Rect ArrowPrompt::GetRightRect(float size) const {
    return Fit(1.0f - 0.1f * positionFactor, 0.5f, size * scaleFactor, 2.0f * size * scaleFactor);
}

void ArrowPrompt::DrawArrows() {
    if (alpha <= 0.0f) return;
    const Ostra::Color tint = Ostra::GUI::color();
    Ostra::GUI::SetColor(Ostra::Color(tint.r, tint.g, tint.b, alpha));
    // Until a choice is made, every present arrow gets its resting rectangle. Afterwards only the
    // chosen one is recomputed, with the growing size, and the others keep their last rectangle
    // while they fade.
    if (directionToAnimate == Kel_Direction::None) {
        if (upArrow.isPresent) upArrow.rect = GetUpRect();
        if (downArrow.isPresent) downArrow.rect = GetDownRect();
        if (leftArrow.isPresent) leftArrow.rect = GetLeftRect();
        if (rightArrow.isPresent) rightArrow.rect = GetRightRect();
    } else if (directionToAnimate == Kel_Direction::Up) {
        upArrow.rect = GetUpRect(arrowSize);
    } else if (directionToAnimate == Kel_Direction::Down) {
        downArrow.rect = GetDownRect(arrowSize);
    } else if (directionToAnimate == Kel_Direction::Left) {
        leftArrow.rect = GetLeftRect(arrowSize);
    } else {
        rightArrow.rect = GetRightRect(arrowSize);
    }
    for (const Arrow* arrow : {&upArrow, &downArrow, &leftArrow, &rightArrow})
        if (arrow->isPresent) arrow->Draw();
    // The GUI colour is shared with whatever is drawn next, so the tint found on entry is put
    // back.
    Ostra::GUI::SetColor(tint);
}

} // namespace Kel
