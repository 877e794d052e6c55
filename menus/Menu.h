#pragma once

namespace Kel {

// One run-time menu.
class Menu {
public:
    virtual ~Menu() = default;

    bool IsOn() const { return isOn; }
    void TurnOn() { isOn = true; }
    void TurnOff() { isOn = false; }

    // The game pauses while this menu is on.
    bool pauseWhenEnabled = false;

private:
    bool isOn = false;
};

} // namespace Kel
