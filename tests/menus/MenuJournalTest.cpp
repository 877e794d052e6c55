/*
 * Drives a journal element of a running menu through page turns, additions, removals, a link to
 * another journal and the display of an open document, comparing the page number, the drawn text
 * and the announced events. A test builds authored journals with MakeJournal, finishes setting
 * them up, and hands them to StartWith, which runs the scene and returns the journal to work on.
 * The number in showPage counts from 1, with 0 for no page, while AddPage, RemovePage and the
 * events use indexes from 0. The handlers write into a list in the fixture, so a test clears it
 * before a step whose events it compares alone.
 */
#include "tests/menus/MenusFixture.h"

#include "actionlists/ActionListAsset.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "gamedata/Document.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeDocuments.h"
#include "menus/Menu.h"
#include "menus/MenuJournal.h"
#include "menus/MenuManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::JournalPage;
using Kel::JournalType;
using Kel::Kel_ShiftInventory;
using Kel::MenuJournal;

// The page texts count from 1, as showPage does, so page 3 reads "Page 3". Line IDs run from 101,
// which keeps them apart from the -1 of a page without a line. With pageCount 0 the loop adds
// nothing and the journal stays empty.
std::shared_ptr<MenuJournal> MakeJournal(const std::string& title, int pageCount) {
    auto journal = std::make_shared<MenuJournal>();
    journal->Declare();
    journal->title = title;
    // The page count must be exact, so whatever Declare may have put in the list goes first.
    journal->pages.clear();
    for (int i = 1; i <= pageCount; ++i)
        journal->pages.emplace_back(100 + i, "Page " + std::to_string(i));
    return journal;
}

// A started scene with the journals in one menu that is on; events of page changes are recorded.
class MenuJournalTest : public MenusTest {
protected:
    // The managers are registered here and filled later through references. The handlers are added
    // with this fixture as owner, which is how TearDown finds them again.
    void SetUp() override {
        MenusTest::SetUp();
        references = RegisterManagers();
        Kel::EventManager::OnJournalPageAdd.Add(
            [this](MenuJournal*, JournalPage* page, int index) {
                events.push_back("add " + page->text + " at " + std::to_string(index));
            },
            this);
        Kel::EventManager::OnJournalPageRemove.Add(
            [this](MenuJournal*, JournalPage* page, int index) {
                events.push_back("remove " + page->text + " at " + std::to_string(index));
            },
            this);
        Kel::EventManager::OnMenuElementShift.Add(
            [this](Kel::MenuElement* element, Kel_ShiftInventory) {
                events.push_back("shift " + element->title);
            },
            this);
    }

    // The handlers hold a pointer to this fixture, which is destroyed after the test, so they must
    // be gone before another test raises the same events.
    void TearDown() override {
        Kel::EventManager::OnJournalPageAdd.RemoveAllOf(this);
        Kel::EventManager::OnJournalPageRemove.RemoveAllOf(this);
        Kel::EventManager::OnMenuElementShift.RemoveAllOf(this);
        MenusTest::TearDown();
    }

    // Fills the menu list before the scene runs, so that RuntimeMenu(0) is the menu made here. The
    // result is the element at index 0, which must therefore be a journal; others are reached
    // through Runtime.
    MenuJournal& StartWith(std::vector<std::shared_ptr<Kel::MenuElement>> elements) {
        auto menu = MakeMenu(0, "Notebook", Kel::AppearType::Manual, 400.0f);
        menu->elements = std::move(elements);
        references->menuManager->menus = {menu};
        AddGameScene("Room");
        LoadAndRun("Room");
        // Turned on without a fade, so the single frame that follows already finds the menu on.
        RuntimeMenu(0).TurnOn(false);
        RunFrames(1);
        return Runtime(0);
    }

    // The cast is unchecked, so the index must be that of a journal. An index past the end throws
    // from at().
    MenuJournal& Runtime(std::size_t index) {
        return static_cast<MenuJournal&>(*RuntimeMenu(0).elements.at(index));
    }

    // PreDisplay prepares the text that FullText then returns, so asking for the text alone could
    // give that of an earlier page.
    static std::string Shown(MenuJournal& journal) {
        journal.PreDisplay(0, 0, false);
        return journal.FullText();
    }

    std::shared_ptr<Kel::References> references;
    std::vector<std::string> events;
};

