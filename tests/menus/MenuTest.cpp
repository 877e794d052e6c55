/*
 * Checks a menu's life outside its selection: turning on and off with and without a transition,
 * locking, layout, keeping to the screen, IDs and dragging. Timed tests set the real-time clock by
 * hand, turn the menu on, move the clock and call HandleTransition, which brings the progress up
 * to that moment. The paused-game test lets whole frames do this instead. Most layout tests need
 * no runtime menu and call Recalculate on a local one.
 */
#include "tests/menus/MenusFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::Menu;
using Kel::MenuTransition;
using Kel::PanMovement;

// A framework menu that fades over half a second.
std::shared_ptr<Menu> FadingMenu(PanMovement movement) {
    auto menu = MakeMenu(0, "Fading", Kel::AppearType::Manual);
    // Expected values below rest on this half second: progress is the time since turning on
    // divided by 0.5.
    menu->fadeSpeed = 0.5f;
    menu->transitionType = MenuTransition::Fade;
    menu->panMovement = movement;
    return menu;
}

class MenuTest : public MenusTest {
protected:
    void TearDown() override {
        // The events are static and outlive the fixture, while a handler added by a test holds
        // references to that test's locals, so handlers registered under this owner are removed
        // before the base tears down.
        Kel::EventManager::OnMenuTurnOn.RemoveOwner(this);
        Kel::EventManager::OnMenuTurnOff.RemoveOwner(this);
        MenusTest::TearDown();
    }

    // Turns the menu on at real time 10 and reads it `seconds` later.
    void TurnOnAndWait(Menu& menu, float seconds) {
        // The clock is set before TurnOn because the transition is measured from that moment.
        // HandleTransition is then called directly, as no frames run here to do it.
        Ostra::Time::SetRealtimeSinceStartup(10.0f);
        ASSERT_TRUE(menu.TurnOn());
        Ostra::Time::SetRealtimeSinceStartup(10.0f + seconds);
        menu.HandleTransition();
    }
};

TEST_F(MenuTest, FadesFollowTheirEasingOverTheDuration) {
    Start({});
    struct Case {
        const char* name;
        PanMovement movement;
        float seconds;
        float progress;
        // What is left of the fade: 1 when a fade-in begins and 0 when it is done.
        float fade;
    };
    // Linear leaves 1 - progress and smooth leaves its square: half way that is 0.5 against 0.5 *
    // 0.5 = 0.25, and a quarter of the way smooth leaves 0.75 * 0.75 = 0.5625.
    const std::vector<Case> cases = {
        {"linear, half way", PanMovement::Linear, 0.25f, 0.5f, 0.5f},
        {"smooth, half way", PanMovement::Smooth, 0.25f, 0.5f, 0.25f},
        {"smooth, at the start", PanMovement::Smooth, 0.0f, 0.0f, 1.0f},
        {"smooth, a quarter of the way", PanMovement::Smooth, 0.125f, 0.25f, 0.5625f},
    };
    for (const Case& c : cases) {
        auto menu = FadingMenu(c.movement);
        TurnOnAndWait(*menu, c.seconds);
        EXPECT_TRUE(menu->IsFadingIn()) << c.name;
        EXPECT_NEAR(menu->transitionProgress, c.progress, 1e-4f) << c.name;
        EXPECT_NEAR(menu->GetFadeProgress(), c.fade, 1e-4f) << c.name;
    }
    auto done = FadingMenu(PanMovement::Smooth);
    // 0.6 seconds is past the half-second duration, so the progress has to stop at 1 instead of
    // reaching 1.2.
    TurnOnAndWait(*done, 0.6f);
    EXPECT_TRUE(done->IsOn());
    EXPECT_FLOAT_EQ(done->transitionProgress, 1.0f);
    EXPECT_FLOAT_EQ(done->GetFadeProgress(), 0.0f);
}

TEST_F(MenuTest, ACustomCurveIsSampledFromItsFirstToItsLastKey) {
    Start({});
    auto menu = FadingMenu(PanMovement::CustomCurve);
    // The keys run from time 2 to time 4, not from 0 to 1, so progress 0 must be mapped to time 2
    // and progress 1 to time 4. The curve also ends at 0.9, which leaves a fade of 0.1 even when
    // the transition is complete.
    menu->timeCurve = Ostra::AnimationCurve{Ostra::Keyframe(2.0f, 0.2f), Ostra::Keyframe(4.0f, 0.9f)};
    TurnOnAndWait(*menu, 0.0f);
    EXPECT_NEAR(menu->GetFadeProgress(), 1.0f - 0.2f, 1e-4f);
    Ostra::Time::SetRealtimeSinceStartup(10.5f);
    menu->HandleTransition();
    EXPECT_NEAR(menu->transitionProgress, 1.0f, 1e-4f);
    EXPECT_NEAR(menu->GetFadeProgress(), 1.0f - 0.9f, 1e-4f);
}

