/*
 * Copies interaction records, tells whether one has been edited, and builds the label of a record
 * from a cursor prefix and the hotspot's name.
 */
#include "interaction/Button.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "platform/Mathf.h"
#include "platform/StringUtil.h"

namespace Kel {

void Button::CopyButton(const Button& button) {
    // The assignment below overwrites every field, so the item mode is kept aside and restored.
    const SelectItemMode mode = selectItemMode;
    *this = button;
    selectItemMode = mode;
}

// The item mode and the item, icon and parameter IDs are not compared, so a record that differs
// only in those counts as unmodified.
bool Button::IsButtonModified() const {
    return interaction || assetFile || customScriptObject || !customScriptFunction.empty() || isDisabled ||
           playerAction != PlayerAction::DoNothing || setProximity ||
           !Ostra::Mathf::Approximately(proximity, 1.0f) || faceAfter || isBlocking;
}

std::string Button::GetFullLabel(const Hotspot* hotspot, const InvInstance*, int language) const {
    if (hotspot == nullptr) return "";
    const auto cursorManager = KickStarter::cursorManager();
    std::string prefix;
    if (cursorManager) {
        switch (hotspot->GetButtonInteractionType(this)) {
        case HotspotInteractionType::Examine:
            prefix = cursorManager->GetLabelFromID(cursorManager->lookCursor_ID, language);
            break;
        case HotspotInteractionType::Use:
        case HotspotInteractionType::UnhandledUse:
            prefix = cursorManager->GetLabelFromID(iconID, language);
            break;
        default:
            break;
        }
    }
    std::string name = hotspot->GetName(language);
    // Behind a prefix such as "Use", the name "Door" becomes "door"; with no prefix it begins the
    // label and keeps its capital.
    if (hotspot->canBeLowerCase && !prefix.empty()) name = Ostra::StringUtil::ToLower(name);
    return KelGame::CombineLanguageString(prefix, name, language, true);
}

} // namespace Kel