// A turn past an end stops there, or with doLoop lands on the opposite end, however far it
// overshoots.
TEST_F(MenuJournalTest, PagesTurnAndLoopByLandingOnTheOtherEnd) {
    struct Case {
        int from;
        Kel_ShiftInventory shift;
        bool doLoop;
        int amount;
        int to;
    };
    // From page 2 back by 3 gives -1: without looping that is held at page 1, with looping it
    // lands on 5, where counting round would have given 4. From 4 on by 7 gives 11, past the last
    // page, so it lands on 1.
    const std::vector<Case> cases = {
        {2, Kel_ShiftInventory::ShiftPrevious, false, 3, 1},
        {2, Kel_ShiftInventory::ShiftPrevious, true, 3, 5},
        {5, Kel_ShiftInventory::ShiftNext, true, 1, 1},
        {5, Kel_ShiftInventory::ShiftNext, false, 1, 5},
        {4, Kel_ShiftInventory::ShiftNext, true, 7, 1},
        {3, Kel_ShiftInventory::ShiftNext, false, 1, 4},
    };
    MenuJournal& journal = StartWith({MakeJournal("Notes", 5)});
    for (const Case& c : cases) {
        // Each case starts from its own page, not from where the case before it ended.
        journal.showPage = c.from;
        events.clear();
        journal.Shift(c.shift, c.doLoop, c.amount);
        EXPECT_EQ(journal.showPage, c.to) << c.from << " by " << c.amount << (c.doLoop ? " looping" : "");
        EXPECT_EQ(Shown(journal), "Page " + std::to_string(c.to));
        // Announced also when the page stays.
        EXPECT_EQ(events, (std::vector<std::string>{"shift Notes"}));
    }

    // CanBeShifted takes no loop flag: it tells whether a page lies further in that direction, not
    // whether a looping Shift would move.
    journal.showPage = 5;
    EXPECT_FALSE(journal.CanBeShifted(Kel_ShiftInventory::ShiftNext));
    EXPECT_TRUE(journal.CanBeShifted(Kel_ShiftInventory::ShiftPrevious));
    journal.showPage = 1;
    EXPECT_FALSE(journal.CanBeShifted(Kel_ShiftInventory::ShiftPrevious));
    EXPECT_TRUE(journal.CanBeShifted(Kel_ShiftInventory::ShiftNext));
    journal.RemoveAllPages();
    EXPECT_FALSE(journal.CanBeShifted(Kel_ShiftInventory::ShiftNext));
    EXPECT_FALSE(journal.CanBeShifted(Kel_ShiftInventory::ShiftPrevious));
    // An empty journal has no page to turn to.
    journal.Shift(Kel_ShiftInventory::ShiftNext, true, 1);
    EXPECT_EQ(journal.showPage, 0);
}

// Index -1 and an index beyond the end both append. An insertion before the shown page raises
// showPage, so the reader keeps the same text.
TEST_F(MenuJournalTest, AddedPagesKeepThePageShownInPlace) {
    auto authored = MakeJournal("Notes", 3);
    auto asset = std::make_shared<Kel::ActionListAsset>("AfterAdd");
    asset->actionListType = Kel::ActionListType::RunInBackground;
    // The action shares this counter with the test, which reads from it how often the list ran.
    auto runs = std::make_shared<int>(0);
    asset->actions = {std::make_shared<CountAction>(runs, 0.0f)};
    authored->actionListOnAddPage = asset;
    MenuJournal& journal = StartWith({authored});

    journal.AddPage(JournalPage(200, "Appended"), false, -1);
    EXPECT_EQ(journal.GetTotalNumberOfPages(), 4);
    EXPECT_EQ(journal.pages.back().text, "Appended");
    EXPECT_EQ(journal.showPage, 1);
    EXPECT_EQ(*runs, 1);

    // Page 3 has index 2. A page put in at index 0 pushes it to index 3, so showPage goes from 3
    // to 4.
    journal.showPage = 3;
    journal.AddPage(JournalPage(201, "Front"), false, 0);
    EXPECT_EQ(journal.showPage, 4);
    EXPECT_EQ(Shown(journal), "Page 3");
    // Five pages are held by now, so index 99 is past the end and the event reports 5, the index
    // the page really got.
    journal.AddPage(JournalPage(202, "Far away"), false, 99);
    EXPECT_EQ(journal.pages.back().text, "Far away");
    EXPECT_EQ(events, (std::vector<std::string>{"add Appended at 3", "add Front at 0", "add Far away at 5"}));

    events.clear();
    // The line ID decides, not the text: 201 is already held by "Front". A refused page does not
    // run the action list either, so the count stays at the three earlier additions.
    journal.AddPage(JournalPage(201, "Front again"), true, -1);
    EXPECT_TRUE(events.empty()) << "a line already present is not added twice";
    EXPECT_EQ(*runs, 3);
    journal.AddPage(JournalPage(-1, "Untracked"), true, -1);
    journal.AddPage(JournalPage(-1, "Untracked"), true, -1);
    EXPECT_EQ(events.size(), 2u) << "pages without a line are always added";

    // Without pages showPage drops to 0, and the next addition has to raise it to 1 for anything
    // to be shown.
    journal.RemoveAllPages();
    EXPECT_EQ(journal.showPage, 0);
    EXPECT_EQ(Shown(journal), "");
    journal.AddPage(JournalPage(300, "First of many"), false, -1);
    EXPECT_EQ(journal.showPage, 1);
    EXPECT_EQ(Shown(journal), "First of many");
}

// Here the journal is empty from the start instead of being emptied later, so showPage must not
// begin at a page that does not exist.
TEST_F(MenuJournalTest, AJournalAuthoredEmptyOpensAtItsFirstAddedPage) {
    MenuJournal& journal = StartWith({MakeJournal("Notes", 0)});
    EXPECT_EQ(journal.showPage, 0);
    journal.AddPage(JournalPage(1, "First clue"), false, -1);
    EXPECT_EQ(journal.showPage, 1);
    EXPECT_EQ(Shown(journal), "First clue");
}

