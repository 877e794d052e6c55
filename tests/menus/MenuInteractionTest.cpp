/*
 * Starts a scene holding one interaction menu and a bookcase hotspot, then checks which icons the
 * menu shows and what a click on an icon reports. SetUp supplies the cursor's icons and records
 * each hotspot interaction as text. StartWith puts the given elements into menu 0 and loads the
 * scene, which creates the bookcase, so bookcase is null until StartWith has run. The tests then
 * act on the run-time menu it returns and read visibility, listed IDs or the recorded
 * interactions.
 */
#include "tests/menus/MenusFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "interaction/Button.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuInteraction.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "platform/AudioClip.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "runtime/StateHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::MenuInteraction;
using Kel::MouseState;

// Declare comes before the fields are filled in, so nothing it assigns can overwrite them.
std::shared_ptr<MenuInteraction> FixedIcon(int iconID) {
    auto icon = std::make_shared<MenuInteraction>();
    icon->Declare();
    icon->title = "Icon " + std::to_string(iconID);
    icon->iconID = iconID;
    icon->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    icon->slotSize = Ostra::Vector2(40.0f, 40.0f);
    return icon;
}

std::shared_ptr<Kel::Button> UseButton(int iconID, bool disabled) {
    auto button = std::make_shared<Kel::Button>();
    button->iconID = iconID;
    button->isDisabled = disabled;
    return button;
}

// Icons 1 "Use", 3 "Look" and 5 "Talk"; a bookcase offers 1 and 3, of which 3 is switched off.
class MenuInteractionTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        references = RegisterManagers();
        references->settingsManager->interactionMethod =
            Kel::Kel_InteractionMethod::ChooseHotspotThenInteraction;
        auto& icons = references->cursorManager->cursorIcons;
        for (auto [id, label] :
             std::vector<std::pair<int, std::string>>{{1, "Use"}, {3, "Look"}, {5, "Talk"}}) {
            Kel::CursorIcon icon;
            icon.id = id;
            icon.label = label;
            icon.texture = std::make_shared<Ostra::Texture2D>(8, 8);
            icons.push_back(icon);
        }
        // The fixture is captured and also named as the owner; TearDown uses that owner to take
        // the handler off again.
        Kel::EventManager::OnHotspotInteract.Add(
            [this](Kel::Hotspot* hotspot, Kel::Button* button) {
                // An interaction without a button is written with -1, so a click on icon 1 gives
                // "Bookcase 1" and a click that matches nothing gives "Bookcase -1".
                interactions.push_back(hotspot->name() + " " +
                                       std::to_string(button != nullptr ? button->iconID : -1));
            },
            this);
    }

    // The event is static and outlives the fixture, so the handler must go before the fixture it
    // points to is destroyed.
    void TearDown() override {
        Kel::EventManager::OnHotspotInteract.RemoveOwner(this);
        MenusTest::TearDown();
    }

    // An interaction menu of the given elements, built and started.
    Kel::Menu& StartWith(std::vector<std::shared_ptr<Kel::MenuElement>> elements) {
        auto menu = MakeMenu(0, "Interaction", Kel::AppearType::OnInteraction, 400.0f);
        menu->elements = std::move(elements);
        references->menuManager->menus = {menu};
        // The lambda runs while the scene loads, so bookcase gets its value in LoadAndRun and not
        // at this call.
        AddGameScene("Room", [this] {
            bookcase = Ostra::SceneObject::Create("Bookcase")->AddComponent<Kel::Hotspot>();
            bookcase->provideUseInteraction = true;
            bookcase->useButtons = {UseButton(1, false), UseButton(3, true)};
        });
        LoadAndRun("Room");
        RunFrames(2);
        return RuntimeMenu(0);
    }

    std::shared_ptr<Kel::References> references;
    Kel::Hotspot* bookcase = nullptr;
    std::vector<std::string> interactions;
};

