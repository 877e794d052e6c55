/*
 * Tests the input check, the quick time event and the action that switches active inputs. SetUp
 * ties the button name "Jump" to the space key and registers a menu titled "QTE", the two names
 * the actions refer to. Branch turns a check's answer into a log line, so a test can follow the
 * output a list really took. Key presses go through the static input driver and quick time events
 * through the shared PlayerQTE, so their state has to be reset between uses.
 */
#include "tests/actions/SystemActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/JsonAction.h"
#include "actions/ActionComment.h"
#include "actions/ActionInputActive.h"
#include "actions/ActionInputCheck.h"
#include "actions/ActionQTE.h"
#include "characters/PlayerQTE.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/Input.h"

namespace KelTest {
namespace {

using Ostra::LogType;

class InputActions : public SystemActionsTest {
protected:
    void SetUp() override {
        SystemActionsTest::SetUp();
        Ostra::Input::DefineButton("Jump", {Ostra::KeyCode::Space});
        // Actions find the menu by this title, so it must equal the menuName they are given.
        menu = std::make_shared<Kel::Menu>();
        menu->title = "QTE";
        Kel::KickStarter::playerMenus()->menus.push_back(menu);
    }
    void TearDown() override {
        // The key state is held by the driver and not by the fixture, so a press left down could
        // be seen by the next test.
        Ostra::InputDriver::ReleaseKey(Ostra::KeyCode::Space);
        SystemActionsTest::TearDown();
    }
    // A list of the check and its two outputs, logging "won" or "not won".
    Kel::Cutscene* Branch(const std::shared_ptr<Kel::ActionCheck>& check) {
        auto won = Kel::ActionComment::CreateNew("won");
        auto lost = Kel::ActionComment::CreateNew("not won");
        // The outputs can be set after this call because the list shares these action objects.
        Kel::Cutscene* list = MakeList("Branch", {check, won, lost});
        Kel::ActionEnd toWon, toLost;
        toWon.resultAction = toLost.resultAction = Kel::ResultAction::Skip;
        // The check is at index 0, "won" at 1 and "not won" at 2. The first ending is used when
        // the condition is true. Both comments end the list, since "won" would otherwise run on
        // into "not won".
        toWon.skipAction = 1;
        toLost.skipAction = 2;
        check->endings = {toWon, toLost};
        won->endings = lost->endings = {Kel::ActionEnd(true)};
        return list;
    }
    Kel::PlayerQTE& QTE() { return *Kel::KickStarter::playerQTE(); }

