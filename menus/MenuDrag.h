#pragma once

#include "core/KelEnums.h"
#include "gamedata/ITranslatable.h"
#include "menus/MenuElement.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <string>

namespace Kel {

// What a drag bar moves.
enum class DragElementType { EntireMenu = 0, SingleElement = 1 };

// A one-slot bar that, pressed and held, drags its menu or one of its elements within a rectangle.
class MenuDrag : public MenuElement, public ITranslatable {
public:
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    // A single click starts the drag, which the input reader carries on while the pointer is held.
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    void AutoSize() override;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;

    void CopyDrag(const MenuDrag& drag);
    void StartDrag(Menu* menu);
    // Moves what is dragged by the pointer's offset since the press; false when nothing can move.
    bool DoDrag(Ostra::Vector2 dragVector);
    // True when a release at the point (y from the top) ends the drag.
    bool CheckStop(Ostra::Vector2 mousePosition);
    // The drag rectangle in pixels.
    Ostra::Rect GetDragRectRelative() const;

    std::string label = "Button";
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleCenter;
    TextEffects textEffects = TextEffects::None;
    Ostra::Rect dragRect;
    DragElementType dragType = DragElementType::EntireMenu;
    std::string elementName;
    Ostra::Vector2 dragStartPosition;
    std::weak_ptr<Menu> menuToDrag;
    std::weak_ptr<MenuElement> elementToDrag;
    std::string fullText;
};

} // namespace Kel
