/*
 * Shows one page of text at a time, taken from the journal's own pages, the open document's pages,
 * or a page near the one another journal shows. The journal type picks the source: Pages() covers
 * the first two and LinkedPage() the third. PreDisplay resolves the page into fullText, which
 * Display then draws or the linked UI text receives. Page turning and edits move showPage, which
 * counts from 1 and is 0 when there is no page, while the page lists are indexed from 0. A journal
 * that follows another must be initialised with its menu before it can find its source.
 */
#include "menus/MenuJournal.h"

#include "actionlists/ActionListAsset.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "gamedata/RuntimeDocuments.h"
#include "menus/Menu.h"
#include "platform/GUI.h"
#include "platform/RectTransform.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>

namespace Kel {

void MenuJournal::Declare() {
    uiText = nullptr;
    // A new journal starts with one blank page, so showPage 1 is valid from the outset.
    pages = {JournalPage()};
    numPages = 1;
    showPage = 1;
    startFromPage = false;
    anchor = Ostra::TextAnchor::MiddleCenter;
    textEffects = TextEffects::None;
    outlineSize = 2.0f;
    actionListOnAddPage = nullptr;
    journalType = JournalType::NewJournal;
    pageOffset = 0;
    otherJournalTitle.clear();
    fullText.clear();
    isClickable = false;
    numSlots = 1;
    SetSize(Ostra::Vector2(10.0f, 5.0f));
    MenuElement::Declare();
}

std::shared_ptr<MenuElement> MenuJournal::DuplicateSelf(bool fromEditor, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuJournal>();
    copy->Declare();
    copy->CopyJournal(*this, fromEditor, ignoreOstraUI);
    return copy;
}

// Neither the link to another journal nor the document being shown is copied. The copy finds the
// first in Initialise and the second when its menu turns on or it is next prepared for display.
void MenuJournal::CopyJournal(const MenuJournal& journal, bool fromEditor, bool ignoreOstraUI) {
    uiText = ignoreOstraUI ? nullptr : journal.uiText;
    pages.clear();
    // An editor copy drops the line IDs to -1, so it doesn't share translation entries with its
    // source. A runtime copy keeps them, and its pages still translate.
    for (const JournalPage& page : journal.pages)
        pages.emplace_back(fromEditor ? -1 : page.lineID, page.text);
    numPages = journal.numPages;
    startFromPage = journal.startFromPage;
    // A copy without pages has no first page to open at.
    showPage = startFromPage ? journal.showPage : (pages.empty() ? 0 : 1);
    anchor = journal.anchor;
    textEffects = journal.textEffects;
    outlineSize = journal.outlineSize;
    actionListOnAddPage = journal.actionListOnAddPage;
    journalType = journal.journalType;
    pageOffset = journal.pageOffset;
    otherJournalTitle = journal.otherJournalTitle;
    fullText.clear();
    Copy(journal);
}

// Callers get the live list, not a copy, so erasing through it in document mode changes the
// document itself. Until a document has been taken, document mode falls back to the journal's own
// pages.
std::vector<JournalPage>& MenuJournal::Pages() {
    return journalType == JournalType::DisplayActiveDocument && ownDocument != nullptr ? ownDocument->pages
                                                                                       : pages;
}

const std::vector<JournalPage>& MenuJournal::Pages() const {
    return journalType == JournalType::DisplayActiveDocument && ownDocument != nullptr ? ownDocument->pages
                                                                                       : pages;
}

// The static cast relies on Initialise, which stores a link only after a dynamic_cast to this type
// has succeeded. The result is null once the other journal is gone, and the raw pointer doesn't
// keep it alive, so fetch it anew for each use.
MenuJournal* MenuJournal::OtherJournal() const {
    return static_cast<MenuJournal*>(otherJournal.lock().get());
}

void MenuJournal::Initialise(Menu* menu) {
    if (journalType == JournalType::DisplayExistingJournal && menu != nullptr) {
        MenuElement* element = menu->GetElementWithName(otherJournalTitle);
        // A name that matches no element, or an element of another type, leaves the link as it
        // was.
        if (auto* journal = dynamic_cast<MenuJournal*>(element)) otherJournal = journal->weak_from_this();
    }
    MenuElement::Initialise(menu);
}

void MenuJournal::LoadOstraUI(Menu*, Ostra::UI::Canvas* canvas, bool) {
    uiText = LinkUIElement<Ostra::UI::Text>(canvas);
}

Ostra::UI::RectTransform* MenuJournal::GetRectTransform(int) {
    Ostra::UI::Text* text = uiText.Get();
    return text != nullptr ? text->sceneObject().GetComponent<Ostra::UI::RectTransform>() : nullptr;
}

bool MenuJournal::ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) {
    const Ostra::UI::Text* text = uiText.Get();
    if (text != nullptr && &text->sceneObject() == sceneObject) return true;
    return id != 0 && id == linkedUiID;
}

// Without the language manager, the page's original text is used as it stands.
std::string MenuJournal::TranslatePage(const JournalPage& page, int languageNumber) const {
    const RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages != nullptr ? languages->GetTranslation(page.text, page.lineID, languageNumber)
                                : page.text;
}

