#pragma once

#include "gamedata/Document.h"
#include "menus/MenuElement.h"

#include <memory>
#include <vector>

namespace Kel {

// A menu element that shows pages, one at a time.
class MenuJournal : public MenuElement {
public:
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    bool CanBeShifted(Kel_ShiftInventory shiftType) override;

    using MenuElement::Shift;
    // Turns pages; with doLoop an overshoot lands on the page at the other end.
    void Shift(Kel_ShiftInventory shiftType, bool doLoop, int amount);

    std::vector<JournalPage> pages{JournalPage()};
    // Counted from 1; 0 when the journal has no pages.
    int showPage = 1;
};

} // namespace Kel
