/*
 * Saves menu state into the text fields of a MainData, changes the live menus, loads the record
 * back and checks that the saved state returns. The texts hold locks, on/off state, element
 * visibility and journal pages, with records split by "|" and led by the menu's ID. Authored menus
 * are set up before the scene runs; after that the tests work on the run-time copies through
 * RuntimeMenu, since those are what PlayerMenus saves and loads. The second fixture covers lookup
 * by title, element and canvas, and how menus registered at run time get their IDs, input and
 * pausing.
 */
#include "tests/menus/MenusFixture.h"

#include "core/KickStarter.h"
#include "core/References.h"
#include "menus/Menu.h"
#include "menus/MenuJournal.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "persistence/MainData.h"
#include "platform/SceneObject.h"
#include "speech/SpeechManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::AppearType;
using Kel::Menu;
using Kel::PlayerMenus;

// Drops the elements MakeMenu supplies, so a test knows exactly which ones are there. The toolbar
// test, for one, expects "3:0=True+1=False", and a leftover element would add to that text.
std::shared_ptr<Menu> Bare(int id, const std::string& title, AppearType type = AppearType::DuringGameplay) {
    auto menu = MakeMenu(id, title, type);
    menu->elements.clear();
    return menu;
}

// Line ID 17 becomes a page reading "Page 17", which differs from the speech line's own text, so a
// test can tell whether a load looked the text up. showPage counts from 1: with two pages 2 is the
// last, and 0 goes with a journal without pages.
std::shared_ptr<Kel::MenuJournal> Journal(int id, std::vector<int> lineIDs, int showPage) {
    auto journal = std::make_shared<Kel::MenuJournal>();
    journal->ID = id;
    journal->pages.clear();
    for (int lineID : lineIDs)
        journal->pages.emplace_back(lineID, "Page " + std::to_string(lineID));
    journal->showPage = showPage;
    // The run-time copy opens where the authored journal is.
    journal->startFromPage = true;
    return journal;
}

class MenuSavedStateTest : public MenusTest {
protected:
    Kel::MainData Save() const {
        Kel::MainData data;
        Kel::KickStarter::playerMenus()->SaveMainData(data);
        return data;
    }

    void Load(const Kel::MainData& data) const { Kel::KickStarter::playerMenus()->LoadMainData(data); }

    // Element 0 must be a MenuJournal, as the cast is not checked; at() throws if the menu has no
    // elements. Tests keep the returned reference across Load, which relies on the journal being
    // changed in place.
    Kel::MenuJournal& JournalOf(Menu& menu) const {
        return static_cast<Kel::MenuJournal&>(*menu.elements.at(0));
    }
};

TEST_F(MenuSavedStateTest, LocksRoundTrip) {
    Start({Bare(0, "A"), Bare(1, "B"), Bare(2, "C")});
    RuntimeMenu(1).SetIsLocked(true);
    const Kel::MainData data = Save();
    EXPECT_EQ(data.menuLockData, "0:False|1:True|2:False");
    // Both locks are moved away from the saved state, so the load has to lock menu 1 again and
    // also unlock menu 2. A load that only ever set locks would fail here.
    RuntimeMenu(1).SetIsLocked(false);
    RuntimeMenu(2).SetIsLocked(true);
    Load(data);
    EXPECT_FALSE(RuntimeMenu(0).isLocked());
    EXPECT_TRUE(RuntimeMenu(1).isLocked());
    EXPECT_FALSE(RuntimeMenu(2).isLocked());
    EXPECT_EQ(Save().menuLockData, data.menuLockData);
}

TEST_F(MenuSavedStateTest, OnlyManuallyControlledMenusSaveWhetherTheyAreOn) {
    Start(
        {Bare(0, "Pause", AppearType::Manual), Bare(1, "Hud"), Bare(2, "Inventory", AppearType::OnInputKey)});
    RuntimeMenu(0).TurnOn(false);
    const Kel::MainData data = Save();
    // "Hud" appears during gameplay and gets no record, while the manual menu and the one on an
    // input key do.
    EXPECT_EQ(data.menuVisibilityData, "0:True|2:False");
    RuntimeMenu(0).TurnOff(false);
    RuntimeMenu(2).TurnOn(false);
    Load(data);
    EXPECT_TRUE(RuntimeMenu(0).IsOn());
    EXPECT_TRUE(RuntimeMenu(2).IsOff());
}