// With half of the transition left, a pan stands a quarter of the screen away, 270 pixels
// vertically or 480 horizontally, with up and left negative. A zoom at 0.5 shrinks the 100-pixel
// menu to 50, and the anchor decides how much of the freed 50 pixels becomes offset: all of it at
// the lower right, half at the centre, none at the upper left.
TEST_F(MenuTest, PanAndZoomOffsetTheMenuByWhatIsLeftOfTheTransition) {
    Start({});
    struct Case {
        const char* name;
        MenuTransition transition;
        Kel::PanDirection direction;
        Ostra::TextAnchor anchor;
        Ostra::Vector2 offset;
    };
    // Half way through a linear transition; the screen is 1920 by 1080, the menu 100 by 100.
    const std::vector<Case> cases = {
        {"pan up",
         MenuTransition::Pan,
         Kel::PanDirection::Up,
         Ostra::TextAnchor::MiddleCenter,
         {0.0f, -0.25f * 1080}},
        {"pan down",
         MenuTransition::Pan,
         Kel::PanDirection::Down,
         Ostra::TextAnchor::MiddleCenter,
         {0.0f, 0.25f * 1080}},
        {"pan left",
         MenuTransition::FadeAndPan,
         Kel::PanDirection::Left,
         Ostra::TextAnchor::MiddleCenter,
         {-0.25f * 1920, 0.0f}},
        {"pan right",
         MenuTransition::Pan,
         Kel::PanDirection::Right,
         Ostra::TextAnchor::MiddleCenter,
         {0.25f * 1920, 0.0f}},
        {"zoom from the lower right",
         MenuTransition::Zoom,
         Kel::PanDirection::Up,
         Ostra::TextAnchor::LowerRight,
         {50.0f, 50.0f}},
        {"zoom from the centre",
         MenuTransition::Zoom,
         Kel::PanDirection::Up,
         Ostra::TextAnchor::MiddleCenter,
         {25.0f, 25.0f}},
        {"zoom from the upper left",
         MenuTransition::Zoom,
         Kel::PanDirection::Up,
         Ostra::TextAnchor::UpperLeft,
         {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        auto menu = FadingMenu(PanMovement::Linear);
        menu->transitionType = c.transition;
        menu->panDirection = c.direction;
        menu->zoomAnchor = c.anchor;
        TurnOnAndWait(*menu, 0.25f);
        EXPECT_NEAR(menu->panOffset.x, c.offset.x, 1e-2f) << c.name;
        EXPECT_NEAR(menu->panOffset.y, c.offset.y, 1e-2f) << c.name;
        // The amount is checked for zooms alone; the pan cases say nothing about it.
        if (c.transition == MenuTransition::Zoom) {
            EXPECT_NEAR(menu->zoomAmount, 0.5f, 1e-4f) << c.name;
        }
    }
}

TEST_F(MenuTest, AFadeRunsInRealTimeWhileTheGameIsPaused) {
    auto authored = FadingMenu(PanMovement::Smooth);
    Start({authored});
    // The test acts on the runtime menu, as that is the one the frames update; the authored one is
    // only handed to Start.
    Menu& menu = RuntimeMenu(0);
    Ostra::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(menu.TurnOn());
    // Ten frames end inside the half-second fade and thirty end after it, which holds only if the
    // fade ignores the time scale of 0.
    RunFrames(10);
    EXPECT_TRUE(menu.IsFadingIn());
    RunFrames(20);
    EXPECT_TRUE(menu.IsOn());
    EXPECT_TRUE(menu.IsVisible());
    ASSERT_TRUE(menu.TurnOff());
    RunFrames(30);
    EXPECT_TRUE(menu.IsOff());
    EXPECT_FLOAT_EQ(menu.transitionProgress, 0.0f);
    // Neither fade may have set the game's time going again.
    EXPECT_FLOAT_EQ(Ostra::Time::timeScale(), 0.0f);
}

TEST_F(MenuTest, AFadingOutMenuTurnedOnAgainFadesBackFromWhereItStood) {
    Start({});
    auto menu = FadingMenu(PanMovement::Linear);
    TurnOnAndWait(*menu, 0.6f);
    ASSERT_TRUE(menu->IsOn());
    Ostra::Time::SetRealtimeSinceStartup(20.0f);
    ASSERT_TRUE(menu->TurnOff());
    // A tenth of a second into a half-second fade-out is a fifth of the way, so the progress has
    // dropped from 1 to 0.8.
    Ostra::Time::SetRealtimeSinceStartup(20.1f);
    menu->HandleTransition();
    ASSERT_NEAR(menu->transitionProgress, 0.8f, 1e-4f);
    ASSERT_TRUE(menu->TurnOn());
    EXPECT_TRUE(menu->IsFadingIn());
    // The clock has not moved since TurnOn, so the progress must still be 0.8; a fade started
    // afresh would read 0 here.
    menu->HandleTransition();
    EXPECT_NEAR(menu->transitionProgress, 0.8f, 1e-4f);
}

TEST_F(MenuTest, WithoutADurationAMenuSwitchesAtOnce) {
    Start({});
    auto menu = FadingMenu(PanMovement::Linear);
    // The transition type is still Fade, so it is the missing duration alone that makes the menu
    // switch at once, without HandleTransition being called. A second request for the state it is
    // already in returns false.
    menu->fadeSpeed = 0.0f;
    EXPECT_FALSE(menu->HasTransition());
    ASSERT_TRUE(menu->TurnOn());
    EXPECT_TRUE(menu->IsOn());
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_FALSE(menu->TurnOn());
    ASSERT_TRUE(menu->TurnOff());
    EXPECT_TRUE(menu->IsOff());
    EXPECT_FALSE(menu->TurnOff());
}

TEST_F(MenuTest, ALockedMenuRefusesToTurnOnAndChangesNothing) {
    auto authored = MakeMenu(0, "Pause", Kel::AppearType::Manual);
    // Pausing gives the refusal a second place to leak into: besides its own state, the menu must
    // not show up among the pause menus or change the game state.
    authored->pauseWhenEnabled = true;
    Start({authored});
    Menu& menu = RuntimeMenu(0);
    int turnedOn = 0;
    // Registered with the fixture as owner, so that TearDown can remove the handler with its
    // reference to the local counter.
    Kel::EventManager::OnMenuTurnOn.Add([&](Menu*, bool) { ++turnedOn; }, this);
    menu.SetIsLocked(true);
    EXPECT_FALSE(menu.TurnOn());
    EXPECT_FALSE(menu.isEnabled);
    EXPECT_TRUE(menu.IsOff());
    EXPECT_EQ(turnedOn, 0);
    EXPECT_FALSE(Kel::KickStarter::playerMenus()->ArePauseMenusOn());
    // The game state is read only after frames have run, so that a pause taking effect with the
    // next update would be noticed.
    RunFrames(2);
    EXPECT_EQ(Kel::KickStarter::stateHandler()->gameState(), Kel::GameState::Normal);
    // Unlocked, the same request goes through.
    menu.SetIsLocked(false);
    EXPECT_TRUE(menu.TurnOn());
    EXPECT_EQ(turnedOn, 1);
    EXPECT_TRUE(Kel::KickStarter::playerMenus()->ArePauseMenusOn());
}

TEST_F(MenuTest, ALockedMenuIsTurnedOffOnlyByForce) {
    Start({});
    auto menu = FadingMenu(PanMovement::Linear);
    menu->fadeSpeed = 0.0f;
    // The menu is turned on before it is locked, as a locked one would refuse.
    ASSERT_TRUE(menu->TurnOn());
    menu->SetIsLocked(true);
    // A locked menu reports that it is not on even while it is enabled, so isEnabled is what shows
    // whether TurnOff and ForceOff had an effect.
    EXPECT_FALSE(menu->IsOn());
    EXPECT_FALSE(menu->TurnOff());
    EXPECT_TRUE(menu->isEnabled);
    menu->ForceOff();
    EXPECT_FALSE(menu->isEnabled);
}

TEST_F(MenuTest, AlignedElementsAreSpacedByAFractionOfThePlayableWidth) {
    Ostra::Screen::SetSize(800, 600);
    Start({});
    Menu menu;
    menu.positionType = Kel::Kel_PositionType::Aligned;
    menu.alignment = Ostra::TextAnchor::UpperLeft;
    menu.orientation = Kel::MenuOrientation::Vertical;
    // The spacing is a percentage: 2% of the width of 800 is 16 pixels, where 2% of the height
    // would be 12, so the vertical checks show which one was used. The second element starts at 16
    // + 50 + 16 = 82 and the menu is 82 + 50 + 16 = 148 high.
    menu.spacing = 2.0f;
    for (int i = 0; i < 2; ++i) {
        auto element = std::make_shared<TestElement>();
        element->slotSize = Ostra::Vector2(100.0f, 50.0f);
        element->sizeType = Kel::Kel_SizeType::AbsolutePixels;
        menu.elements.push_back(element);
    }
    menu.Recalculate();
    const Ostra::Rect first = menu.elements[0]->relativeRect;
    const Ostra::Rect second = menu.elements[1]->relativeRect;
    EXPECT_FLOAT_EQ(first.x, 16.0f);
    EXPECT_FLOAT_EQ(first.y, 16.0f);
    EXPECT_FLOAT_EQ(second.x, 16.0f);
    EXPECT_FLOAT_EQ(second.y, first.y + first.height + 16.0f);
    // The playable width spaces both axes of an automatic menu.
    EXPECT_FLOAT_EQ(menu.rect.width, 16.0f + 100.0f + 16.0f);
    EXPECT_FLOAT_EQ(menu.rect.height, second.y + 50.0f + 16.0f);
}

TEST_F(MenuTest, AnElementPlacedRelativeToAnAutomaticMenuStopsTheLayout) {
    Start({});
    Menu menu;
    menu.title = "Options";
    auto relative = std::make_shared<TestElement>();
    relative->title = "Back";
    relative->positionType = Kel::Kel_PositionType2::RelativeToMenuSize;
    auto after = std::make_shared<TestElement>();
    after->slotSize = Ostra::Vector2(10.0f, 10.0f);
    // The offending element comes first, so the one after it shows that the layout stopped: its
    // rectangle is left at zero.
    menu.elements = {relative, after};
    log.Clear();
    menu.Recalculate();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Error,
                             "Menu Options cannot display because its size is Automatic, while "
                             "its Element Back's Position is set to Relative"));
    EXPECT_FLOAT_EQ(after->relativeRect.x, 0.0f);
    EXPECT_FLOAT_EQ(after->relativeRect.y, 0.0f);
}

