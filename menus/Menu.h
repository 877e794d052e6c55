#pragma once

namespace Kel {

class InvInstance;

// One run-time menu.
class Menu {
public:
    virtual ~Menu() = default;

    bool IsOn() const { return isOn; }
    void TurnOn() { isOn = true; }
    void TurnOff() { isOn = false; }
    // Matches the interaction buttons to the stack's interactions.
    virtual void MatchInteractions(InvInstance*, bool) {}

    // The game pauses while this menu is on.
    bool pauseWhenEnabled = false;

private:
    bool isOn = false;
};

} // namespace Kel
