/*
 * Exercises the smaller parts around menus: timer bars, links that click an element, wheel
 * scrolling, and the fitting of a canvas to the playable area. The timer tests set the
 * conversation or the loading progress by hand and read the bar through Bar, which makes the timer
 * update and returns its width as a fraction. The other tests attach a component to a scene
 * object, run frames so that it can act, and then look at clicks, shifts, the log or the anchors.
 */
#include "tests/menus/MenusFixture.h"

#include "cameras/MainCamera.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"
#include "menus/AutoCorrectUIDimensions.h"
#include "menus/Menu.h"
#include "menus/MenuLink.h"
#include "menus/MenuManager.h"
#include "menus/MenuTimer.h"
#include "menus/MousewheelScrollingUI.h"
#include "menus/PlayerMenus.h"
#include "persistence/SceneChanger.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "speech/Conversation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::Kel_TimerType;
using Kel::MenuTimer;

std::shared_ptr<MenuTimer> MakeTimer(Kel_TimerType type) {
    auto timer = std::make_shared<MenuTimer>();
    timer->Declare();
    timer->title = "Timer";
    timer->timerType = type;
    timer->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    timer->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    // Bar divides by this width of 200, so the two have to change together.
    timer->slotSize = Ostra::Vector2(200.0f, 20.0f);
    timer->relativeRect = Ostra::Rect(0.0f, 0.0f, 200.0f, 20.0f);
    return timer;
}

// Records its shifts.
class ShiftCounter : public TestElement {
public:
    void Shift(Kel::Kel_ShiftInventory shiftType, int) override {
        shifts.push_back(shiftType == Kel::Kel_ShiftInventory::ShiftNext ? "next" : "previous");
    }

    std::vector<std::string> shifts;
};

class MenuHelpersTest : public MenusTest {
protected:
    // The timer in a framework menu that is on.
    MenuTimer& StartWith(std::shared_ptr<MenuTimer> timer) {
        auto menu = MakeMenu(0, "Timers", Kel::AppearType::Manual, 400.0f);
        // Replaces the element that MakeMenu supplied, so the timer is element 0, as the cast
        // below assumes.
        menu->elements = {std::move(timer)};
        Start({menu});
        RuntimeMenu(0).TurnOn(false);
        return static_cast<MenuTimer&>(*RuntimeMenu(0).elements[0]);
    }

    float Bar(MenuTimer& timer) {
        // timerRect is brought up to date by PreDisplay, so it must run before the width is read.
        // A reading is therefore also a display step, which matters for a smoothed bar.
        timer.PreDisplay(0, 0, false);
        return timer.timerRect.width / 200.0f;
    }
};

TEST_F(MenuHelpersTest, AConversationTimerWithoutATimedConversationShowsNothingOrInvertedAFullBar) {
    MenuTimer& timer = StartWith(MakeTimer(Kel_TimerType::Conversation));
    EXPECT_FLOAT_EQ(Bar(timer), 0.0f);
    timer.doInvert = true;
    EXPECT_FLOAT_EQ(Bar(timer), 1.0f);

    auto* talk = Ostra::SceneObject::Create("Talk")->AddComponent<Kel::Conversation>();
    talk->isTimed = true;
    // Nothing left out of no time would be 0 / 0, which is not a number; the bar has to come out
    // as a plain 0.
    talk->timer = 0.0f;
    Kel::KickStarter::playerInput()->activeConversation = talk;
    timer.doInvert = false;
    EXPECT_FLOAT_EQ(Bar(timer), 0.0f) << "a timed conversation given no time has none left";
}

