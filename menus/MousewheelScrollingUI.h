#pragma once

#include "platform/Component.h"

#include <memory>
#include <string>

namespace Kel {

class MenuElement;

// Scrolls an element of the menu that uses this object's canvas by one slot per turn of the
// mouse wheel; the next turn needs the wheel to come back to rest first.
class MousewheelScrollingUI : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.MousewheelScrollingUI"; }

    void OnEnable() override;
    void Update() override;

    std::string inputName = "Mouse ScrollWheel";
    std::string elementToScroll;
    bool allowScrollWheel = true;
    float inputThreshold = 0.05f;

private:
    std::weak_ptr<MenuElement> element;
};

} // namespace Kel
