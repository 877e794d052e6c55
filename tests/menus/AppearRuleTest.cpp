/*
 * Checks when a menu's appear rule turns it on or off as the game state, the pointer and the input
 * change. Prepare builds one menu plus a conversation and a container; Run sets up one table row,
 * makes a single menu update, reads whether the menu is on, and puts the shared state back. The
 * last two tests drive the update themselves, to look at the pointer-over answer and at an
 * undefined key. Prepare has to come first, because the rest works on the objects it makes.
 */
#include "tests/menus/MenusFixture.h"

#include "core/KickStarter.h"
#include "gamedata/Container.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/SceneObject.h"
#include "runtime/StateHandler.h"
#include "speech/Conversation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::AppearType;
using Kel::GameState;

enum class Pointer { Inside, Outside };

// The four extras come last and have defaults, so a row lists them only up to the one it needs: a
// trailing false, false, true sets keyDown.
struct Case {
    const char* name;
    AppearType type;
    GameState state;
    Pointer pointer;
    bool startsOn;
    bool expectedOn;
    // Extras some rules look at.
    bool pauseWhenEnabled = false;
    bool showWhenPaused = false;
    bool keyDown = false;
    bool container = false;
};

class AppearRuleTest : public MenusTest {
protected:
    void Prepare() {
        Start({MakeMenu(0, "Rule", AppearType::Manual)});
        // Run finds these two by type, so they must exist beforehand; creating them does not make
        // either one active.
        Ostra::SceneObject::Create("Talk")->AddComponent<Kel::Conversation>();
        Ostra::SceneObject::Create("Chest")->AddComponent<Kel::Container>();
        RunFrames(1);
    }

    // One update of the menus with the game in the case's state; the menu's state afterwards.
    bool Run(const Case& c) {
        Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus();
        Kel::StateHandler* handler = Kel::KickStarter::stateHandler();
        Kel::PlayerInput* input = Kel::KickStarter::playerInput();
        Kel::Menu& menu = RuntimeMenu(0);
        // Forcing the menu off first wipes what the previous row left, so startsOn alone decides
        // the starting state.
        menu.ForceOff(true);
        menu.appearType = c.type;
        menu.pauseWhenEnabled = c.pauseWhenEnabled;
        menu.showWhenPaused = c.showWhenPaused;
        if (c.startsOn) menu.TurnOn(false);

        handler->SetEnforcePauseMode(c.state == GameState::Paused);
        handler->SetEnforceCutsceneMode(c.state == GameState::Cutscene);
        // The enforce switches cover pause and cutscene; the talking state comes from an active
        // conversation instead, and the normal state is what remains when none of these is set.
        input->activeConversation =
            c.state == GameState::DialogOptions ? Ostra::FindObjectOfType<Kel::Conversation>() : nullptr;
        input->activeContainer = c.container ? Ostra::FindObjectOfType<Kel::Container>() : nullptr;
        const bool keyDown = c.keyDown;
        input->InputGetButtonDownDelegate = [keyDown](const std::string& name) {
            return keyDown && name == "Menu";
        };
        menu.toggleKey = "Menu";
        // The menu covers the middle of the 1920 by 1080 screen; the input's position is from the bottom.
        input->mousePosition =
            c.pointer == Pointer::Inside ? Ostra::Vector2(960.0f, 540.0f) : Ostra::Vector2(5.0f, 5.0f);
        // Confirms that the setup really produced the row's state; otherwise the rule would be
        // judged against the wrong one.
        EXPECT_EQ(handler->gameState(), c.state) << c.name;

        // The menus are updated directly, without running a frame, so this one update works on the
        // values set above.
        menus->UpdateAllMenus();
        const bool on = menu.IsEnabled();

        // The result is already stored, so clearing the state cannot affect it. Left in place, a
        // pause or an active conversation would carry over into whatever runs next.
        handler->SetEnforcePauseMode(false);
        handler->SetEnforceCutsceneMode(false);
        input->activeConversation = nullptr;
        input->activeContainer = nullptr;
        input->InputGetButtonDownDelegate = nullptr;
        return on;
    }
};

