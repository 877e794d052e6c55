#pragma once

#include "menus/MenuElement.h"

#include <memory>

namespace Kel {

// A menu element that lists save slots or profiles.
class MenuSavesList : public MenuElement {
public:
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
};

} // namespace Kel