TEST_F(MenuTest, AMissingElementEndsTheLayout) {
    Start({});
    Menu menu;
    menu.sizeType = Kel::Kel_SizeType::Manual;
    auto after = std::make_shared<TestElement>();
    after->slotSize = Ostra::Vector2(10.0f, 10.0f);
    // The null comes before a valid element, so going on past it would move that element from its
    // initial position.
    menu.elements = {nullptr, after};
    log.Clear();
    menu.Recalculate();
    EXPECT_TRUE(log.Contains("Null element found"));
    EXPECT_FLOAT_EQ(after->relativeRect.y, 0.0f);
}

TEST_F(MenuTest, OnlyMenusPlacedFreelyAreKeptInsideTheScreen) {
    Start({});
    Menu menu;
    menu.sizeType = Kel::Kel_SizeType::AbsolutePixels;
    menu.manualSize = Ostra::Vector2(200.0f, 100.0f);
    menu.positionType = Kel::Kel_PositionType::Manual;
    menu.manualPosition = Ostra::Vector2(100.0f, 100.0f);
    menu.Recalculate();
    // At this manual position the menu would run over the right and lower edges, so it is pulled
    // back until it touches them, at 1720 and 980.
    EXPECT_FLOAT_EQ(menu.rect.x, 1920.0f - 200.0f);
    EXPECT_FLOAT_EQ(menu.rect.y, 1080.0f - 100.0f);
    menu.positionType = Kel::Kel_PositionType::Centred;
    // From 1900 a 200-pixel menu reaches to 2100, beyond the screen, yet a centred menu is left
    // where it is.
    menu.rect.x = 1900.0f;
    menu.FitMenuInsideScreen();
    EXPECT_FLOAT_EQ(menu.rect.x, 1900.0f);
}

