/*
 * Answers look-ups on the interaction icons by ID and decides whether an icon that a hotspot
 * leaves unhandled may run a fallback list. The look-ups scan cursorIcons in order, so with
 * duplicate IDs the first icon wins. Fallback lists are matched to icons by position, so both
 * vectors have to be reordered together.
 */
#include "interaction/CursorManager.h"

#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "platform/Application.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

bool CursorManager::AllowUnhandledIcons() const {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return false;
    switch (settings->interactionMethod) {
    case Kel_InteractionMethod::ChooseInteractionThenHotspot:
        return true;
    // When the hotspot is chosen first, fallbacks are refused if icons are cycled on the cursor or
    // hidden automatically.
    case Kel_InteractionMethod::ChooseHotspotThenInteraction:
        return settings->selectInteractions != SelectInteractions::CyclingCursorAndClickingHotspot &&
               !settings->autoHideInteractionIcons;
    default:
        return false;
    }
}

std::vector<std::string> CursorManager::GetLabelsArray(bool includeNone) const {
    std::vector<std::string> labels;
    if (includeNone) labels.emplace_back("(None)");
    for (const CursorIcon& icon : cursorIcons)
        labels.push_back(std::to_string(icon.id) + ": " + icon.label);
    return labels;
}

std::string CursorManager::GetLabelFromID(int id, int languageNumber) const {
    const CursorIcon* icon = GetCursorIconFromID(id);
    if (icon == nullptr) return "";
    // Translations are loaded only while the game plays.
    if (languageNumber > 0 && Ostra::Application::isPlaying())
        return RuntimeLanguages::Translate(icon->label, icon->lineID, languageNumber,
                                           Kel_TextType::CursorIcon);
    // The authored label goes out with its tokens as written, unlike the result of
    // CursorIcon::GetLabel.
    return icon->label;
}

const CursorIcon* CursorManager::GetCursorIconFromID(int id) const {
    for (const CursorIcon& icon : cursorIcons)
        if (icon.id == id) return &icon;
    return nullptr;
}

int CursorManager::GetIntFromID(int id) const {
    for (size_t i = 0; i < cursorIcons.size(); ++i)
        if (cursorIcons[i].id == id) return static_cast<int>(i);
    // A result of 0 means either the first icon or no match; GetCursorIconFromID tells the two
    // apart.
    return 0;
}

ActionListAsset* CursorManager::GetUnhandledInteraction(int id) const {
    if (!AllowUnhandledIcons()) return nullptr;
    for (size_t i = 0; i < cursorIcons.size(); ++i) {
        if (cursorIcons[i].id != id) continue;
        // The fallback vector may be shorter than the icon list, and an icon past its end has no
        // fallback.
        return i < unhandledCursorInteractions.size() ? unhandledCursorInteractions[i].get() : nullptr;
    }
    return nullptr;
}

// With displayCountSize at 1.6 and a screen 1920 pixels wide, the font size is 1.6 * 1920 / 100 =
// 30.72, cut to 30.
Ostra::GUIStyle CursorManager::GetDisplayCountStyle() const {
    Ostra::GUIStyle style;
    style.font = displayCountFont;
    style.alignment = Ostra::TextAnchor::MiddleCenter;
    style.normal.textColor = displayCountColor;
    // The playable area is the whole screen: the main camera keeps no narrower one.
    style.fontSize = static_cast<int>(displayCountSize * static_cast<float>(KelScreen::width()) / 100.0f);
    return style;
}

std::vector<int> CursorManager::GetIDArray() const {
    std::vector<int> ids;
    for (const CursorIcon& icon : cursorIcons)
        ids.push_back(icon.id);
    return ids;
}

} // namespace Kel
