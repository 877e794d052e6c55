/*
 * Makes a new conversation element and fills it from this one through Copy.
 */
#include "menus/MenuConversation.h"

namespace Kel {

std::shared_ptr<MenuElement> MenuConversation::DuplicateSelf(bool, bool) {
    auto copy = std::make_shared<MenuConversation>();
    copy->Copy(*this);
    return copy;
}

} // namespace Kel
