#pragma once

#include "menus/MenuElement.h"

#include <memory>
#include <string>

namespace Kel {

// Which keys a text box accepts.
enum class Kel_InputType { AlphaNumeric = 0, NumbericOnly = 1, AllowSpecialCharacters = 2 };

// A menu element the player types text into.
class MenuInput : public MenuElement {
public:
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;

    // Told by the runtime that it no longer takes key presses.
    void Deselect();
    // A key press of the drawing pass, while the box is selected.
    void CheckForInput(const std::string& keycode, const std::string& character, bool shift,
                       const std::string& menuName);

    std::string label = "Element";
    Kel_InputType inputType = Kel_InputType::AlphaNumeric;
    int characterLimit = 10;
    // Takes keys only after it has been selected.
    bool requireSelection = false;
};

} // namespace Kel
