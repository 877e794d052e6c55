/*
 * Keeps track of which element and slot of a menu is selected by keys or a controller, and moves
 * that selection between visible elements. Menus drawn by the engine UI leave movement to its
 * event system, so here they are only told which control to take. For the others, AutoSelect finds
 * a starting point or replaces a hidden selection, and GetNextSlot turns a push into a direction
 * and looks for the best slot that way. Both searches compare slot centres in the menu's absolute
 * coordinates.
 */
#include "menus/Menu.h"

#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "menus/PlayerMenus.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"

#include <cmath>

namespace Kel {

// With automatic selection, elements that offer no object are passed over until one does. With a
// named element the search ends at the first match, even if that element has no object to give.
Ostra::SceneObject* Menu::GetObjectToSelect() const {
    if (autoSelectFirstVisibleElement) {
        for (MenuElement* element : visibleElements)
            if (element != nullptr)
                if (Ostra::SceneObject* object = element->GetObjectToSelect(0)) return object;
        return nullptr;
    }
    if (firstSelectedElement.empty()) return nullptr;
    for (MenuElement* element : visibleElements)
        if (element != nullptr && element->title == firstSelectedElement)
            return element->GetObjectToSelect(0);
    return nullptr;
}

// Keyboard and controller selection

void Menu::Select(const std::string& elementName, int slotIndex) {
    MenuElement* element = GetElementWithName(elementName);
    if (element == nullptr) {
        KelDebug::LogWarning("Cannot find element '" + elementName + "' inside Menu '" + title + "'");
        return;
    }
    Select(element, slotIndex);
}

// The selection is stored for either kind of menu before the event system is involved, so a
// disabled engine UI menu still remembers it. A hidden element is refused and the old selection
// stays.
void Menu::Select(MenuElement* element, int slotIndex) {
    if (element == nullptr) return;
    if (!element->IsVisible()) {
        KelDebug::LogWarning("Cannot select element '" + element->title + "' inside Menu '" + title +
                             "' because it is not visible!");
        return;
    }
    selected_element = element;
    selected_slot = slotIndex;
    if (!IsOstraUI() || !IsEnabled()) return;
    // The event system takes the chosen slot's control: for a many-slot element the first
    // slot's would be another entry than the one selected.
    Ostra::SceneObject* object = element->GetObjectToSelect(slotIndex);
    PlayerMenus* menus = KickStarter::playerMenus();
    if (object != nullptr && menus != nullptr) menus->SelectUIElement(object);
}

void Menu::AutoSelect() {
    if (IsOstraUI() || visibleElements.empty()) return;
    if (selected_element == nullptr) {
        for (MenuElement* element : visibleElements) {
            if (element != nullptr && element->isClickable && element->GetNumSlots() > 0) {
                selected_element = element;
                return;
            }
        }
        return;
    }
    // The hidden element's last slot position is still used as the starting point, so the
    // selection jumps to whatever visible slot lies closest to it.
    if (!selected_element->IsVisible()) GetNearestSlot(selected_element, selected_slot);
}

// Squared distances are enough for ranking and avoid a square root. The comparison is strict, so
// on a tie the slot met first wins, and with no visible slots the selection is left alone.
void Menu::GetNearestSlot(const MenuElement* currentElement, int currentSlotIndex) {
    if (currentElement == nullptr) return;
    const Ostra::Vector2 c = GetRectAbsolute(currentElement->GetSlotRectRelative(currentSlotIndex)).center();
    MenuElement* nearest = nullptr;
    int nearestSlot = 0;
    float nearestDistance = 0.0f;
    for (MenuElement* element : visibleElements) {
        if (element == nullptr) continue;
        const std::vector<Ostra::Vector2> centres = element->GetSlotCentres(*this);
        for (std::size_t j = 0; j < centres.size(); ++j) {
            const float distance = (centres[j] - c).sqrMagnitude();
            if (nearest == nullptr || distance < nearestDistance) {
                nearest = element;
                nearestSlot = static_cast<int>(j);
                nearestDistance = distance;
            }
        }
    }
    if (nearest == nullptr) return;
    selected_element = nearest;
    selected_slot = nearestSlot;
}

bool Menu::GetNextSlot(Ostra::Vector2 inputDirection, bool scrollingLocked) {
    if (IsOstraUI()) return false;
    const float h = inputDirection.x;
    const float v = inputDirection.y;
    // The vertical axis is asked first, so a diagonal push moves up or down.
    Ostra::Vector2 direction;
    // Input counts up as positive while screen y grows downwards, so a push of 0.5 upwards becomes
    // (0, -1). Values within 0.1 of zero are ignored on both axes.
    if (v > 0.1f)
        direction = Ostra::Vector2(0.0f, -1.0f);
    else if (v < -0.1f)
        direction = Ostra::Vector2(0.0f, 1.0f);
    else if (h < -0.1f)
        direction = Ostra::Vector2(-1.0f, 0.0f);
    else if (h > 0.1f)
        direction = Ostra::Vector2(1.0f, 0.0f);
    else
        return false;
    GetNextSlot(direction, scrollingLocked, selected_element, selected_slot);
    // True means that a direction was pushed, not that the selection moved.
    return true;
}

void Menu::GetNextSlot(Ostra::Vector2 direction, bool scrollingLocked, MenuElement* currentElement,
                       int currentSlotIndex) {
    if (currentElement == nullptr) return;
    // The element is offered the direction first, so a slider can use it to change its value
    // instead. This happens before the scrolling lock is looked at, so the lock holds back only
    // the move to another slot.
    if (currentElement->KeyboardControl(direction) || scrollingLocked) return;

    const Ostra::Vector2 c = GetRectAbsolute(currentElement->GetSlotRectRelative(currentSlotIndex)).center();
    // A quarter turn of the direction, used to measure how far a slot lies off to the side: up,
    // (0, -1), gives (1, 0).
    const Ostra::Vector2 side(-direction.y, direction.x);
    MenuElement* candidate = currentElement;
    int candidateSlot = currentSlotIndex;
    float best = -1.0f;
    for (MenuElement* element : visibleElements) {
        if (element == nullptr) continue;
        const std::vector<Ostra::Vector2> centres = element->GetSlotCentres(*this);
        for (std::size_t j = 0; j < centres.size(); ++j) {
            const Ostra::Vector2 d = centres[j] - c;
            const float forward = Ostra::Vector2::Dot(d, direction);
            const float across = Ostra::Vector2::Dot(d, side);
            const float distance = d.sqrMagnitude();
            // Within a cone around the direction, and not the slot itself.
            if (forward <= 0.0f || std::abs(across * 0.5f) >= std::abs(forward) ||
                Ostra::Mathf::Approximately(distance, 0.0f))
                continue;
            // Dividing by the squared distance favours slots that are both near and straight
            // ahead. A slot 100 ahead scores 100 / 10000 = 0.01, one 80 ahead and 60 across scores
            // 0.008, and one 50 ahead scores 0.02. Scores are positive, so a negative best means
            // nothing has been found yet.
            const float score = forward / distance;
            if (best < 0.0f || score > best) {
                best = score;
                candidate = element;
                candidateSlot = static_cast<int>(j);
            }
        }
    }
    // With nothing in that direction the selection stays and no hover sound plays.
    if (candidate == currentElement && candidateSlot == currentSlotIndex) return;
    selected_element = candidate;
    selected_slot = candidateSlot;
    if (SceneSettings* scene = KickStarter::sceneSettings())
        scene->PlayDefaultSound(candidate->GetHoverSound(candidateSlot), false, false);
}

} // namespace Kel
