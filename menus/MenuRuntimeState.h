#pragma once

#include "core/KelEnums.h"
#include "platform/Canvas.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Vector.h"

#include <memory>
#include <vector>

namespace Ostra {
class Animator;
} // namespace Ostra

namespace Kel {

class Hotspot;
class InvInstance;
class MenuElement;
class Speech;

// What a menu holds while the game runs, kept apart from its authored settings: the transition
// under way, the selection, the rectangle laid out, what the menu was opened for and the engine UI
// objects it drives.
struct MenuRuntimeState {
    Ostra::Ref<Ostra::UI::Canvas> runtimeCanvas;
    std::vector<MenuElement*> visibleElements;
    float transitionProgress = 0.0f;
    MenuElement* selected_element = nullptr;
    int selected_slot = 0;
    bool isDuplicate = false;
    Ostra::Vector2 defaultRectTransformLocalPosition;
    Speech* speech = nullptr;
    std::shared_ptr<InvInstance> forInvInstance;
    Ostra::Ref<Hotspot> forHotspot;
    Ostra::Ref<Ostra::UI::CanvasScaler> canvasScaler;
    Ostra::Ref<Ostra::UI::CanvasGroup> canvasGroup;
    Ostra::Ref<Ostra::Animator> canvasAnimator;
    float fadeStartTime = 0.0f;
    bool isFading = false;
    FadeType fadeType = FadeType::fadeIn;
    Ostra::Vector2 panOffset;
    Ostra::Vector2 dragOffset;
    float zoomAmount = 1.0f;
    GameState gameStateWhenTurnedOn = GameState::Normal;
    bool isEnabled = false;
    bool isDisabledForScreenshot = false;
    bool canDoSmoothing = false;
    int elementCount = -1;
    Ostra::Vector2 biggestElementSize;
    Ostra::Rect rect;
};

} // namespace Kel
