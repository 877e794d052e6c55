/*
 * Checks ForEachMenu, which visits the runtime's manager menus, speech copies and registered menus
 * in a chosen order. A walk stops at the menu for which its function returns true and returns that
 * menu, or null if there was none. It goes over the lists as they stood at its start and holds on
 * to no menu afterwards, so the lists may change in the middle of one.
 */
#include "tests/menus/MenusFixture.h"

#include "core/KickStarter.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::AppearType;
using Kel::MenuOrder;

// Two manager menus, two per-line copies and two registered menus, each titled by its list.
class MenuWalkTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // Start comes before anything else here, since the runtime menus that the other two lists
        // are added to are fetched after it.
        Start({MakeMenu(0, "M0", AppearType::Manual), MakeMenu(1, "M1", AppearType::Manual)});
        runtime = Kel::KickStarter::playerMenus();
        for (const char* title : {"D0", "D1"})
            runtime->dupSpeechMenus.push_back(MakeMenu(0, title, AppearType::WhenSpeechPlays));
        for (const char* title : {"C0", "C1"})
            runtime->RegisterCustomMenu(MakeMenu(0, title, AppearType::Manual));
    }

    std::string Walk(MenuOrder order) const {
        std::string titles;
        // This function returns nothing, so the walk cannot be stopped and goes through all the
        // menus of the order. Each title is followed by a space, which is why the expected strings
        // end with one.
        runtime->ForEachMenu(order, [&titles](Kel::Menu& menu) { titles += menu.title + " "; });
        return titles;
    }

    Kel::PlayerMenus* runtime = nullptr;
};

TEST_F(MenuWalkTest, EachOrderVisitsItsListsInItsOrder) {
    const struct {
        MenuOrder order;
        std::string titles;
    } cases[] = {
        {MenuOrder::Listed, "M0 M1 D0 D1 C0 C1 "},      {MenuOrder::TopFirst, "C1 C0 D1 D0 M1 M0 "},
        {MenuOrder::CopiesFirst, "D0 D1 M0 M1 C0 C1 "}, {MenuOrder::ManagerMenus, "M0 M1 "},
        {MenuOrder::WithoutCopies, "M0 M1 C0 C1 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Walk(c.order), c.titles) << static_cast<int>(c.order);
}

TEST_F(MenuWalkTest, AWalkEndsOnTheMenuItsFunctionStopsAt) {
    std::vector<std::string> seen;
    const Kel::Menu* found = runtime->ForEachMenu(MenuOrder::TopFirst, [&seen](Kel::Menu& menu) {
        seen.push_back(menu.title);
        return menu.title == "D1";
    });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->title, "D1");
    // C0 and D1 are visited but D0 is not: the menu that stops the walk is the last one seen.
    EXPECT_EQ(seen, (std::vector<std::string>{"C1", "C0", "D1"}));
    EXPECT_EQ(runtime->ForEachMenu(MenuOrder::Listed, [](Kel::Menu&) { return false; }), nullptr);
}

TEST_F(MenuWalkTest, AWalkSurvivesItsFunctionChangingTheLists) {
    std::string titles;
    runtime->ForEachMenu(MenuOrder::Listed, [this, &titles](Kel::Menu& menu) {
        titles += menu.title + " ";
        if (menu.title != "M0") return;
        // Every list changes under the walk, which goes on over the lists as they were.
        runtime->DestroyCustomMenus();
        // The copies are dropped while D0 and D1 are still to be visited, so the walk itself has
        // to keep them alive until it ends.
        runtime->dupSpeechMenus.clear();
        runtime->menus.push_back(MakeMenu(7, "M7", AppearType::Manual));
    });
    EXPECT_EQ(titles, "M0 M1 D0 D1 C0 C1 ");
    // A new walk sees the changed lists: the copies and registered menus are gone and M7 has
    // joined.
    EXPECT_EQ(Walk(MenuOrder::Listed), "M0 M1 M7 ");
}

TEST_F(MenuWalkTest, AMenuTheRuntimeLetsGoIsNotKeptAlive) {
    auto custom = MakeMenu(3, "Released", AppearType::Manual);
    // A weak pointer watches the menu without keeping it alive, so it expires once the last owner
    // lets go.
    const std::weak_ptr<Kel::Menu> watched = custom;
    runtime->RegisterCustomMenu(custom);
    // A frame and a walk both pass over the menu while it is registered, so a reference kept by
    // either would show at the end.
    RunFrames(1);
    EXPECT_EQ(Walk(MenuOrder::WithoutCopies), "M0 M1 C0 C1 Released ");
    runtime->UnregisterCustomMenu(*custom);
    // The test's own pointer has to go as well, or the menu would live on regardless of the
    // runtime.
    custom.reset();
    // It may be unregistering itself as it turns off, so it is released by the next update.
    RunFrames(1);
    EXPECT_TRUE(watched.expired());
}

} // namespace
} // namespace MenusTest