// RemovePage takes an index from 0, with -1 for the last page, and follows the shown page when an
// earlier one goes.
TEST_F(MenuJournalTest, RemovedPagesAndTheShownFirstPage) {
    MenuJournal& journal = StartWith({MakeJournal("Notes", 3)});
    // A page without a line ID is still removed, but with a warning.
    journal.pages[1].lineID = -1;
    journal.showPage = 3;
    journal.RemovePage(7);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "The journal 'Notes' cannot have it's 7 page removed, as it only has 3 pages!"));
    EXPECT_EQ(journal.GetTotalNumberOfPages(), 3);
    EXPECT_TRUE(events.empty());

    // Removing index 1 of three moves the shown page from 3 to 2. "Page 3" slides into the gap,
    // which is why the removal after this one reports index 1 again.
    journal.RemovePage(1);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "The removed Journal page has no ID number"));
    EXPECT_EQ(journal.showPage, 2);
    EXPECT_EQ(Shown(journal), "Page 3");
    journal.RemovePage(-1);
    EXPECT_EQ(journal.GetTotalNumberOfPages(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"remove Page 2 at 1", "remove Page 3 at 1"}));

    // The shown first page goes: the next page comes to the front, or nothing is left to show.
    journal.AddPage(JournalPage(120, "Second"), false, -1);
    journal.showPage = 1;
    EXPECT_EQ(Shown(journal), "Page 1");
    // The number stays at 1 because the following page takes over index 0.
    journal.RemovePage(0);
    EXPECT_EQ(journal.showPage, 1);
    EXPECT_EQ(Shown(journal), "Second");
    journal.RemovePage(0);
    EXPECT_EQ(journal.showPage, 0);
    EXPECT_EQ(Shown(journal), "");
    events.clear();
    journal.RemovePage(0);
    EXPECT_TRUE(events.empty());
}

// The linked journal has no pages of its own and finds its source by title. Turning or changing it
// logs a warning that names the source, and leaves the source as it was.
TEST_F(MenuJournalTest, ALinkedJournalShowsItsSourceOffsetAndRefusesChanges) {
    auto linked = MakeJournal("Facing", 0);
    linked->journalType = JournalType::DisplayExistingJournal;
    linked->otherJournalTitle = "Notes";
    linked->pageOffset = 1;
    MenuJournal& source = StartWith({MakeJournal("Notes", 3), linked});
    MenuJournal& facing = Runtime(1);
    // The source stands at page 1, and the offset of 1 makes that page 2. With the source at page
    // 3 the sum is 4, past the last page, so the text is empty.
    EXPECT_EQ(Shown(facing), "Page 2");
    source.showPage = 3;
    EXPECT_EQ(Shown(facing), "");
    EXPECT_FALSE(facing.CanBeShifted(Kel_ShiftInventory::ShiftNext));
    EXPECT_FALSE(facing.CanBeShifted(Kel_ShiftInventory::ShiftPrevious));

    facing.Shift(Kel_ShiftInventory::ShiftNext, false, 1);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "The journal 'Facing' cannot be shifted - instead its linked "
                             "journal (Notes) must be shifted instead."));
    facing.AddPage(JournalPage(1, "No"), false, -1);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "The journal 'Facing' cannot be added to - instead its linked "
                             "journal (Notes) must be modified instead."));
    facing.RemovePage(0);
    facing.RemoveAllPages();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "The journal 'Facing' cannot be modified - instead its linked "
                             "journal (Notes) must be modified instead."));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(source.GetTotalNumberOfPages(), 3);
}

// The pages come from the open document, and the page turned to is kept with the runtime
// documents, counted from 1.
TEST_F(MenuJournalTest, TheOpenDocumentsPagesAreShownWhereTheyWereLeft) {
    auto letter = std::make_shared<Kel::Document>(4);
    letter->title = "Letter";
    letter->rememberLastOpenPage = true;
    letter->pages = {JournalPage(1, "Dear sir,"), JournalPage(2, "Yours, A.")};
    references->inventoryManager->documents = {letter};
    auto authored = MakeJournal("Reader", 0);
    authored->journalType = JournalType::DisplayActiveDocument;
    MenuJournal& reader = StartWith({authored});
    Kel::KickStarter::runtimeDocuments()->OpenDocument(4);
    EXPECT_EQ(Shown(reader), "Dear sir,");
    reader.Shift(Kel_ShiftInventory::ShiftNext, false, 1);
    EXPECT_EQ(Shown(reader), "Yours, A.");
    EXPECT_EQ(Kel::KickStarter::runtimeDocuments()->GetLastOpenPage(*letter), 2);

    // The document's own list must stay at two pages, as the element only displays it.
    reader.AddPage(JournalPage(3, "P.S."), false, -1);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "The journal 'Reader' cannot be added to."));
    EXPECT_EQ(letter->pages.size(), 2u);
}

} // namespace
} // namespace MenusTest