TEST_F(MenuTest, ANewMenuTakesTheTrueFirstFreeID) {
    Start({});
    Menu menu;
    // The taken IDs are given out of order on purpose, and 3 is free only once the whole list has
    // been considered. With 1 and 3 taken, the lowest gap is 0, and the same menu takes it in
    // place of its earlier ID.
    menu.Declare({2, 0, 1});
    EXPECT_EQ(menu.ID(), 3);
    EXPECT_EQ(menu.title, "Menu 3");
    menu.Declare({1, 3});
    EXPECT_EQ(menu.ID(), 0);
}

TEST_F(MenuTest, ADragOfTheMenuStaysInsideItsArea) {
    Start({});
    Menu menu;
    menu.rect = Ostra::Rect(0.0f, 0.0f, 100.0f, 80.0f);
    // The menu's size counts as well as its corner: at x 950 its right side would be at 1050, so x
    // stops at 1000 - 100 = 900, and the negative y is raised to 0.
    menu.SetDragOffset(Ostra::Vector2(950.0f, -5.0f), Ostra::Rect(0.0f, 0.0f, 1000.0f, 500.0f));
    EXPECT_FLOAT_EQ(menu.GetDragStart().x, 900.0f);
    EXPECT_FLOAT_EQ(menu.GetDragStart().y, 0.0f);
}

} // namespace
} // namespace MenusTest
