#pragma once

#include "core/KelEnums.h"
#include "gamedata/Document.h"
#include "gamedata/ITranslatable.h"
#include "menus/MenuElement.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class ActionListAsset;

// What a journal element shows.
enum class JournalType { NewJournal = 0, DisplayExistingJournal = 1, DisplayActiveDocument = 2 };

// A menu element that shows one page of text at a time: its own pages, those of another journal
// of the same menu a fixed number of pages on, or those of the open document.
class MenuJournal : public MenuElement, public ITranslatable {
public:
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void Initialise(Menu* menu) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    Ostra::UI::RectTransform* GetRectTransform(int slot) override;
    std::string GetLabel(int slot, int languageNumber) override;
    bool ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    bool CanBeShifted(Kel_ShiftInventory shiftType) override;
    void AutoSize() override;
    void OnMenuTurnOn(Menu* menu) override;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::JournalEntry; }

    void CopyJournal(const MenuJournal& journal, bool fromEditor, bool ignoreOstraUI);

    using MenuElement::Shift;
    // Turns pages; with doLoop an overshoot lands on the page at the other end.
    void Shift(Kel_ShiftInventory shiftType, bool doLoop, int amount);
    // index -1 (or outside the pages) appends; the page shown stays the same.
    void AddPage(const JournalPage& newPage, bool onlyAddNew, int index);
    // A negative index removes the last page.
    void RemovePage(int index);
    void RemoveAllPages();
    int GetCurrentPageNumber() const { return showPage; }
    int GetTotalNumberOfPages() const { return static_cast<int>(Pages().size()); }
    // The pages shown: the open document's own list for DisplayActiveDocument.
    std::vector<JournalPage>& Pages();
    const std::vector<JournalPage>& Pages() const;
    MenuJournal* OtherJournal() const;
    const std::string& FullText() const { return fullText; }

    Ostra::Ref<Ostra::UI::Text> uiText;
    std::vector<JournalPage> pages{JournalPage()};
    int numPages = 1;
    // Counted from 1; 0 when the journal has no pages.
    int showPage = 1;
    bool startFromPage = false;
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleCenter;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2.0f;
    std::shared_ptr<ActionListAsset> actionListOnAddPage;
    JournalType journalType = JournalType::NewJournal;
    int pageOffset = 0;
    std::string otherJournalTitle;
    Document* ownDocument = nullptr;

private:
    std::string TranslatePage(const JournalPage& page, int languageNumber) const;
    // The linked journal's page this element shows; none outside its pages.
    const JournalPage* LinkedPage() const;
    void TakeActiveDocument();
    std::string ModifyWarning() const;

    std::string fullText;
    std::weak_ptr<MenuElement> otherJournal;
};

} // namespace Kel
