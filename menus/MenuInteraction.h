#pragma once

#include "menus/MenuElement.h"

#include <memory>
#include <vector>

namespace Kel {

class Button;
class InvInstance;

// A menu element that shows an interaction icon of the cursor manager; the icon is shown when
// the hotspot or item the menu was opened for offers that interaction.
class MenuInteraction : public MenuElement {
public:
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;

    // Visible exactly when one of the stack's enabled interactions uses the icon.
    void MatchInteractions(const InvInstance& invInstance);
    // Visible exactly when one of the buttons has the icon and is not disabled.
    void MatchInteractions(const std::vector<std::shared_ptr<Button>>& buttons);
    // Shown when the button has the icon and is not disabled; never hidden.
    void MatchUseInteraction(const Button& button);
    // Shown when the ID is the icon's; never hidden.
    void MatchInteraction(int interactionID);
    bool IsDefaultIcon() const { return isDefaultIcon; }

    // One icon, or all the icons listed.
    bool fixedIcon = true;
    int iconID = -1;
    bool isDefaultIcon = false;
};

} // namespace Kel
