/*
 * Writes the menus' state into four texts of the main save record and reads it back. In each text
 * "|" separates records and ":" the fields within one, with "+" and "=" used for element
 * visibility and "~" for journal pages. Saving and loading must agree on these separators and on
 * the field order. Loading finds menus and elements by ID, applies locks, menu visibility, element
 * visibility and journals in that order, and skips records that are too short or match nothing.
 */
#include "menus/PlayerMenus.h"

#include "actionlists/ActionListAsset.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuJournal.h"
#include "persistence/MainData.h"
#include "platform/StringUtil.h"
#include "speech/SpeechManager.h"

#include <charconv>

namespace Kel {

namespace {

// Whole-string parses with the record's defaults on failure.
int ParseInt(std::string_view text, int fallback) {
    // Text left over after the number counts as failure, so "12x" gives the fallback, as do an
    // empty text and a number too large for int.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

bool ParseBool(const std::string& text) {
    // Ignores case, which lets it read the capitalised words BoolText writes. Any other text is
    // false.
    return Ostra::StringUtil::ToLower(text) == "true";
}

// Empty parts are kept, so "3:7::1" gives four fields with the third empty, and an empty text
// gives one empty part. The loader relies on this to notice a journal without pages.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// Removes the separator left after the last record, which Split would otherwise turn into an extra
// empty part.
void DropLast(std::string& text, char separator) {
    if (!text.empty() && text.back() == separator) text.pop_back();
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

// The menus' share of the main save record: four texts of locks, visibility, element visibility
// and journal pages, keyed by menu and element IDs so that reordered menus still load.
MainData& PlayerMenus::SaveMainData(MainData& mainData) const {
    std::string locks;
    std::string visibility;
    std::string elementVisibility;
    std::string journals;
    for (const auto& menu : menus) {
        const std::string id = std::to_string(menu->ID());
        locks += id + ":" + BoolText(menu->isLocked()) + "|";
        // Other menus get no visibility record, and the loader ignores one if it finds it.
        if (menu->IsManualControlled()) visibility += id + ":" + BoolText(menu->IsEnabled()) + "|";
        if (!menu->elements.empty()) {
            std::string record = id + ":";
            for (const auto& element : menu->elements)
                if (element) record += element->GetVisibilitySaveData();
            // If the elements add nothing, the record stays as "3:"; on loading, its empty entry
            // has no "=" and is skipped.
            DropLast(record, '+');
            elementVisibility += record + "|";
        }
        for (const auto& element : menu->elements) {
            const auto* journal = dynamic_cast<const MenuJournal*>(element.get());
            if (journal == nullptr) continue;
            // Only line IDs are stored, not the page texts. Journal 7 in menu 3 with pages 12 and
            // 15, showing page 2, becomes "3:7:12~15:2".
            std::string pages;
            for (const JournalPage& page : journal->pages)
                pages += std::to_string(page.lineID) + "~";
            DropLast(pages, '~');
            journals += id + ":" + std::to_string(journal->ID) + ":" + pages + ":" +
                        std::to_string(journal->showPage) + "|";
        }
    }
    DropLast(locks, '|');
    DropLast(visibility, '|');
    DropLast(elementVisibility, '|');
    DropLast(journals, '|');
    mainData.menuLockData = locks;
    mainData.menuVisibilityData = visibility;
    mainData.menuElementVisibilityData = elementVisibility;
    mainData.menuJournalData = journals;
    return mainData;
}

void PlayerMenus::LoadMainData(const MainData& mainData) {
    // With duplicate IDs the first menu in the list wins.
    auto firstWithID = [this](int id) -> Menu* {
        for (const auto& menu : menus)
            if (menu->ID() == id) return menu.get();
        return nullptr;
    };

    // Runs for every inventory box, whether or not the save data mentions its menu.
    for (const auto& menu : menus)
        for (const auto& element : menu->elements)
            if (auto* box = dynamic_cast<MenuInventoryBox*>(element.get())) box->ResetOffset();

    // An absent text is treated like an empty one, and the locks then keep their present state.
    if (!mainData.menuLockData.value_or("").empty()) {
        for (const std::string& record : Split(mainData.menuLockData.value_or(""), '|')) {
            const std::vector<std::string> fields = Split(record, ':');
            if (fields.size() < 2) continue;
            if (Menu* menu = firstWithID(ParseInt(fields[0], 0))) menu->SetIsLocked(ParseBool(fields[1]));
        }
    }

    if (!mainData.menuVisibilityData.value_or("").empty()) {
        for (const std::string& record : Split(mainData.menuVisibilityData.value_or(""), '|')) {
            const std::vector<std::string> fields = Split(record, ':');
            if (fields.size() < 2) continue;
            Menu* menu = firstWithID(ParseInt(fields[0], 0));
            if (menu == nullptr || !menu->IsManualControlled()) continue;
            // This outranks the saved flag: such a menu is forced off even if it was saved as on.
            // The warning appears only if the menu was on and has a turn-off list that won't run.
            if (menu->ShouldTurnOffWhenLoading()) {
                if (menu->IsOn() && menu->actionListOnTurnOff)
                    KelDebug::LogWarning(
                        "The '" + menu->title + "' menu's 'ActionList On Turn Off' (" +
                        menu->actionListOnTurnOff->name() +
                        ") was not run because the menu was turned off as a result of loading.  The "
                        "SavesList element's 'ActionList after loading' can be used to run the same "
                        "Actions instead.");
                menu->ForceOff(true);
            } else if (ParseBool(fields[1])) {
                menu->TurnOn(false);
            } else {
                menu->TurnOff(false);
            }
        }
    }

    if (!mainData.menuElementVisibilityData.value_or("").empty()) {
        for (const std::string& record : Split(mainData.menuElementVisibilityData.value_or(""), '|')) {
            const std::vector<std::string> fields = Split(record, ':');
            if (fields.size() < 2) continue;
            Menu* menu = firstWithID(ParseInt(fields[0], 0));
            if (menu == nullptr) continue;
            // In "7=True+9=False", element 7 is shown and element 9 hidden. Elements with no entry
            // keep their state.
            for (const std::string& entry : Split(fields[1], '+')) {
                const std::vector<std::string> parts = Split(entry, '=');
                if (parts.size() < 2) continue;
                const int elementID = ParseInt(parts[0], 0);
                const bool visible = ParseBool(parts[1]);
                for (const auto& element : menu->elements) {
                    if (element && element->ID == elementID) {
                        if (element->IsVisible() != visible) element->SetIsVisible(visible);
                        break;
                    }
                }
            }
            // Comes after all the entries, so the layout is worked out once per record from the
            // final visibility.
            menu->ResetVisibleElements();
            menu->Recalculate();
        }
    }

    // Without journal data the journals keep their present pages, unlike a journal whose own
    // record has an empty page field.
    if (mainData.menuJournalData.value_or("").empty()) return;
    const auto speechManager = KickStarter::speechManager();
    for (const std::string& record : Split(mainData.menuJournalData.value_or(""), '|')) {
        const std::vector<std::string> fields = Split(record, ':');
        if (fields.size() < 3) continue;
        const int menuID = ParseInt(fields[0], 0);
        const int journalID = ParseInt(fields[1], 0);
        for (const auto& menu : menus) {
            if (menu->ID() != menuID) continue;
            MenuJournal* journal = nullptr;
            for (const auto& element : menu->elements) {
                auto* candidate = dynamic_cast<MenuJournal*>(element.get());
                if (candidate != nullptr && candidate->ID == journalID) {
                    journal = candidate;
                    break;
                }
            }
            if (journal == nullptr) continue;
            // A journal saved without pages comes back without pages.
            if (fields[2].empty()) {
                journal->pages.clear();
                journal->showPage = 0;
                continue;
            }
            // Delays clearing the old pages until the first usable entry, so a journal whose
            // entries are all unreadable keeps what it has.
            bool taken = false;
            for (const std::string& entry : Split(fields[2], '~')) {
                // An entry without a star is a bare line ID, the form SaveMainData writes. One
                // with a star carries its own text.
                const std::size_t star = entry.find('*');
                if (star == std::string::npos) {
                    const int lineID = ParseInt(entry, -1);
                    if (lineID < 0) continue;
                    if (!taken) {
                        journal->pages.clear();
                        journal->showPage = 1;
                        taken = true;
                    }
                    const SpeechLine* line = speechManager ? speechManager->GetLine(lineID) : nullptr;
                    // The text comes from the speech manager's line. If the line is gone or isn't
                    // a journal entry, the page is left out, so fewer pages may return than were
                    // saved.
                    if (line != nullptr && line->textType == Kel_TextType::JournalEntry)
                        journal->pages.emplace_back(lineID, line->text);
                    continue;
                }
                const std::string rest = entry.substr(star + 1);
                const std::size_t nextStar = rest.find('*');
                if (!taken) {
                    journal->pages.clear();
                    journal->showPage = 1;
                    taken = true;
                }
                journal->pages.emplace_back(ParseInt(entry.substr(0, star), -1),
                                            nextStar == std::string::npos ? rest : rest.substr(0, nextStar));
            }
            if (taken && fields.size() >= 4) {
                int page = ParseInt(fields[3], 1);
                const int count = static_cast<int>(journal->pages.size());
                // The upper limit comes first, so that with no pages the result is still 1. A
                // saved page 5 with three pages restored becomes 3.
                if (page > count) page = count;
                if (page < 1) page = 1;
                journal->showPage = page;
            }
        }
    }
}

} // namespace Kel
