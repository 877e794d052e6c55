#include "menus/MenuJournal.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"

namespace Kel {

std::shared_ptr<MenuElement> MenuJournal::DuplicateSelf(bool, bool) {
    auto copy = std::make_shared<MenuJournal>();
    copy->Copy(*this);
    copy->pages = pages;
    copy->showPage = showPage;
    return copy;
}

bool MenuJournal::CanBeShifted(Kel_ShiftInventory shiftType) {
    if (pages.empty()) return false;
    if (shiftType == Kel_ShiftInventory::ShiftPrevious) return showPage != 1;
    return showPage < static_cast<int>(pages.size());
}

void MenuJournal::Shift(Kel_ShiftInventory shiftType, bool doLoop, int amount) {
    const int count = static_cast<int>(pages.size());
    showPage += shiftType == Kel_ShiftInventory::ShiftPrevious ? -amount : amount;
    if (showPage < 1)
        showPage = doLoop ? count : 1;
    else if (showPage > count)
        showPage = doLoop ? 1 : count;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnMenuElementShift(this, shiftType);
}

} // namespace Kel