TEST_F(MenuSavedStateTest, ElementVisibilityRoundTrips) {
    auto menu = Bare(3, "Toolbar");
    for (int id : {0, 1}) {
        auto element = std::make_shared<TestElement>();
        element->ID = id;
        menu->elements.push_back(element);
    }
    // Hidden on the authored menu before Start, so the run-time copy begins with element 1
    // invisible and the first save already holds a False.
    menu->elements[1]->SetIsVisible(false);
    Start({menu});
    const Kel::MainData data = Save();
    EXPECT_EQ(data.menuElementVisibilityData, "3:0=True+1=False");
    // RuntimeMenu goes by position, not by ID: this menu has ID 3 but is the first in the list.
    // The saved text uses the ID.
    RuntimeMenu(0).elements[0]->SetIsVisible(false);
    RuntimeMenu(0).elements[1]->SetIsVisible(true);
    Load(data);
    EXPECT_TRUE(RuntimeMenu(0).elements[0]->IsVisible());
    EXPECT_FALSE(RuntimeMenu(0).elements[1]->IsVisible());
    // Restoring the flags is not enough: the list of visible elements has to be rebuilt too, and
    // must point at the menu's own element 0.
    ASSERT_EQ(RuntimeMenu(0).visibleElements.size(), 1u);
    EXPECT_EQ(RuntimeMenu(0).visibleElements[0], RuntimeMenu(0).elements[0].get());
}

TEST_F(MenuSavedStateTest, JournalPagesComeBackFromTheirLines) {
    auto menu = Bare(4, "Notebook");
    menu->elements = {Journal(2, {17, 18}, 2)};
    auto references = RegisterManagers();
    references->menuManager->menus = {menu};
    references->speechManager->lines = {
        Kel::SpeechLine(17, "Met the butler.", Kel::Kel_TextType::JournalEntry),
        Kel::SpeechLine(18, "Found the key.", Kel::Kel_TextType::JournalEntry),
        Kel::SpeechLine(19, "Hello.", Kel::Kel_TextType::Speech)};
    AddGameScene("Room");
    LoadAndRun("Room");
    const Kel::MainData data = Save();
    // The fields are menu ID, journal ID, line IDs joined by "~", and the shown page. Page texts
    // are not stored, so the load has to find them through the speech lines.
    EXPECT_EQ(data.menuJournalData, "4:2:17~18:2");
    Kel::MenuJournal& journal = JournalOf(RuntimeMenu(0));
    // Replaces both pages and the position, so what the checks below find can only have come from
    // the record and the speech lines.
    journal.pages = {Kel::JournalPage(5, "Other")};
    journal.showPage = 1;
    Load(data);
    ASSERT_EQ(journal.pages.size(), 2u);
    EXPECT_EQ(journal.pages[0].text, "Met the butler.");
    EXPECT_EQ(journal.pages[1].text, "Found the key.");
    EXPECT_EQ(journal.showPage, 2);
    EXPECT_EQ(Save().menuJournalData, data.menuJournalData);

    struct Case {
        const char* name;
        std::string record;
        std::vector<std::string> texts;
        int showPage;
    };
    const std::vector<Case> cases = {
        {"a page past the end shows the last", "4:2:17~18:9", {"Met the butler.", "Found the key."}, 2},
        {"the older form keeps its own text", "4:2:3*Left the study*:1", {"Left the study"}, 1},
        {"lines that are not journal entries empty it", "4:2:19~40:1", {}, 1},
        {"a record of skipped entries leaves it as it is", "4:2:x:1", {"Unchanged"}, 1},
        {"another journal's record is ignored", "4:7:17:1", {"Unchanged"}, 1},
    };
    for (const Case& c : cases) {
        // The cases share one journal, so each starts from the same single page. Finding
        // "Unchanged" afterwards means the load left the pages alone.
        journal.pages = {Kel::JournalPage(1, "Unchanged")};
        journal.showPage = 1;
        Kel::MainData record;
        record.menuJournalData = c.record;
        Load(record);
        std::vector<std::string> texts;
        for (const Kel::JournalPage& page : journal.pages)
            texts.push_back(page.text);
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_EQ(journal.showPage, c.showPage) << c.name;
    }
}