TEST_F(AppearRuleTest, EachAppearTypeFollowsTheGameStateAndTheInput) {
    Prepare();
    const GameState normal = GameState::Normal;
    const GameState paused = GameState::Paused;
    const GameState cutscene = GameState::Cutscene;
    const GameState talking = GameState::DialogOptions;
    const Pointer in = Pointer::Inside;
    const Pointer out = Pointer::Outside;
    // Where startsOn and expectedOn differ, the update itself has to switch the menu: the same key
    // turns a key menu on from off and off from on. Where they agree, the update must leave it
    // alone. DuringGameplay closes in a cutscene while DuringGameplayAndConversations stays on
    // there, and pauseWhenEnabled lets mouse-over and interaction menus work in a pause.
    const std::vector<Case> cases = {
        {"manual stays on", AppearType::Manual, paused, out, true, true},
        {"manual stays off", AppearType::Manual, normal, in, false, false},
        {"mouse-over under the pointer", AppearType::MouseOver, normal, in, false, true},
        {"mouse-over away from the pointer", AppearType::MouseOver, normal, out, true, false},
        {"mouse-over in a pause", AppearType::MouseOver, paused, in, true, false},
        {"pausing mouse-over in a pause", AppearType::MouseOver, paused, in, false, true, true},
        {"conversation menu while talking", AppearType::DuringConversation, talking, in, false, true},
        {"conversation menu after talking", AppearType::DuringConversation, normal, in, true, false},
        {"key menu on its key", AppearType::OnInputKey, normal, out, false, true, false, false, true},
        {"key menu off on its key", AppearType::OnInputKey, normal, out, true, false, false, false, true},
        {"key menu without its key", AppearType::OnInputKey, normal, out, true, true},
        {"subtitles without a line", AppearType::WhenSpeechPlays, normal, out, true, false},
        {"subtitles kept in a pause", AppearType::WhenSpeechPlays, paused, out, true, true, false, true},
        {"subtitles in a pause", AppearType::WhenSpeechPlays, paused, out, true, false},
        {"gameplay menu in gameplay", AppearType::DuringGameplay, normal, out, false, true},
        {"gameplay menu in a pause", AppearType::DuringGameplay, paused, out, true, false},
        {"gameplay menu while talking", AppearType::DuringGameplay, talking, out, true, false},
        {"gameplay menu in a scripted cutscene", AppearType::DuringGameplay, cutscene, out, true, false},
        {"gameplay menu stays off in a cutscene", AppearType::DuringGameplay, cutscene, out, false, false},
        {"container menu with a container", AppearType::OnContainer, normal, out, false, true, false, false,
         false, true},
        {"container menu without one", AppearType::OnContainer, normal, out, true, false},
        {"loading menu while nothing loads", AppearType::WhileLoading, normal, out, true, false},
        {"cutscene menu in a cutscene", AppearType::DuringCutscene, cutscene, out, false, true},
        {"cutscene menu after it", AppearType::DuringCutscene, normal, out, true, false},
        {"cutscene menu in a pause", AppearType::DuringCutscene, paused, out, true, false},
        {"item menu without an item", AppearType::WhileInventorySelected, normal, out, true, false},
        {"except-paused menu in gameplay", AppearType::ExceptWhenPaused, cutscene, out, false, true},
        {"except-paused menu in a pause", AppearType::ExceptWhenPaused, paused, out, true, false},
        {"gameplay and talk menu while talking", AppearType::DuringGameplayAndConversations, talking, out,
         false, true},
        {"gameplay and talk menu in an unblocked cutscene", AppearType::DuringGameplayAndConversations,
         cutscene, out, true, true},
        {"gameplay and talk menu in a pause", AppearType::DuringGameplayAndConversations, paused, out, true,
         false},
        {"document menu without a document", AppearType::OnViewDocument, normal, out, true, false},
        {"interaction menu under the pointer", AppearType::OnInteraction, normal, in, true, true},
        {"interaction menu away from the pointer", AppearType::OnInteraction, normal, out, true, false},
        {"interaction menu in a pause", AppearType::OnInteraction, paused, in, true, false},
        {"pausing interaction menu in a pause", AppearType::OnInteraction, paused, in, true, true, true},
        {"hotspot menu without a label", AppearType::OnHotspot, normal, in, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c), c.expectedOn) << c.name;
}

// UpdateAllMenus works the answer out and IsMouseOverMenu only reports it, so it is still false
// right after the pointer moves onto the menu and true one update later.
TEST_F(AppearRuleTest, TheMenuUnderThePointerIsKnownFromTheNextUpdate) {
    Prepare();
    Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus();
    Kel::Menu& menu = RuntimeMenu(0);
    menu.TurnOn(false);
    Kel::KickStarter::playerInput()->mousePosition = Ostra::Vector2(960.0f, 540.0f);
    EXPECT_FALSE(menus->IsMouseOverMenu());
    menus->UpdateAllMenus();
    EXPECT_TRUE(menus->IsMouseOverMenu());
    // A menu that ignores clicks does not count as under the pointer, even though the pointer has
    // not moved.
    menu.ignoreMouseClicks = true;
    menus->UpdateAllMenus();
    EXPECT_FALSE(menus->IsMouseOverMenu());
}

TEST_F(AppearRuleTest, AKeyThatIsNotDefinedTogglesNothingAndSaysSo) {
    Prepare();
    Kel::Menu& menu = RuntimeMenu(0);
    menu.appearType = AppearType::OnInputKey;
    menu.toggleKey = "Pause";
    // The log is emptied so that the warning found below must come from this update.
    log.Clear();
    Kel::KickStarter::playerMenus()->UpdateAllMenus();
    EXPECT_FALSE(menu.IsEnabled());
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "No 'Pause' button exists - please define one in the Input Manager."));
}

} // namespace
} // namespace MenusTest
