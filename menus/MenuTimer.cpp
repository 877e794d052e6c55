/*
 * Follows a progress reading and shows it as the length of a bar, either through an engine slider
 * or by drawing a texture. Each PreDisplay takes a reading from GetProgress, moves the followed
 * value towards it and passes it through ShownProgress to the slider or to timerRect, which
 * Display then draws. OnMenuTurnOn resets the followed value so that smoothing does not carry over
 * from the last time the menu was on.
 */
#include "menus/MenuTimer.h"

#include "characters/PlayerQTE.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "persistence/SceneChanger.h"
#include "platform/GUI.h"
#include "platform/RectTransform.h"
#include "speech/Conversation.h"

namespace Kel {

void MenuTimer::Declare() {
    isClickable = false;
    numSlots = 1;
    SetSize(Ostra::Vector2(20.0f, 5.0f));
    MenuElement::Declare();
    doInvert = false;
    timerType = Kel_TimerType::Conversation;
    uiSlider = nullptr;
    uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    smoothingFactor = 0.0f;
    autoSetVisibility = false;
}

std::shared_ptr<MenuElement> MenuTimer::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuTimer>();
    copy->Declare();
    // Declare has given the copy its defaults, and CopyTimer then overwrites them.
    copy->CopyTimer(*this, ignoreOstraUI);
    return copy;
}

void MenuTimer::CopyTimer(const MenuTimer& timer, bool ignoreOstraUI) {
    uiSlider = ignoreOstraUI ? nullptr : timer.uiSlider;
    doInvert = timer.doInvert;
    timerTexture = timer.timerTexture;
    timerType = timer.timerType;
    uiSelectableHideStyle = timer.uiSelectableHideStyle;
    smoothingFactor = timer.smoothingFactor;
    autoSetVisibility = timer.autoSetVisibility;
    Copy(timer);
}

void MenuTimer::LoadOstraUI(Menu*, Ostra::UI::Canvas* canvas, bool) {
    uiSlider = LinkUIElement<Ostra::UI::Slider>(canvas);
    Ostra::UI::Slider* slider = uiSlider.Get();
    if (slider == nullptr) return;
    // The range matches ShownProgress, which gives a fraction; whole numbers would leave just an
    // empty or a full bar.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetWholeNumbers(false);
    slider->SetValue(1.0f);
    // The slider is a display and takes no input, so it gives up the selection before it is made
    // non-interactable.
    DeselectIfSelected(slider->sceneObject());
    slider->SetInteractable(false);
}

Ostra::UI::RectTransform* MenuTimer::GetRectTransform(int) {
    Ostra::UI::Slider* slider = uiSlider.Get();
    return slider != nullptr ? slider->sceneObject().GetComponent<Ostra::UI::RectTransform>() : nullptr;
}

bool MenuTimer::ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) {
    const Ostra::UI::Slider* slider = uiSlider.Get();
    if (slider != nullptr && &slider->sceneObject() == sceneObject) return true;
    return id != 0 && id == linkedUiID;
}

void MenuTimer::OnMenuTurnOn(Menu* menu) {
    // A negative value marks that no reading has been taken yet, which makes PreDisplay jump to
    // the first one instead of gliding to it.
    progress = -1.0f;
    progressSmoothing.Reset();
    // With no active conversation the visibility stays as it was.
    if (timerType == Kel_TimerType::Conversation && autoSetVisibility) {
        const PlayerInput* input = KickStarter::playerInput();
        if (const Conversation* conversation = input != nullptr ? input->activeConversation.Get() : nullptr)
            SetIsVisible(conversation->isTimed);
    }
    MenuElement::OnMenuTurnOn(menu);
}

float MenuTimer::GetProgress() const {
    switch (timerType) {
    case Kel_TimerType::Conversation: {
        const PlayerInput* input = KickStarter::playerInput();
        const Conversation* conversation = input != nullptr ? input->activeConversation.Get() : nullptr;
        // An untimed conversation reads 0, as does having none.
        return conversation != nullptr && conversation->isTimed ? conversation->GetTimeRemaining() : 0.0f;
    }
    case Kel_TimerType::QuickTimeEventProgress:
    case Kel_TimerType::QuickTimeEventRemaining: {
        PlayerQTE* qte = KickStarter::playerQTE();
        // Checked first, so an event that has ended gives an empty reading rather than its last
        // one.
        if (qte == nullptr || !qte->QTEIsActive()) return 0.0f;
        return timerType == Kel_TimerType::QuickTimeEventProgress ? qte->GetProgress()
                                                                  : qte->GetRemainingTimeFactor();
    }
    case Kel_TimerType::LoadingProgress: {
        const SceneChanger* changer = KickStarter::sceneChanger();
        return changer != nullptr ? changer->GetLoadingProgress() : 0.0f;
    }
    }
    return 0.0f;
}

float MenuTimer::ShownProgress() const {
    // The -1 mark counts as 0 before the inversion. With doInvert, 0.25 shows as 0.75 and -1 as a
    // full bar, not as 2.
    const float followed = progress < 0.0f ? 0.0f : progress;
    return doInvert ? 1.0f - followed : followed;
}

void MenuTimer::PreDisplay(int, int, bool) {
    // The speed passed to the smoothing falls as the factor rises: 0.5 gives 10 - 4.75 = 5.25, and
    // 1 gives 0.5.
    const float reading = GetProgress();
    // Every kind takes its first reading at once, so a loading bar follows the load from its
    // start; the inversion is applied to what is shown, not to the value being followed.
    if (progress < 0.0f || smoothingFactor <= 0.0f)
        progress = reading;
    else
        progress = progressSmoothing.Update(progress, reading, 10.0f - 9.5f * smoothingFactor);
    // With an engine slider the drawn rectangle is not needed, so timerRect is left alone.
    if (Ostra::UI::Slider* slider = uiSlider.Get()) {
        slider->SetValue(ShownProgress());
        UpdateUISelectable(slider, uiSelectableHideStyle);
        return;
    }
    // Starts again from the full rectangle each time, or the width would shrink further with each
    // call. A width of 200 at 0.25 gives 50.
    timerRect = relativeRect;
    timerRect.width *= ShownProgress();
}

void MenuTimer::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    // Uses the rectangle from the last PreDisplay, so that has to run first.
    if (timerTexture) Ostra::GUI::DrawTexture(ZoomRect(timerRect, zoom), timerTexture);
    MenuElement::Display(style, slot, zoom, isActive);
}

} // namespace Kel