TEST_F(MenuSavedStateTest, AnEmptyJournalLoadsBackEmpty) {
    auto menu = Bare(4, "Notebook");
    menu->elements = {Journal(2, {}, 0)};
    Start({menu});
    const Kel::MainData data = Save();
    // The pages field is empty but present, which means "no pages" and clears the journal. That
    // differs from a field holding only unreadable entries, which leaves it as it is.
    EXPECT_EQ(data.menuJournalData, "4:2::0");
    Kel::MenuJournal& journal = JournalOf(RuntimeMenu(0));
    journal.pages = {Kel::JournalPage(5, "Written later")};
    journal.showPage = 1;
    Load(data);
    EXPECT_TRUE(journal.pages.empty());
    EXPECT_EQ(journal.showPage, 0);
    EXPECT_EQ(Save().menuJournalData, data.menuJournalData);
}

TEST_F(MenuSavedStateTest, NoMenusGiveEmptyTextsAndBadRecordsChangeNothing) {
    Start({});
    const Kel::MainData empty = Save();
    EXPECT_EQ(empty.menuLockData, "");
    EXPECT_EQ(empty.menuVisibilityData, "");
    EXPECT_EQ(empty.menuElementVisibilityData, "");
    EXPECT_EQ(empty.menuJournalData, "");
    // No check follows: loading four empty texts with no menus just has to return normally.
    Load(empty);
}

TEST_F(MenuSavedStateTest, MalformedRecordsAreSkipped) {
    Start({Bare(0, "A"), Bare(1, "B")});
    Kel::MainData data;
    // "x" has no usable ID, "1" has no value, no menu has ID 7, and the trailing bar leaves an
    // empty record. Only "1:TRUE" counts, which shows that reading goes on after bad records and
    // that the value's case does not matter.
    data.menuLockData = "x|1|7:True|1:TRUE|";
    // Here one record lacks its elements, one names an unknown menu, and one holds an empty pair
    // and a word without "=". The journal text below is short of fields in both records.
    data.menuElementVisibilityData = "0|9:0=False|0:=+junk";
    data.menuJournalData = "0|0:1";
    Load(data);
    EXPECT_FALSE(RuntimeMenu(0).isLocked());
    EXPECT_TRUE(RuntimeMenu(1).isLocked());
}

class MenuLookupTest : public MenusTest {};

TEST_F(MenuLookupTest, MenusAndElementsAreFoundByTheirExactTitles) {
    auto pause = MakeMenu(0, "Pause", AppearType::Manual);
    pause->elements[0]->title = "Resume";
    Start({pause, MakeMenu(1, "Inventory", AppearType::Manual)});
    EXPECT_EQ(PlayerMenus::GetMenuWithName("Pause"), &RuntimeMenu(0));
    EXPECT_EQ(PlayerMenus::GetMenuWithName("Inventory"), &RuntimeMenu(1));
    EXPECT_EQ(PlayerMenus::GetElementWithName("Pause", "Resume"), RuntimeMenu(0).elements[0].get());
    // Clears earlier messages, so the warnings found below come from these failed lookups. "pause"
    // differs from "Pause" only in case and must not match.
    log.Clear();
    EXPECT_EQ(PlayerMenus::GetMenuWithName("pause"), nullptr);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Couldn't find menu with the name 'pause'"));
    EXPECT_EQ(PlayerMenus::GetElementWithName("Pause", "Quit"), nullptr);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "Couldn't find menu element 'Quit' in a menu named 'Pause'"));
    Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus();
    EXPECT_EQ(menus->GetMenuWithElement(RuntimeMenu(1).elements[0].get()), &RuntimeMenu(1));
    EXPECT_EQ(menus->GetMenuWithElement(nullptr), nullptr);
}

