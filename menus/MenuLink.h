#pragma once

#include "platform/Component.h"

#include <memory>
#include <string>

namespace Ostra {
class TextMesh;
} // namespace Ostra

namespace Kel {

class Menu;
class MenuElement;

// A scene object that stands for one slot of a menu element, for instance a sign in the world
// that shows a button's label and clicks it.
class MenuLink : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.MenuLink"; }

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The element's label for the slot; "" without an element.
    std::string GetLabel(int languageNumber) const;
    bool IsVisible() const;
    // Clicks the slot, as the menu runtime would.
    void Interact();

    std::string menuName;
    std::string elementName;
    int slot = 0;
    // The object's 3D text shows the element's label.
    bool setTextLabels = false;

private:
    std::weak_ptr<Menu> menu;
    std::weak_ptr<MenuElement> element;
    Ostra::Ref<Ostra::TextMesh> textMesh;
};

} // namespace Kel
