#include "menus/MenuInteraction.h"

#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "interaction/Button.h"

namespace Kel {

std::shared_ptr<MenuElement> MenuInteraction::DuplicateSelf(bool, bool) {
    auto copy = std::make_shared<MenuInteraction>();
    copy->fixedIcon = fixedIcon;
    copy->iconID = iconID;
    copy->Copy(*this);
    return copy;
}

void MenuInteraction::MatchInteractions(const InvInstance& invInstance) {
    if (!fixedIcon) return;
    bool match = false;
    for (const InvInteraction& interaction : invInstance.Interactions())
        if (interaction.icon.id == iconID) match = true;
    SetIsVisible(match);
}

void MenuInteraction::MatchInteractions(const std::vector<std::shared_ptr<Button>>& buttons) {
    if (!fixedIcon) return;
    bool match = false;
    for (const auto& button : buttons)
        if (button && button->iconID == iconID && !button->isDisabled) match = true;
    SetIsVisible(match);
}

void MenuInteraction::MatchUseInteraction(const Button& button) {
    if (fixedIcon && button.iconID == iconID && !button.isDisabled) SetIsVisible(true);
}

void MenuInteraction::MatchInteraction(int interactionID) {
    if (fixedIcon && interactionID == iconID) SetIsVisible(true);
}

} // namespace Kel
