#pragma once

namespace Kel {

// Base of the menu element kinds.
class MenuElement {
public:
    virtual ~MenuElement() = default;
    bool IsVisible() const { return isVisible; }
    void SetVisible(bool value) { isVisible = value; }

private:
    bool isVisible = true;
};

} // namespace Kel
