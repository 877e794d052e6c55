/*
 * Ties speech menus to the lines being spoken. AssignSpeechToMenu builds a copy of each fitting
 * menu for a line and stores it in dupSpeechMenus; GetMenusAssignedToSpeech finds menus by their
 * speech pointer. That pointer does not own the line, so RemoveSpeechFromMenu has to run before
 * the line is freed. ForceOffSubtitles closes speech menus by the kind of line they show.
 */
#include "menus/PlayerMenus.h"

#include "core/KickStarter.h"
#include "menus/MenuLabel.h"
#include "persistence/Options.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

namespace Kel {

// With subtitles switched off, a line can still be shown if the menu forces them, or if the speech
// manager forces them and the dialog found no audio. Missing options count as subtitles on.
bool PlayerMenus::SubtitlesAllowed(const Menu& menu) const {
    if (menu.forceSubtitles) return true;
    if (!Options::optionsData || Options::AreSubtitlesOn()) return true;
    const auto speechManager = KickStarter::speechManager();
    const Dialog* dialog = KickStarter::dialog();
    return speechManager && speechManager->forceSubtitles && (dialog == nullptr || !dialog->FoundAudio());
}

void PlayerMenus::AssignSpeechToMenu(Speech* speech) {
    if (speech == nullptr) return;
    ForEachMenu(MenuOrder::ManagerMenus, [this, speech](Menu& menu) {
        if (menu.appearType != AppearType::WhenSpeechPlays || !menu.GetsDuplicated()) return;
        if (!speech->MenuCanShow(&menu) || !SubtitlesAllowed(menu)) return;
        auto copy = std::make_shared<Menu>();
        dupSpeechMenus.push_back(copy);
        // The order matters: the copy takes the template's setup, then its line and canvas, before
        // it is measured and initialised. It is turned on last, when it is complete.
        copy->DuplicateInGame(menu);
        copy->SetSpeech(speech);
        if (copy->IsOstraUI()) copy->LoadOstraUI(true);
        copy->Recalculate();
        copy->Initalise();
        copy->TurnOn();
    });
}

void PlayerMenus::RemoveSpeechFromMenu(Speech* speech) {
    // The line is about to be freed: no menu, copy or not, may keep pointing at it, and its labels
    // keep the text it left.
    ForEachMenu(MenuOrder::Listed, [speech](Menu& menu) {
        if (menu.speech == speech) menu.speech = nullptr;
        for (const auto& element : menu.elements)
            if (auto* label = dynamic_cast<MenuLabel*>(element.get())) label->ReleaseSpeech(speech);
    });
}

std::vector<Menu*> PlayerMenus::GetMenusAssignedToSpeech(const Speech* speech) const {
    std::vector<Menu*> assigned;
    // Without this check a null speech would match every menu that has no line. The pointers
    // returned are owned by the two lists, so they last only as long as the menus stay there.
    if (speech == nullptr) return assigned;
    for (const auto& menu : menus)
        if (menu->speech == speech) assigned.push_back(menu.get());
    for (const auto& menu : dupSpeechMenus)
        if (menu->speech == speech) assigned.push_back(menu.get());
    return assigned;
}

void PlayerMenus::ForceOffSubtitles(SpeechMenuLimit speechMenuLimit) {
    for (Menu* menu : GetMenus(true)) {
        if (!menu->IsEnabled() || menu->appearType != AppearType::WhenSpeechPlays) continue;
        const Speech* line = menu->speech;
        // A menu without a line goes off under every limit. Otherwise the kind must match:
        // BlockingOnly leaves a background line's menu on, and BackgroundOnly closes it.
        const bool off = speechMenuLimit == SpeechMenuLimit::All || line == nullptr ||
                         (speechMenuLimit == SpeechMenuLimit::BlockingOnly && !line->isBackground) ||
                         (speechMenuLimit == SpeechMenuLimit::BackgroundOnly && line->isBackground);
        if (off) menu->ForceOff(true);
    }
}

} // namespace Kel