TEST_F(MenuLookupTest, RegisteredMenusAreFoundByCanvasButNotByTitle) {
    Start({MakeMenu(0, "Pause", AppearType::Manual)});
    auto custom = MakeMenu(0, "Custom", AppearType::Manual);
    auto* canvas = Ostra::SceneObject::Create("CustomCanvas")->AddComponent<Ostra::UI::Canvas>();
    // The canvas is assigned by hand before registering, which gives the lookup by canvas
    // something to match. The lookup returns the registered object itself, not a copy.
    custom->runtimeCanvas = canvas;
    Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus();
    menus->RegisterCustomMenu(custom);
    log.Clear();
    EXPECT_EQ(PlayerMenus::GetMenuWithName("Custom"), nullptr);
    EXPECT_EQ(menus->GetMenuWithCanvas(canvas), custom.get());
    EXPECT_EQ(PlayerMenus::GetMenus(false).size(), 1u);
    EXPECT_EQ(PlayerMenus::GetMenus(true).size(), 2u);
}

TEST_F(MenuLookupTest, ARegisteredMenuNeverSharesAnIDWithAManagerMenu) {
    Start({MakeMenu(0, "Pause", AppearType::Manual), MakeMenu(1, "Hud", AppearType::Manual)});
    Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus();
    std::vector<std::shared_ptr<Menu>> registered;
    // The first two share ID 0 with "Pause" and with each other, and the last shares ID 1 with
    // "Hud", so clashes with manager menus and among registered ones are both tried.
    for (int id : {0, 0, 5, 1}) {
        // The size is read before the push, so the titles run from "Custom 0" to "Custom 3" and
        // match the indices used below.
        registered.push_back(MakeMenu(id, "Custom " + std::to_string(registered.size()), AppearType::Manual));
        menus->RegisterCustomMenu(registered.back());
    }
    // Index times 100 plus the own ID, negative; the first one would have come out at 0.
    EXPECT_LT(registered[0]->ID(), 0);
    EXPECT_EQ(registered[1]->ID(), -100);
    EXPECT_EQ(registered[2]->ID(), -205);
    EXPECT_EQ(registered[3]->ID(), -301);
    for (const auto& custom : registered) {
        for (const auto& own : menus->menus)
            EXPECT_NE(custom->ID(), own->ID()) << custom->title;
        for (const auto& other : registered) {
            // Compares pointers, so a menu is not checked against itself.
            if (other != custom) {
                EXPECT_NE(custom->ID(), other->ID()) << custom->title;
            }
        }
    }
    log.Clear();
    // Neither registering again nor unregistering may give the menu a new ID: it stays at -205 to
    // the end.
    menus->RegisterCustomMenu(registered[2]);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Already registed custom menu 'Custom 2'"));
    menus->UnregisterCustomMenu(*registered[2]);
    EXPECT_TRUE(log.Contains("Unregistered custom menu 'Custom 2'"));
    menus->UnregisterCustomMenu(*registered[2]);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Custom menu 'Custom 2' is not registered."));
    EXPECT_EQ(registered[2]->ID(), -205);
}

TEST_F(MenuLookupTest, ARegisteredMenuIsUpdatedAndPausesLikeTheOthers) {
    Start({MakeMenu(0, "Pause", AppearType::Manual)});
    auto custom = MakeMenu(0, "Custom", AppearType::Manual);
    custom->pauseWhenEnabled = true;
    Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus();
    menus->RegisterCustomMenu(custom);
    custom->TurnOn(false);
    EXPECT_TRUE(menus->ArePauseMenusOn());
    // The argument is a menu to leave out. Without "Pause" the custom menu still counts; without
    // the custom menu only "Pause" is left, which is off.
    EXPECT_TRUE(menus->ArePauseMenusOn(&RuntimeMenu(0)));
    EXPECT_FALSE(menus->ArePauseMenusOn(custom.get()));
    Click(Ostra::Vector2(960.0f, 540.0f));
    // The cast relies on MakeMenu building a TestElement. Exactly one click shows that the
    // registered menu receives input, and receives it once.
    EXPECT_EQ(static_cast<TestElement&>(*custom->elements[0]).clicks, 1);
    menus->ForceOffAllMenus(true);
    EXPECT_TRUE(custom->IsOff());
}

} // namespace
} // namespace MenusTest
