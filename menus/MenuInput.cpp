#include "menus/MenuInput.h"

namespace Kel {

std::shared_ptr<MenuElement> MenuInput::DuplicateSelf(bool, bool) {
    auto copy = std::make_shared<MenuInput>();
    copy->Copy(*this);
    copy->label = label;
    copy->inputType = inputType;
    copy->characterLimit = characterLimit;
    copy->requireSelection = requireSelection;
    return copy;
}

void MenuInput::Deselect() {}

void MenuInput::CheckForInput(const std::string&, const std::string&, bool, const std::string&) {}

} // namespace Kel
