#include "menus/MenuJournal.h"

namespace Kel {

std::shared_ptr<MenuElement> MenuJournal::DuplicateSelf(bool, bool) {
    auto copy = std::make_shared<MenuJournal>();
    copy->Copy(*this);
    copy->pages = pages;
    copy->showPage = showPage;
    return copy;
}

} // namespace Kel