const JournalPage* MenuJournal::LinkedPage() const {
    const MenuJournal* other = OtherJournal();
    if (other == nullptr) return nullptr;
    // Turns the other journal's 1-based page into a 0-based index and adds the offset. If it shows
    // page 3 and pageOffset is 1, the index is 3, its fourth page. An offset past either end gives
    // no page, which callers show as empty text.
    const int index = other->showPage + pageOffset - 1;
    const std::vector<JournalPage>& list = other->Pages();
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// Tokens are left unconverted here, unlike in the text PreDisplay builds.
std::string MenuJournal::GetLabel(int, int languageNumber) {
    if (journalType == JournalType::DisplayExistingJournal) {
        const JournalPage* page = LinkedPage();
        return page != nullptr ? TranslatePage(*page, languageNumber) : "";
    }
    const std::vector<JournalPage>& list = Pages();
    if (showPage < 1 || showPage > static_cast<int>(list.size())) return "";
    return TranslatePage(list[static_cast<std::size_t>(showPage - 1)], languageNumber);
}

void MenuJournal::TakeActiveDocument() {
    const RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    Document* open = documents != nullptr ? documents->ActiveDocument() : nullptr;
    // With no document open, the last one stays on show. With the same one still open, showPage is
    // left alone, since reloading the stored page on each display pass would be needless.
    if (open == nullptr || open == ownDocument) return;
    ownDocument = open;
    // Reopening a document resumes at the page that Shift last recorded for it.
    showPage = documents->GetLastOpenPage(*open);
}

void MenuJournal::OnMenuTurnOn(Menu* menu) {
    MenuElement::OnMenuTurnOn(menu);
    if (journalType == JournalType::DisplayActiveDocument) TakeActiveDocument();
}

void MenuJournal::PreDisplay(int, int languageNumber, bool) {
    if (journalType == JournalType::DisplayExistingJournal) {
        // When the linked journal no longer exists, fullText keeps the last text it held. A linked
        // journal that merely has no page at the offset clears it.
        if (OtherJournal() != nullptr) {
            const JournalPage* page = LinkedPage();
            fullText = page != nullptr ? TranslatePage(*page, languageNumber) : "";
            fullText = KelGame::ConvertTokens(fullText, languageNumber, nullptr, nullptr);
        }
    } else {
        // Checked on each pass as well as at turn-on, so a document opened while the menu is
        // already showing replaces the current one.
        if (journalType == JournalType::DisplayActiveDocument) TakeActiveDocument();
        const std::vector<JournalPage>& list = Pages();
        if (list.empty()) {
            fullText.clear();
        } else if (showPage >= 1 && showPage <= static_cast<int>(list.size())) {
            fullText = KelGame::ConvertTokens(
                TranslatePage(list[static_cast<std::size_t>(showPage - 1)], languageNumber), languageNumber,
                nullptr, nullptr);
        }
    }
    if (Ostra::UI::Text* text = uiText.Get()) {
        UpdateUIElement(text);
        text->text = fullText;
    }
}

void MenuJournal::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    PrepareTextStyle(style, zoom);
    style.alignment = anchor;
    if (showPage <= static_cast<int>(Pages().size()))
        DrawText(ZoomRect(relativeRect, zoom), fullText, style, textEffects, outlineSize);
}

// Looping is ignored: the first page reports no previous and the last no next, even though Shift
// can wrap when asked to.
bool MenuJournal::CanBeShifted(Kel_ShiftInventory shiftType) {
    if (journalType == JournalType::DisplayExistingJournal || Pages().empty()) return false;
    if (shiftType == Kel_ShiftInventory::ShiftPrevious) return showPage != 1;
    return showPage < static_cast<int>(Pages().size());
}

// Measures the raw page text, before translation and token conversion. An element with no text
// takes its size from the background texture if it has one.
void MenuJournal::AutoSize() {
    std::string content;
    if (journalType == JournalType::DisplayExistingJournal) {
        if (const JournalPage* page = LinkedPage()) content = page->text;
    } else {
        const std::vector<JournalPage>& list = Pages();
        if (showPage >= 1 && showPage <= static_cast<int>(list.size()))
            content = list[static_cast<std::size_t>(showPage - 1)].text;
    }
    if (content.empty() && backgroundTexture) {
        MenuElement::AutoSize(Ostra::GUIContent(backgroundTexture));
        return;
    }
    MenuElement::AutoSize(Ostra::GUIContent(content));
}

// The index counts from 0 here, unlike showPage.
std::string MenuJournal::GetTranslatableString(int index) const {
    const std::vector<JournalPage>& list = Pages();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].text
                                                               : "";
}

int MenuJournal::GetTranslationID(int index) const {
    const std::vector<JournalPage>& list = Pages();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].lineID
                                                               : -1;
}

std::string MenuJournal::ModifyWarning() const {
    return "The journal '" + title + "' cannot be modified - instead its linked journal (" +
           otherJournalTitle + ") must be modified instead.";
}