    std::shared_ptr<Kel::Menu> menu;
};

TEST_F(InputActions, AButtonCheckWithNoNameIsFalse) {
    auto check = Kel::ActionInputCheck::CreateNew_Button("");
    // Space is held down for the whole test, so the false comes from the missing name and not from
    // a missing press.
    Ostra::InputDriver::PressKey(Ostra::KeyCode::Space);
    RunFrames(1);
    EXPECT_FALSE(check->CheckCondition());
    check->inputName = "Jump";
    EXPECT_TRUE(check->CheckCondition());
}

TEST_F(InputActions, TheInputIsReadOnTheSecondCallAFrameLater) {
    auto check = Kel::ActionInputCheck::CreateNew_Button("Jump");
    // A negative result asks to be called again, and isRunning marks the wait. The second call
    // finds it set, reads the input and returns 0 to finish.
    EXPECT_LT(check->Run(), 0.0f);
    EXPECT_TRUE(check->isRunning);
    EXPECT_EQ(check->Run(), 0.0f);

    Kel::Cutscene* list = Branch(Kel::ActionInputCheck::CreateNew_Button("Jump"));
    list->Interact();
    // Log searches match part of a message, so this rules out "not won" as well: neither branch
    // has been taken yet.
    EXPECT_FALSE(log.Contains("won"));
    // The key goes down after Interact, so a check that had read the input at once would have
    // missed it.
    Ostra::InputDriver::PressKey(Ostra::KeyCode::Space);
    RunFrames(2);
    EXPECT_TRUE(log.Contains(LogType::Log, "won"));
    EXPECT_FALSE(log.Contains("not won"));
}

TEST_F(InputActions, AQuickTimeEventThatCannotStartShowsNothingAndIsNotWon) {
    struct Case {
        const char* name;
        Kel::QTEType type;
        std::string input;
        float duration;
        bool touchScreen;
        int presses;
        bool runs;
    };
    // A name is needed for keys and for an axis, even on a touch screen, whereas a tap can do
    // without one. A mash also needs a target above zero, and no event runs with a duration of 0.
    const std::vector<Case> cases = {
        {"no duration", Kel::QTEType::SingleKeypress, "Jump", 0.0f, false, 0, false},
        {"no input name", Kel::QTEType::SingleKeypress, "", 2.0f, false, 0, false},
        {"an axis of no name on a touch screen", Kel::QTEType::SingleAxis, "", 2.0f, true, 0, false},
        {"a tap on a touch screen", Kel::QTEType::SingleKeypress, "", 2.0f, true, 0, true},
        {"a mash of no presses", Kel::QTEType::ButtonMash, "Jump", 2.0f, false, 0, false},
        {"a mash", Kel::QTEType::ButtonMash, "Jump", 2.0f, false, 3, true},
    };
    for (const Case& c : cases) {
        log.Clear();
        // Skipping leaves PlayerQTE in a won state, which a refused event must not report as its
        // own result.
        QTE().SkipQTE();
        settings->inputMethod =
            c.touchScreen ? Kel::InputMethod::TouchScreen : Kel::InputMethod::MouseAndKeyboard;
        auto qte = std::make_shared<Kel::ActionQTE>();
        qte->qteType = c.type;
        qte->inputName = c.input;
        qte->duration = c.duration;
        qte->targetPresses = c.presses;
        qte->menuName = "QTE";
        Kel::Cutscene* list = Branch(qte);
        // No frame is run after this, so a refusal has to reach "not won" within the same call.
        list->Interact();
        EXPECT_EQ(qte->isRunning, c.runs) << c.name;
        EXPECT_EQ(menu->IsOn(), c.runs) << c.name;
        if (!c.runs) {
            EXPECT_TRUE(log.Contains(LogType::Log, "not won"))
                << c.name << ": a win left by the last event is not taken";
            EXPECT_GE(log.Count(LogType::Warning), 1) << c.name;
        }
        // A case that runs still has its list and menu going. Both are ended here, or the menu
        // would still be on when the next case reads IsOn.
        list->Kill();
        menu->TurnOff(false);
    }
}

TEST_F(InputActions, ASkippedQuickTimeEventIsWonWithItsMenuOff) {
    auto qte = Kel::ActionQTE::CreateNew_SingleKeypress("Jump", 3.0f, false, "QTE");
    Kel::Cutscene* list = Branch(qte);
    list->Interact();
    ASSERT_TRUE(menu->IsOn());
    qte->Skip();
    EXPECT_TRUE(qte->CheckCondition());
    // The menu is given some frames to close; the win itself can be read straight after the skip.
    RunFrames(20);
    EXPECT_FALSE(menu->IsOn());
}

TEST_F(InputActions, AnUnknownActiveInputWarns) {
    Kel::ActiveInput jump(3);
    // One input with ID 3 exists. ID 4 must warn and leave it enabled, and the same call with 3
    // then shows that disabling does work.
    settings->activeInputs = {jump};
    Kel::ActionInputActive::CreateNew(4, Kel::ActionInputActive::ChangeType::Disable)->Run();
    EXPECT_TRUE(log.Contains(LogType::Warning, "Couldn't find the Active Input with ID=4"));
    EXPECT_TRUE(settings->activeInputs[0].IsEnabled());
    Kel::ActionInputActive::CreateNew(3, Kel::ActionInputActive::ChangeType::Disable)->Run();
    EXPECT_FALSE(settings->activeInputs[0].IsEnabled());
}

TEST_F(InputActions, ACopyKeepsTheSettings) {
    auto qte = Kel::ActionQTE::CreateNew_ButtonMash("Jump", 2.5f, 6, 0.5f, true, "QTE");
    // CreateCopy returns a general action, so the cast gives null if the copy came back as another
    // type.
    const auto copy = std::dynamic_pointer_cast<Kel::ActionQTE>(Kel::JsonAction::CreateCopy(qte.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->qteType, Kel::QTEType::ButtonMash);
    EXPECT_EQ(copy->targetPresses, 6);
    EXPECT_TRUE(copy->doCooldown);
    EXPECT_EQ(copy->menuName, "QTE");
}

} // namespace
} // namespace KelTest
