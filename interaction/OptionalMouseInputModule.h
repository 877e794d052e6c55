#pragma once

#include "platform/EventSystem.h"

namespace Kel {

// The engine UI's pointer-and-keyboard module for the framework: mouse processing is off while
// menus are driven by keyboard or controller, and without a mouse the framework's own cursor and
// interaction buttons act as one.
class OptionalMouseInputModule : public Ostra::UI::StandaloneInputModule {
public:
    std::string_view TypeName() const override { return "Kel.OptionalMouseInputModule"; }

    void Process() override;

    bool AllowMouseInput() const { return allowMouseInput; }
    void SetAllowMouseInput(bool value) { allowMouseInput = value; }
    bool CanDirectlyControlMenus() const;

protected:
    MouseInput ReadMouse() override;
    bool ProcessesPointer() override { return allowMouseInput; }
    bool UsesTouches() override;

private:
    bool allowMouseInput = true;
};

} // namespace Kel