void MenuJournal::Shift(Kel_ShiftInventory shiftType, bool doLoop, int amount) {
    if (journalType == JournalType::DisplayExistingJournal) {
        KelDebug::LogWarning("The journal '" + title + "' cannot be shifted - instead its linked journal (" +
                             otherJournalTitle + ") must be shifted instead.");
        return;
    }
    const int count = static_cast<int>(Pages().size());
    // A journal without pages has no page to turn to, and stays on 0.
    if (count > 0) {
        // Overshooting wraps to the far end itself and doesn't carry the remainder. With 5 pages,
        // moving 2 on from page 4 gives 6, which becomes page 1 when looping and page 5 otherwise.
        showPage += shiftType == Kel_ShiftInventory::ShiftPrevious ? -amount : amount;
        if (showPage < 1)
            showPage = doLoop ? count : 1;
        else if (showPage > count)
            showPage = doLoop ? 1 : count;
    }
    if (journalType == JournalType::DisplayActiveDocument && ownDocument != nullptr) {
        if (RuntimeDocuments* documents = KickStarter::runtimeDocuments())
            documents->SetLastOpenPage(*ownDocument, showPage);
    }
    // Raised even when the page stayed the same, as when clamped at an end or when there are no
    // pages.
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnMenuElementShift(this, shiftType);
}

void MenuJournal::AddPage(const JournalPage& newPage, bool onlyAddNew, int index) {
    if (journalType == JournalType::DisplayActiveDocument) {
        KelDebug::LogWarning("The journal '" + title + "' cannot be added to.");
        return;
    }
    if (journalType == JournalType::DisplayExistingJournal) {
        KelDebug::LogWarning("The journal '" + title + "' cannot be added to - instead its linked journal (" +
                             otherJournalTitle + ") must be modified instead.");
        return;
    }
    // Duplicates are recognised by line ID alone, not by text. Pages with a negative ID are always
    // added, as they have no identity to compare.
    if (onlyAddNew && newPage.lineID >= 0 &&
        std::any_of(pages.begin(), pages.end(),
                    [&](const JournalPage& page) { return page.lineID == newPage.lineID; }))
        return;

    const int count = static_cast<int>(pages.size());
    // An index outside the list, negative ones included, appends. The index is then set to the new
    // page's real position, which the event below depends on.
    if (index >= 0 && index < count) {
        pages.insert(pages.begin() + index, newPage);
    } else {
        pages.push_back(newPage);
        index = count;
    }
    // Keeps the same page in view when one is inserted before it: with page 3 shown, inserting at
    // index 1 pushes it to page 4. Inserting at the shown page's own index also counts as before
    // it only from index 2 down in that example. A journal that had no pages goes from 0 to 1.
    if (index < showPage || showPage == 0) ++showPage;

    // The handler receives a pointer into the list, which is good only until the list next
    // changes.
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnModifyJournalPage(this, &pages[static_cast<std::size_t>(index)], index, true);
    if (actionListOnAddPage) KelGame::RunActionListAsset(actionListOnAddPage.get(), -1, 0);
}

void MenuJournal::RemovePage(int index) {
    if (journalType == JournalType::DisplayExistingJournal) {
        KelDebug::LogWarning(ModifyWarning());
        return;
    }
    std::vector<JournalPage>& list = Pages();
    if (list.empty()) return;
    const int count = static_cast<int>(list.size());
    // A negative index means the last page.
    if (index < 0) index = count - 1;
    if (index >= count) {
        KelDebug::LogWarning("The journal '" + title + "' cannot have it's " + std::to_string(index) +
                             " page removed, as it only has " + std::to_string(count) + " pages!");
        return;
    }
    // This only warns; the page is still removed.
    if (list[static_cast<std::size_t>(index)].lineID == -1)
        KelDebug::LogWarning("The removed Journal page has no ID number, and the change will not be included "
                             "in save game files - this can be corrected by clicking 'Gather text' in the "
                             "Speech Manager.");
    // Copied before the erase so that the event can still hand over the removed page.
    JournalPage removed = list[static_cast<std::size_t>(index)];
    list.erase(list.begin() + index);
    // Removing an earlier page keeps the same one in view: with page 3 shown, removing index 1
    // gives page 2, the same text. Removing the shown page itself, index 2, also gives page 2,
    // which is the page before it.
    if (index < showPage) --showPage;
    // The shown first page gone: the page after it comes to the front, or nothing is left to show.
    if (showPage == 0 && !list.empty()) showPage = 1;
    if (list.empty()) fullText.clear();

    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnModifyJournalPage(this, &removed, index, false);
}

void MenuJournal::RemoveAllPages() {
    if (journalType == JournalType::DisplayExistingJournal) {
        KelDebug::LogWarning(ModifyWarning());
        return;
    }
    std::vector<JournalPage>& list = Pages();
    if (list.empty()) return;
    list.clear();
    // No event is raised here, and fullText is emptied at the next PreDisplay, which finds the
    // list empty.
    showPage = 0;
}

} // namespace Kel