TEST_F(MenuHelpersTest, ASmoothedBarJumpsToItsFirstReadingThenFollowsMoreSlowlyTheHigherTheFactor) {
    struct Case {
        float smoothingFactor;
        bool inverted;
    };
    for (const Case c : {Case{0.5f, false}, Case{1.0f, false}, Case{1.0f, true}}) {
        auto authored = MakeTimer(Kel_TimerType::LoadingProgress);
        // The settings go on the authored timer before StartWith, because the game is started with
        // it and the timer returned is the one in the runtime menu.
        authored->smoothingFactor = c.smoothingFactor;
        authored->doInvert = c.inverted;
        MenuTimer& timer = StartWith(authored);
        Kel::KickStarter::settingsManager()->useAsyncLoading = true;
        Kel::SceneChanger* changer = Kel::KickStarter::sceneChanger();
        changer->loadingProgress = 0.25f;
        // StartWith has already turned the menu on, before the progress was set to 0.25. Calling
        // this again makes the next reading count as the first, which the bar jumps to instead of
        // approaching it.
        timer.OnMenuTurnOn(&RuntimeMenu(0));
        // Undoes the inversion so that the same checks serve both kinds: an inverted bar at 0.75
        // reads as 0.25.
        auto shown = [&] { return c.inverted ? 1.0f - Bar(timer) : Bar(timer); };
        EXPECT_FLOAT_EQ(shown(), 0.25f) << "the first reading is taken at once";
        changer->loadingProgress = 1.0f;
        float last = 0.25f;
        // The load is complete at once, but the bar has to climb from 0.25 towards 1. Each pass
        // lets one frame of time go by and takes one reading; after five the bar must still be
        // short of 1.
        for (int frame = 0; frame < 5; ++frame) {
            RunFrames(1);
            const float now = shown();
            EXPECT_GE(now, last) << "the bar only moves towards the load, frame " << frame;
            last = now;
        }
        EXPECT_LT(last, 1.0f);
        if (c.smoothingFactor < 1.0f) {
            EXPECT_GT(last, 0.5f) << "a factor of 0.5 follows at speed 5.25";
        } else {
            EXPECT_LT(last, 0.5f) << "a factor of 1 follows at speed 0.5";
        }
        // Each case starts a game of its own, while the test framework calls SetUp and TearDown
        // just once around the whole test. The loop therefore does it between cases, and the last
        // SetUp leaves a state for the framework's own TearDown. The timer reference is not to be
        // used after this.
        TearDown();
        SetUp();
    }
}

TEST_F(MenuHelpersTest, ALoadingBarFollowsTheLoadFromItsStart) {
    MenuTimer& timer = StartWith(MakeTimer(Kel_TimerType::LoadingProgress));
    const auto settings = Kel::KickStarter::settingsManager();
    settings->useAsyncLoading = true;
    Kel::SceneChanger* changer = Kel::KickStarter::sceneChanger();
    // No smoothing factor is set here, and the bar equals each reading at once.
    for (float reading : {0.0f, 0.3f, 0.6f, 1.0f}) {
        changer->loadingProgress = reading;
        EXPECT_FLOAT_EQ(Bar(timer), reading);
    }
    // The progress still stands at 1.0, so the 0 comes from the setting being off and not from the
    // reading.
    settings->useAsyncLoading = false;
    EXPECT_FLOAT_EQ(Bar(timer), 0.0f);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot get the loading progress because asynchronous loading "
                             "is not enabled in the Settings Manager."));
}

TEST_F(MenuHelpersTest, AMenuLinkClicksOnlyAClickableElement) {
    auto clickable = std::make_shared<TestElement>();
    clickable->title = "Ring";
    auto caption = std::make_shared<TestElement>();
    caption->title = "Sign";
    caption->isClickable = false;
    auto menu = MakeMenu(0, "Doors", Kel::AppearType::Manual);
    menu->elements = {clickable, caption};
    Start({menu});
    auto link = [&](const std::string& element) {
        auto* component = Ostra::SceneObject::Create("Link " + element)->AddComponent<Kel::MenuLink>();
        component->menuName = "Doors";
        component->elementName = element;
        return component;
    };
    Kel::MenuLink* ring = link("Ring");
    Kel::MenuLink* sign = link("Sign");
    Kel::MenuLink* lost = link("Nothing");
    // The links look up their menu and element during this frame: the warning about "Nothing" is
    // checked below before that link is interacted with.
    RunFrames(1);
    ring->Interact();
    sign->Interact();
    EXPECT_EQ(static_cast<TestElement&>(*RuntimeMenu(0).elements[0]).clicks, 1);
    EXPECT_EQ(static_cast<TestElement&>(*RuntimeMenu(0).elements[1]).clicks, 0);
    EXPECT_TRUE(log.Contains("Cannot click on Sign"));
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "Cannot find Menu Element with name: Nothing on Menu: Doors"));
    // This link found no element, so interacting with it just has to pass without harm.
    lost->Interact();
    EXPECT_FALSE(ring->IsVisible()) << "the menu is off";
}