TEST_F(MenuInteractionTest, FixedIconsShowAndHideByTheHotspotsInteractions) {
    Kel::Menu& menu = StartWith({FixedIcon(1), FixedIcon(3), FixedIcon(5)});
    // Only button 1 is both offered and enabled: icon 3 has a disabled button and icon 5 has none.
    menu.MatchInteractions(bookcase, false);
    EXPECT_TRUE(menu.elements[0]->IsVisible());
    EXPECT_FALSE(menu.elements[1]->IsVisible()) << "a switched-off interaction hides its icon";
    EXPECT_FALSE(menu.elements[2]->IsVisible());

    // Matching one interaction only ever shows an icon; matching all of them also hides.
    auto& look = static_cast<MenuInteraction&>(*menu.elements[1]);
    auto& use = static_cast<MenuInteraction&>(*menu.elements[0]);
    look.MatchInteraction(3);
    EXPECT_TRUE(look.IsVisible());
    look.MatchInteraction(1);
    EXPECT_TRUE(look.IsVisible());
    // Icon 1 is already visible from the first match; a button for icon 3 does not match it and
    // must leave it so.
    use.MatchUseInteraction(*UseButton(3, false));
    EXPECT_TRUE(use.IsVisible());
    // The full list holds button 3 only as disabled, which hides the icon that the single match
    // had shown.
    look.MatchInteractions(bookcase->useButtons);
    EXPECT_FALSE(look.IsVisible());
}

TEST_F(MenuInteractionTest, AnAllIconsElementListsOnlyTheInteractionsOnOffer) {
    // The helper is reused for its size settings; with fixedIcon off, the element lists several
    // icons instead of one.
    auto all = FixedIcon(-1);
    all->fixedIcon = false;
    Kel::Menu& menu = StartWith({all});
    // The hotspot is set before the menu is turned on, so the list can be built from the
    // bookcase's buttons.
    menu.SetHotspot(bookcase, nullptr);
    menu.TurnOn(false);
    auto& icons = static_cast<MenuInteraction&>(*menu.elements[0]);
    EXPECT_EQ(icons.iconIDs, (std::vector<int>{1}));
    EXPECT_EQ(icons.GetNumSlots(), 1);
    EXPECT_EQ(icons.GetLabel(0, 0), "Use");
    EXPECT_EQ(icons.GetIconIDAtSlot(1), -1) << "beyond the list";

    // Without auto-hiding, the list no longer depends on the bookcase, but it changes only once
    // the menu is recalculated.
    references->settingsManager->autoHideInteractionIcons = false;
    menu.Recalculate();
    EXPECT_EQ(icons.iconIDs, (std::vector<int>{1, 3, 5})) << "every icon of the cursor";
}

TEST_F(MenuInteractionTest, AClickTellsTheInteractionWhichIconWasChosen) {
    auto unknown = FixedIcon(9);
    Kel::Menu& menu = StartWith({FixedIcon(1), unknown});
    menu.SetHotspot(bookcase, nullptr);
    menu.TurnOn(false);
    auto& use = static_cast<MenuInteraction&>(*menu.elements[0]);
    auto& missing = static_cast<MenuInteraction&>(*menu.elements[1]);

    EXPECT_FALSE(use.ProcessClick(&menu, 0, MouseState::RightClick))
        << "a framework menu takes single clicks only";
    EXPECT_TRUE(interactions.empty());
    EXPECT_TRUE(use.ProcessClick(&menu, 0, MouseState::SingleClick));
    EXPECT_EQ(interactions, (std::vector<std::string>{"Bookcase 1"}));

    // An icon the cursor lacks has no label or graphic, but its click still names its ID.
    EXPECT_EQ(missing.GetLabel(0, 0), "");
    EXPECT_EQ(missing.icon, nullptr);
    EXPECT_EQ(missing.GetIconIDAtSlot(0), 9);
    // Turned on again so that the second click does not depend on what the first did to the menu.
    menu.TurnOn(false);
    EXPECT_TRUE(missing.ProcessClick(&menu, 0, MouseState::SingleClick));
    // The list is not cleared between the clicks, so it holds both in order.
    EXPECT_EQ(interactions, (std::vector<std::string>{"Bookcase 1", "Bookcase -1"}))
        << "the bookcase has no interaction for icon 9, so none is run";
}

TEST_F(MenuInteractionTest, ClicksDuringACutsceneAreIgnoredWithoutASound) {
    auto use = FixedIcon(1);
    // The clip's name is what the log is searched for at the end.
    use->clickSound = Ostra::AudioClip::Create("click", 1, 1, 100, false);
    Kel::Menu& menu = StartWith({use});
    menu.SetHotspot(bookcase, nullptr);
    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    // Cleared after the setup so that only messages from the click itself count.
    log.Clear();
    EXPECT_FALSE(menu.elements[0]->ProcessClick(&menu, 0, MouseState::SingleClick));
    EXPECT_TRUE(interactions.empty());
    EXPECT_FALSE(log.Contains("'click'"));
}

} // namespace
} // namespace MenusTest
