/*
 * Turns a press on a one-slot bar into a drag of its whole menu or of one named element on it.
 * ProcessClick has StartDrag record the target and its starting offset, then registers the bar
 * with the player input; DoDrag later adds the pointer's movement to that start and hands the sum
 * to the target with the limiting rectangle. Targets are held weakly, so one destroyed in mid-drag
 * makes DoDrag return false. The remaining code translates, sizes and draws the bar's label.
 */
#include "menus/MenuDrag.h"

#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuScreen.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/GUIStyle.h"

namespace Kel {

void MenuDrag::Declare() {
    label = "Button";
    anchor = Ostra::TextAnchor::MiddleCenter;
    textEffects = TextEffects::None;
    dragRect = Ostra::Rect();
    dragType = DragElementType::EntireMenu;
    elementName.clear();
    isClickable = true;
    numSlots = 1;
    SetSize(Ostra::Vector2(10.0f, 5.0f));
    MenuElement::Declare();
}

// The state of a drag under way (start position, menu and element targets) is not carried over, so
// a copy begins idle.
std::shared_ptr<MenuElement> MenuDrag::DuplicateSelf(bool, bool) {
    auto copy = std::make_shared<MenuDrag>();
    copy->Declare();
    copy->CopyDrag(*this);
    return copy;
}

void MenuDrag::CopyDrag(const MenuDrag& drag) {
    label = drag.label;
    anchor = drag.anchor;
    textEffects = drag.textEffects;
    dragRect = drag.dragRect;
    dragType = drag.dragType;
    elementName = drag.elementName;
    Copy(drag);
}

// Other mouse states are refused before anything happens, so they neither restart a drag nor raise
// a click event.
bool MenuDrag::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (mouseState != MouseState::SingleClick) return false;
    StartDrag(menu);
    if (PlayerInput* input = KickStarter::playerInput()) input->SetActiveDragElement(this);
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

void MenuDrag::StartDrag(Menu* menu) {
    menuToDrag = menu != nullptr ? menu->weak_from_this() : std::weak_ptr<Menu>();
    // The previous target is dropped before the lookup, so a refused or failed one leaves nothing
    // for DoDrag to move.
    elementToDrag.reset();
    if (menu == nullptr) return;
    if (dragType == DragElementType::EntireMenu) {
        dragStartPosition = menu->GetDragStart();
        return;
    }
    if (elementName.empty()) return;
    MenuElement* element = PlayerMenus::GetElementWithName(menu->title, elementName);
    if (element == nullptr) {
        KelDebug::LogWarning("Cannot drag " + elementName + " as it cannot be found on " + menu->title);
    } else if (element->positionType == Kel_PositionType2::Aligned) {
        KelDebug::LogWarning("Cannot drag " + elementName + " as its Position is set to Aligned");
    } else if (menu->sizeType == Kel_SizeType::Automatic) {
        KelDebug::LogWarning("Cannot drag " + elementName + " as its parent Menu's Size is set to Automatic");
    } else {
        elementToDrag = element->weak_from_this();
        dragStartPosition = element->GetDragStart();
    }
}

Ostra::Rect MenuDrag::GetDragRectRelative() const {
    if (sizeType == Kel_SizeType::AbsolutePixels) return dragRect;
    // Outside pixel sizing the rectangle is in percent: a width of 50 on an area 800 wide gives
    // 400 pixels.
    const Ostra::Rect area = MenuScreen::PlayableArea();
    return {dragRect.x * area.width / 100.0f, dragRect.y * area.height / 100.0f,
            dragRect.width * area.width / 100.0f, dragRect.height * area.height / 100.0f};
}

bool MenuDrag::DoDrag(Ostra::Vector2 dragVector) {
    // The sum is rebuilt from the fixed start each time, not from the last offset: a start of (20,
    // 0) and a movement of (5, 3) give (25, 3).
    const Ostra::Vector2 offset(dragStartPosition.x + dragVector.x, dragStartPosition.y + dragVector.y);
    if (dragType == DragElementType::EntireMenu) {
        const auto menu = menuToDrag.lock();
        if (!menu || !menu->IsEnabled() || menu->IsFading()) return false;
        menu->SetDragOffset(offset, GetDragRectRelative());
        return true;
    }
    const auto element = elementToDrag.lock();
    if (!element) return false;
    element->SetDragOffset(offset, GetDragRectRelative());
    return true;
}

// Once the target is known to exist, the answer is simply whether the point lies outside the bar's
// only slot.
bool MenuDrag::CheckStop(Ostra::Vector2 mousePosition) {
    const auto menu = menuToDrag.lock();
    if (!menu) return false;
    if (dragType == DragElementType::SingleElement && elementToDrag.expired()) return false;
    return !menu->IsPointerOverSlot(this, 0, mousePosition);
}

std::string MenuDrag::GetLabel(int, int languageNumber) {
    return TranslateLabel(label, languageNumber);
}

void MenuDrag::PreDisplay(int, int languageNumber, bool) {
    // Display draws this stored text, so a change of language shows only after this has run again.
    fullText = TranslateLabel(label, languageNumber);
}

void MenuDrag::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    style.alignment = anchor;
    // The font only ever shrinks, and the result is cut to a whole number: 15 at zoom 0.5 becomes
    // 7.
    if (zoom < 1.0f) style.fontSize = static_cast<int>(static_cast<float>(style.fontSize) * zoom);
    DrawText(ZoomRect(relativeRect, zoom), fullText, style, textEffects, 2.0f);
}

void MenuDrag::AutoSize() {
    if (label.empty() && backgroundTexture) {
        MenuElement::AutoSize(Ostra::GUIContent(backgroundTexture));
        return;
    }
    MenuElement::AutoSize(Ostra::GUIContent(TranslateLabel(label, Options::GetLanguage())));
}

std::string MenuDrag::GetTranslatableString(int) const {
    return label;
}

int MenuDrag::GetTranslationID(int) const {
    return lineID;
}

Kel_TextType MenuDrag::GetTranslationType(int) const {
    return Kel_TextType::MenuElement;
}

} // namespace Kel