TEST_F(MenuHelpersTest, OneTurnOfTheWheelShiftsOnceUntilTheWheelComesBackToRest) {
    Ostra::Input::DefineAxis("Mouse ScrollWheel", {});
    Start({});
    Ostra::SceneObject* canvasObject = Ostra::SceneObject::Create("ListCanvas");
    auto* canvas = canvasObject->AddComponent<Ostra::UI::Canvas>();
    auto list = std::make_shared<ShiftCounter>();
    list->title = "List";
    auto menu = MakeMenu(0, "Scrolled", Kel::AppearType::Manual);
    menu->elements = {list};
    // The wheel component is given an element name but no menu name; the canvas it sits on is what
    // leads it to this menu.
    menu->runtimeCanvas = canvas;
    Kel::KickStarter::playerMenus()->RegisterCustomMenu(menu);
    auto* wheel = canvasObject->AddComponent<Kel::MousewheelScrollingUI>();
    wheel->elementToScroll = "List";
    // Comes after the menu is registered and the element named, so that both can be found.
    wheel->OnEnable();

    // A negative value shifts to the next entries. It is held for three frames, yet one shift is
    // expected.
    Ostra::InputDriver::SetAxis("Mouse ScrollWheel", -0.3f);
    RunFrames(3);
    EXPECT_EQ(list->shifts, (std::vector<std::string>{"next"})) << "several notches in one go shift once";
    // Not quite zero, but close enough to count as rest: it shifts nothing itself and lets the
    // next turn shift again. The 0.3 that follows is held for two frames and shifts back once.
    Ostra::InputDriver::SetAxis("Mouse ScrollWheel", 0.04f);
    RunFrames(1);
    Ostra::InputDriver::SetAxis("Mouse ScrollWheel", 0.3f);
    RunFrames(2);
    EXPECT_EQ(list->shifts, (std::vector<std::string>{"next", "previous"}));
}

TEST_F(MenuHelpersTest, APillarboxedCanvasIsAnchoredAndScaledIntoThePlayableArea) {
    Ostra::Screen::SetSize(1600, 900);
    settings = RegisterManagers()->settingsManager;
    settings->aspectRatioEnforcement = Kel::AspectRatioEnforcement::Fixed;
    // At a height of 900 this ratio gives a playable width of 900 * 4 / 3 = 1200 out of 1600, a
    // share of 0.75, with a bar of 200 on each side.
    settings->wantedAspectRatio = 4.0f / 3.0f;
    AddGameScene("Room", [] {
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Ostra::Camera>();
        camera->AddComponent<Kel::MainCamera>();
    });
    LoadAndRun("Room");
    // Brings the playable area up to date with the ratio before the component below works from it.
    Kel::KickStarter::mainCamera()->RecalculateRects();
    Ostra::SceneObject* canvasObject = Ostra::SceneObject::Create("HUD");
    canvasObject->AddComponent<Ostra::UI::Canvas>();
    canvasObject->AddComponent<Ostra::UI::CanvasScaler>()->referenceResolution =
        Ostra::Vector2(750.0f, 600.0f);
    auto* panel = UIChild(*canvasObject, "Panel", 1, Ostra::Vector2(100.0f, 100.0f))
                      ->GetComponent<Ostra::UI::RectTransform>();
    auto* fit = canvasObject->AddComponent<Kel::AutoCorrectUIDimensions>();
    fit->transformToControl = panel;
    fit->minAnchorPoint = Ostra::Vector2(0.0f, 0.0f);
    RunFrames(1);
    // The left bar takes 200 / 1600 = 0.125 of the screen, so an anchor of 0 moves there. An
    // anchor in the middle stays: 0.125 + 0.5 * 0.75 = 0.5. Down the screen there are no bars, so
    // 0 stays 0.
    EXPECT_NEAR(panel->anchorMin().x, 0.125f, 1e-5f);
    EXPECT_NEAR(panel->anchorMax().x, 0.5f, 1e-5f);
    EXPECT_NEAR(panel->anchorMin().y, 0.0f, 1e-5f);
    // The reference width is divided by the playable share: 750 / 0.75 = 1000.
    EXPECT_NEAR(canvasObject->GetComponent<Ostra::UI::CanvasScaler>()->referenceResolution.x, 1000.0f, 1e-3f);
}

} // namespace
} // namespace MenusTest
