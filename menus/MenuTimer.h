#pragma once

#include "core/LerpUtils.h"
#include "menus/MenuElement.h"

#include <memory>

namespace Kel {

// What a timer bar shows.
enum class Kel_TimerType {
    Conversation = 0,
    QuickTimeEventProgress = 1,
    QuickTimeEventRemaining = 2,
    LoadingProgress = 3
};

// A bar whose length shows a progress between 0 and 1: the time left of a timed conversation,
// a quick-time event or a scene being loaded.
class MenuTimer : public MenuElement {
public:
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    Ostra::UI::RectTransform* GetRectTransform(int slot) override;
    bool ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) override;
    void OnMenuTurnOn(Menu* menu) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;

    void CopyTimer(const MenuTimer& timer, bool ignoreOstraUI);
    // The reading of the timer's source, 0 to 1.
    float GetProgress() const;
    // The length the bar shows, inverted when asked.
    float ShownProgress() const;

    Ostra::Ref<Ostra::UI::Slider> uiSlider;
    // Show 1 - progress.
    bool doInvert = false;
    std::shared_ptr<Ostra::Texture> timerTexture;
    Kel_TimerType timerType = Kel_TimerType::Conversation;
    UISelectableHideStyle uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    // 0: the bar jumps to each reading; above 0 it follows smoothly, slower the higher.
    float smoothingFactor = 0.0f;
    // A conversation timer shows itself only for timed conversations.
    bool autoSetVisibility = false;
    LerpUtils::FloatLerp progressSmoothing;
    // The followed reading, before inversion; -1 right after the menu turns on.
    float progress = -1.0f;
    Ostra::Rect timerRect;
};

} // namespace Kel
