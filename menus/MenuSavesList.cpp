#include "menus/MenuSavesList.h"

namespace Kel {

std::shared_ptr<MenuElement> MenuSavesList::DuplicateSelf(bool, bool) {
    auto copy = std::make_shared<MenuSavesList>();
    copy->Copy(*this);
    return copy;
}

} // namespace Kel
