/*
 * Runs menus inside a started game and checks how they take clicks, draw, pause, open for hotspots
 * and items, follow speech and sit above characters. Tests hand authored menus to Start, act on
 * the running ones through RuntimeMenu, and advance frames, because input, fades and changes of
 * game state take effect as frames pass. Events are collected in order where the sequence matters.
 * The last two tests share one small scene with a speaker and a player, first for framework menus
 * measured in pixels from the top left, then for engine UI menus on a canvas.
 */
#include "tests/menus/MenusFixture.h"

#include "characters/NPC.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "interaction/Button.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuInteraction.h"
#include "menus/MenuManager.h"
#include "menus/MenuScreen.h"
#include "menus/PlayerMenus.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GUI.h"
#include "platform/Input.h"
#include "platform/KeyCode.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::AppearType;
using Kel::GameState;
using Kel::Menu;

// The cast is unchecked: it holds for menus whose element 0 is the TestElement put there by
// MakeMenu.
TestElement& ElementOf(Menu& menu) {
    return static_cast<TestElement&>(*menu.elements.at(0));
}

// Handlers are added with the fixture as owner, so they can be removed without keeping a handle to
// each.
class MenuRuntimeTest : public MenusTest {
protected:
    // Covers handlers that a test may or may not have added. They point into the fixture or into a
    // test's locals, so they must not outlive the test.
    void TearDown() override {
        Kel::EventManager::OnMenuTurnOn.RemoveOwner(this);
        Kel::EventManager::OnMenuTurnOff.RemoveOwner(this);
        Kel::EventManager::OnEnterGameState.RemoveOwner(this);
        Kel::EventManager::OnEnableInteractionMenus.RemoveOwner(this);
        MenusTest::TearDown();
    }

    // Called after Start and any preparation, so that the events of setting the scene do not end
    // up in the list.
    void Record() {
        Kel::EventManager::OnMenuTurnOn.Add(
            [this](Menu* menu, bool) { events.push_back("on " + menu->title); }, this);
        Kel::EventManager::OnMenuTurnOff.Add(
            [this](Menu* menu, bool) { events.push_back("off " + menu->title); }, this);
        Kel::EventManager::OnEnterGameState.Add(
            [this](GameState state) { events.push_back("state " + std::string(Kel::GameStateName(state))); },
            this);
    }

    // One frame sees the key go down and another sees it released, so a second Press of the same
    // key counts as a new one.
    void Press(Ostra::KeyCode key) {
        Ostra::InputDriver::PressKey(key);
        RunFrames(1);
        Ostra::InputDriver::ReleaseKey(key);
        RunFrames(1);
    }

    std::vector<std::string> events;
};

// Later in the list means drawn on top, and the click goes to the topmost menu under the pointer.
TEST_F(MenuRuntimeTest, OfTwoOverlappingMenusTheOneDrawnLaterTakesTheClick) {
    Start(
        {MakeMenu(0, "Below", AppearType::Manual, 200.0f), MakeMenu(1, "Above", AppearType::Manual, 100.0f)});
    Menu& below = RuntimeMenu(0);
    Menu& above = RuntimeMenu(1);
    below.TurnOn(false);
    above.TurnOn(false);
    RunFrames(1);
    // The centre of the screen lies in both menus, as both are centred on it.
    Click(Ostra::Vector2(960.0f, 540.0f));
    EXPECT_EQ(ElementOf(above).clicks, 1);
    EXPECT_EQ(ElementOf(below).clicks, 0);

    // The menu on top keeps the click even where none of its slots lies.
    ElementOf(above).relativeRect.x = 1000.0f;
    ElementOf(above).isClickable = true;
    // The rectangle is widened by hand, so the upper menu surely covers the point that is clicked
    // next.
    above.rect.width = 200.0f;
    Click(Ostra::Vector2(1005.0f, 540.0f));
    EXPECT_EQ(ElementOf(below).clicks, 0);

    // Below the pointer alone, the lower menu takes it.
    above.TurnOff(false);
    RunFrames(1);
    Click(Ostra::Vector2(960.0f, 540.0f));
    EXPECT_EQ(ElementOf(below).clicks, 1);
}

// The menu uses up the click, so the input reports no click for the scene to act on.
TEST_F(MenuRuntimeTest, AClickOnAMenuSlotIsNotSeenByTheScene) {
    Start({MakeMenu(0, "Panel", AppearType::Manual)});
    Menu& menu = RuntimeMenu(0);
    menu.TurnOn(false);
    RunFrames(1);
    Kel::PlayerInput* input = Kel::KickStarter::playerInput();
    PointAt(Ostra::Vector2(960.0f, 540.0f));
    Ostra::InputDriver::PressMouse(0);
    RunFrames(1);
    // No frame runs after the release, so the checks below see the state left by the frame of the
    // press.
    Ostra::InputDriver::ReleaseMouse(0);
    EXPECT_EQ(ElementOf(menu).clicks, 1);
    EXPECT_EQ(input->GetMouseState(), Kel::MouseState::Normal);
    EXPECT_TRUE(Kel::KickStarter::playerMenus()->IsMouseOverMenu());
}

// Slot 100 of element 0 and slot 0 of element 1 share a slot code; moving between them is still a
// change of hover.
TEST_F(MenuRuntimeTest, MovingBetweenSlotsWithTheSameCodeIsAChangeOfHover) {
    auto authored = MakeMenu(0, "Bar", AppearType::Manual, 1000.0f);
    auto& row = static_cast<TestElement&>(*authored->elements[0]);
    row.ID = 0;
    // The slots are numbered from 0, so 101 of them are needed for slot 100 to exist. At 5 pixels
    // each they fill the width of 505.
    row.numSlots = 101;
    row.slotSize = Ostra::Vector2(5.0f, 5.0f);
    row.relativeRect = Ostra::Rect(10.0f, 80.0f, 505.0f, 5.0f);
    auto single = std::make_shared<TestElement>();
    single->ID = 1;
    single->title = "Single";
    single->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    single->slotSize = Ostra::Vector2(5.0f, 5.0f);
    // Starts at 600, well clear of the row, which ends at 10 + 505 = 515.
    single->relativeRect = Ostra::Rect(600.0f, 80.0f, 5.0f, 5.0f);
    authored->elements.push_back(single);
    Start({authored});
    RuntimeMenu(0).TurnOn(false);
    RunFrames(1);
    std::vector<std::string> hovers;
    // This handler writes to a local list and is not among those TearDown removes, so the test
    // takes it off itself before the list goes.
    Kel::EventManager::OnMouseOverMenu.Add(
        [&hovers](Menu*, Kel::MenuElement* element, int slot) {
            hovers.push_back((element != nullptr ? element->title : "none") + " " + std::to_string(slot));
        },
        this);
    Menu& menu = RuntimeMenu(0);
    // Begins on slot 50, so that reaching slot 100 is a change of its own. The hovers up to that
    // point are then dropped.
    PointAt(menu.elements[0]->GetSlotCentres(menu).at(50));
    RunFrames(3);
    hovers.clear();
    PointAt(menu.elements[0]->GetSlotCentres(menu).at(100));
    RunFrames(2);
    PointAt(menu.elements[1]->GetSlotCentres(menu).at(0));
    RunFrames(2);
    Kel::EventManager::OnMouseOverMenu.RemoveOwner(this);
    EXPECT_EQ(hovers, (std::vector<std::string>{"Slot 100", "Single 0"}));
}

// The menu later in the list is drawn later, and a menu in the middle of a fade is drawn with a
// lower alpha.
TEST_F(MenuRuntimeTest, FrameworkMenusAreDrawnInTheGUIPassInListOrder) {
    auto lower = MakeMenu(0, "Lower", AppearType::Manual);
    auto upper = MakeMenu(1, "Upper", AppearType::Manual);
    lower->backgroundTexture = std::make_shared<Ostra::Texture2D>(2, 2);
    upper->backgroundTexture = std::make_shared<Ostra::Texture2D>(2, 2);
    upper->fadeSpeed = 1.0f;
    upper->transitionType = Kel::MenuTransition::Fade;
    Start({lower, upper});
    RuntimeMenu(0).TurnOn(false);
    // The clock is set by hand to place the second menu inside its fade: it is turned on at 100,
    // and the frame of 0.02 that follows brings the time to 100.5, half of a fade lasting 1.
    Ostra::Time::SetRealtimeSinceStartup(100.0f);
    RuntimeMenu(1).TurnOn();
    Ostra::Time::SetRealtimeSinceStartup(100.5f - 0.02f);
    RunFrames(1);
    std::vector<Ostra::GUIDrawRecord> textures;
    // The draw list may hold other kinds of records, so only the textures are compared.
    for (const Ostra::GUIDrawRecord& record : Ostra::GUI::DrawList())
        if (record.kind == Ostra::GUIDrawKind::Texture) textures.push_back(record);
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0].texture, RuntimeMenu(0).backgroundTexture);
    EXPECT_EQ(textures[1].texture, RuntimeMenu(1).backgroundTexture);
    // Centred on the 1920 by 1080 screen.
    EXPECT_FLOAT_EQ(textures[0].rect.x, 910.0f);
    EXPECT_FLOAT_EQ(textures[0].rect.y, 490.0f);
    EXPECT_FLOAT_EQ(textures[0].rect.width, 100.0f);
    EXPECT_FLOAT_EQ(textures[0].color.a, 1.0f);
    // Half way through its fade.
    EXPECT_NEAR(textures[1].color.a, 0.5f, 0.02f);
}

// The key must still be read while the time scale is 0, or the game could not be resumed by it.
// The recorded order shows that the menu's event comes before the change of state, both ways.
TEST_F(MenuRuntimeTest, APauseMenuOnItsKeyPausesTheGameAndItsKeyResumesIt) {
    auto pause = MakeMenu(0, "Pause", AppearType::OnInputKey);
    pause->toggleKey = "Menu";
    pause->pauseWhenEnabled = true;
    Start({pause});
    Ostra::Input::DefineButton("Menu", {Ostra::KeyCode::Escape});
    Record();
    Press(Ostra::KeyCode::Escape);
    // Leaves the game state time to follow the menu before it is read.
    RunFrames(2);
    EXPECT_TRUE(RuntimeMenu(0).IsOn());
    EXPECT_EQ(Kel::KickStarter::stateHandler()->gameState(), GameState::Paused);
    EXPECT_FLOAT_EQ(Ostra::Time::timeScale(), 0.0f);
    Press(Ostra::KeyCode::Escape);
    RunFrames(2);
    EXPECT_TRUE(RuntimeMenu(0).IsOff());
    EXPECT_EQ(Kel::KickStarter::stateHandler()->gameState(), GameState::Normal);
    EXPECT_FLOAT_EQ(Ostra::Time::timeScale(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"on Pause", "state Paused", "off Pause", "state Normal"}));
}

// A pausing menu opened by key during a pause first sends the other menus away. The game must stay
// paused through the change, although for a while no pausing menu is fully on.
TEST_F(MenuRuntimeTest, AKeyMenuOpenedInAPauseWaitsForTheMenusThatFadeOut) {
    auto pause = MakeMenu(0, "Pause", AppearType::Manual);
    pause->pauseWhenEnabled = true;
    pause->fadeSpeed = 0.5f;
    pause->transitionType = Kel::MenuTransition::Fade;
    auto hud = MakeMenu(1, "Hud", AppearType::Manual);
    auto options = MakeMenu(2, "Options", AppearType::OnInputKey);
    options->toggleKey = "Options";
    options->pauseWhenEnabled = true;
    Start({pause, hud, options});
    Ostra::Input::DefineButton("Options", {Ostra::KeyCode::O});
    // Turned on without its fade, so the pause is in force after two frames.
    RuntimeMenu(0).TurnOn(false);
    RuntimeMenu(1).TurnOn(false);
    RunFrames(2);
    ASSERT_EQ(Kel::KickStarter::stateHandler()->gameState(), GameState::Paused);
    Record();
    Press(Ostra::KeyCode::O);
    // The menu without a transition went at once; the pause menu fades, and the options wait.
    EXPECT_TRUE(RuntimeMenu(0).IsFadingOut());
    EXPECT_TRUE(RuntimeMenu(1).IsOff());
    EXPECT_TRUE(RuntimeMenu(2).IsOff());
    // At 0.02 a frame this is 0.6, longer than the pause menu's fade of 0.5.
    RunFrames(30);
    EXPECT_TRUE(RuntimeMenu(0).IsOff());
    EXPECT_TRUE(RuntimeMenu(2).IsOn());
    EXPECT_EQ(Kel::KickStarter::stateHandler()->gameState(), GameState::Paused);
    // "off Pause" comes before "off Hud" although the pause menu vanishes later, as the event is
    // sent when the fade begins. No state entry appears, because the game never left Paused.
    const std::vector<std::string> expected = {"off Pause", "off Hud", "on Options"};
    EXPECT_EQ(events, expected);
}

// The lock has to be checked before the other menus are turned off, or the player would be left
// with no menu at all.
TEST_F(MenuRuntimeTest, ACrossFadeToALockedMenuChangesNothing) {
    Start({MakeMenu(0, "Hud", AppearType::Manual), MakeMenu(1, "Map", AppearType::Manual)});
    RuntimeMenu(0).TurnOn(false);
    RuntimeMenu(1).SetIsLocked(true);
    // Clears earlier messages, so the one found below comes from CrossFade.
    log.Clear();
    Kel::KickStarter::playerMenus()->CrossFade(RuntimeMenu(1));
    EXPECT_TRUE(log.Contains("Cannot crossfade to menu Map as it is locked."));
    EXPECT_TRUE(RuntimeMenu(0).IsOn());
    EXPECT_TRUE(RuntimeMenu(1).IsOff());
}

// An icon is shown if the hotspot has an enabled button for it. Icon 1 has one, icon 2 has none
// and icon 3 has one that is disabled, so only the first remains visible.
TEST_F(MenuRuntimeTest, AHotspotOpensTheInteractionMenusWithItsIcons) {
    auto authored = MakeMenu(0, "Interaction", AppearType::OnInteraction);
    // The icons are appended after the element that MakeMenu supplies, so they are looked up by
    // title and not by index.
    for (int icon : {1, 2, 3}) {
        auto element = std::make_shared<Kel::MenuInteraction>();
        element->title = "Icon " + std::to_string(icon);
        element->iconID = icon;
        authored->elements.push_back(element);
    }
    Start({authored});
    auto* hotspot = Ostra::SceneObject::Create("Desk")->AddComponent<Kel::Hotspot>();
    for (int icon : {1, 3}) {
        auto button = std::make_shared<Kel::Button>();
        button->iconID = icon;
        button->isDisabled = icon == 3;
        hotspot->useButtons.push_back(button);
    }
    Kel::Hotspot* opened = nullptr;
    // The local is captured by reference; TearDown removes this handler before any other test can
    // raise the event.
    Kel::EventManager::OnEnableInteractionMenus.Add([&](Kel::Hotspot* h, Kel::InvItem*) { opened = h; },
                                                    this);
    Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus();
    menus->EnableInteractionMenus(hotspot);
    Menu& menu = RuntimeMenu(0);
    EXPECT_EQ(opened, hotspot);
    EXPECT_TRUE(menu.IsOn());
    EXPECT_EQ(menu.TargetHotspot(), hotspot);
    EXPECT_TRUE(menu.GetElementWithName("Icon 1")->IsVisible());
    EXPECT_FALSE(menu.GetElementWithName("Icon 2")->IsVisible());
    EXPECT_FALSE(menu.GetElementWithName("Icon 3")->IsVisible());
    EXPECT_TRUE(menus->AreInteractionMenusOn());
    menus->CloseInteractionMenus();
    EXPECT_TRUE(menu.IsOff());
}

// With the time scale at 0 a fade measured in game time would never end, so the swap depends on
// real time.
TEST_F(MenuRuntimeTest, UnderAPauseMenuTheInteractionMenuSwapsToAnotherItemAfterItsFade) {
    auto pause = MakeMenu(0, "Pause", AppearType::Manual, 10.0f);
    pause->pauseWhenEnabled = true;
    auto authored = MakeMenu(1, "Interaction", AppearType::OnInteraction);
    authored->fadeSpeed = 0.3f;
    authored->transitionType = Kel::MenuTransition::Fade;
    Start({pause, authored});
    auto item = std::make_shared<Kel::InvItem>(1);
    // Both stacks hold the same item in the same number, so the menu has to tell them apart by the
    // stack itself.
    auto key = std::make_shared<Kel::InvInstance>(item, 1);
    auto coin = std::make_shared<Kel::InvInstance>(item, 1);
    RuntimeMenu(0).TurnOn(false);
    RunFrames(2);
    ASSERT_EQ(Kel::KickStarter::stateHandler()->gameState(), GameState::Paused);
    ASSERT_FLOAT_EQ(Ostra::Time::timeScale(), 0.0f);
    PointAt(Ostra::Vector2(960.0f, 540.0f));
    Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus();
    menus->EnableInteractionMenus(key);
    // Long enough for the fade of 0.3 to end, so the next call finds the menu fully on.
    RunFrames(30);
    Menu& menu = RuntimeMenu(1);
    ASSERT_TRUE(menu.IsOn());
    // The menu fades out for the key and in again for the coin, in real time, the game still paused.
    menus->EnableInteractionMenus(coin);
    EXPECT_TRUE(menu.IsFadingOut());
    // The swap takes two fades, out and in, 0.6 together; forty frames of 0.02 give 0.8.
    RunFrames(40);
    EXPECT_TRUE(menu.IsOn());
    EXPECT_EQ(menu.TargetInvInstance(), coin);
    EXPECT_EQ(Kel::KickStarter::stateHandler()->gameState(), GameState::Paused);
}

// The call is given no stack, so the menu itself has to hold one that is still valid after the
// call returns.
TEST_F(MenuRuntimeTest, AnItemShowingItsInteractionMenuLeavesTheMenuItsStack) {
    Start({MakeMenu(0, "Interaction", AppearType::OnInteraction)});
    auto item = std::make_shared<Kel::InvItem>(4);
    item->ShowInteractionMenu(&RuntimeMenu(0), false);
    ASSERT_TRUE(RuntimeMenu(0).IsOn());
    ASSERT_TRUE(Kel::InvInstance::IsValid(RuntimeMenu(0).TargetInvInstance()));
    EXPECT_EQ(RuntimeMenu(0).TargetInvInstance()->GetInvItem(), item.get());
}

// Menus keep plain pointers to a line, so its end must clear them in all three places that hold
// menus: the ordinary list, the copies made for single lines and the menus registered by scripts.
TEST_F(MenuRuntimeTest, ALineThatEndsLeavesNoMenuPointingAtIt) {
    auto perLine = MakeMenu(0, "Subtitles", AppearType::WhenSpeechPlays);
    // Gives the line a menu of its own, found in dupSpeechMenus and not in the ordinary list.
    perLine->oneMenuPerSpeech = true;
    Start({perLine, MakeMenu(1, "Latest", AppearType::WhenSpeechPlays)});
    Kel::PlayerMenus& runtime = *Kel::KickStarter::playerMenus();
    auto custom = MakeMenu(2, "Custom", AppearType::Manual);
    runtime.RegisterCustomMenu(custom);

    std::shared_ptr<Kel::Speech> line =
        Kel::KickStarter::dialog()->StartDialog(nullptr, "Rain on the roof.", false, -1, false);
    ASSERT_TRUE(line);
    RunFrames(1);
    ASSERT_EQ(runtime.dupSpeechMenus.size(), 1u);
    EXPECT_EQ(runtime.dupSpeechMenus[0]->speech, line.get());
    EXPECT_TRUE(RuntimeMenu(1).IsOn());
    // A script may give any menu the line.
    RuntimeMenu(1).SetSpeech(line.get());
    custom->SetSpeech(line.get());

    // Kept as an address to look up and never read through, since the line is gone after the reset
    // below.
    const Kel::Speech* ended = line.get();
    Kel::KickStarter::dialog()->KillDialog(line.get());
    // Lets go of the test's own hold on the line, so that it does not outlive KillDialog because
    // of the test.
    line.reset();
    EXPECT_TRUE(runtime.GetMenusAssignedToSpeech(ended).empty());
    EXPECT_EQ(RuntimeMenu(1).speech, nullptr);
    EXPECT_EQ(custom->speech, nullptr);
    // Reads each subtitle menu's line, which must not be the freed one.
    runtime.ForceOffSubtitles(Kel::SpeechMenuLimit::BlockingOnly);
    // The copied menu is taken out of its list over the following frames, not at the moment the
    // line ends.
    RunFrames(2);
    EXPECT_TRUE(runtime.dupSpeechMenus.empty());
    EXPECT_FALSE(RuntimeMenu(1).IsOn());
}

} // namespace

// A camera looking at a speaker to the right, who has begun a line, and the player lower left.
struct SpeakingScene {
    Kel::NPC* speaker;
    Kel::Player* player;
};

// Needs a started game, as it uses the running dialog. The positions put the speaker to the right
// of the player and one unit higher, which the tests compare on the screen.
static SpeakingScene StartSpeaking() {
    Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(Ostra::Vector3(0, 0, -10));
    camera->AddComponent<Ostra::Camera>();
    Ostra::SceneObject* speakerObject = Ostra::SceneObject::Create("Speaker");
    speakerObject->transform().SetPosition(Ostra::Vector3(1, 0, 0));
    auto* speaker = speakerObject->AddComponent<Kel::NPC>();
    Ostra::SceneObject* playerObject = Ostra::SceneObject::Create("Hero");
    playerObject->transform().SetPosition(Ostra::Vector3(-1, -1, 0));
    auto* player = playerObject->AddComponent<Kel::Player>();
    // The player must be known before the line begins, since that line brings up the menu placed
    // above the player.
    Kel::KickStarter::SetPlayer(player);
    Kel::KickStarter::dialog()->StartDialog(speaker, "Evening.", false, -1, false);
    return {speaker, player};
}

// Where a framework menu centred on a point relative to the screen (y from the top) stands, in pixels.
static Ostra::Vector2 InPixels(Ostra::Vector2 relative) {
    // At 1920 by 1080, for example, the point (0.5, 0.25) gives (960, 270).
    return {relative.x * Kel::MenuScreen::Width(), relative.y * Kel::MenuScreen::Height()};
}

// The menus are compared with the characters' own speech points instead of fixed numbers, then
// with each other, so both menus cannot pass by standing in the same place.
TEST_F(MenuRuntimeTest, MenusAboveTheSpeakerAndThePlayerFollowTheirSpeechPoints) {
    struct Case {
        Kel::Kel_PositionType type;
        const char* title;
    };
    const std::vector<Case> cases = {{Kel::Kel_PositionType::AboveSpeakingCharacter, "Above speaker"},
                                     {Kel::Kel_PositionType::AbovePlayer, "Above player"}};
    std::vector<std::shared_ptr<Menu>> authored;
    for (const Case& c : cases) {
        // The number of menus so far serves as the ID, which gives 0 and 1 in the order of the
        // cases.
        auto menu = MakeMenu(static_cast<int>(authored.size()), c.title, AppearType::WhenSpeechPlays, 20.0f);
        menu->positionType = c.type;
        menu->manualPosition = Ostra::Vector2(50.0f, 50.0f);
        authored.push_back(menu);
    }
    Start(authored);
    const SpeakingScene scene = StartSpeaking();
    Ostra::SceneObject* speakerObject = &scene.speaker->sceneObject();
    Kel::NPC* speaker = scene.speaker;
    Kel::Player* player = scene.player;
    RunFrames(1);
    // In the order of the cases, as the loop uses one index for the menu and its character.
    const Kel::Char* followed[] = {speaker, player};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Ostra::Vector2 expected = InPixels(followed[i]->GetSpeechScreenPosition(true));
        EXPECT_NEAR(RuntimeMenu(i).GetCentre().x, expected.x, 0.5f) << cases[i].title;
        EXPECT_NEAR(RuntimeMenu(i).GetCentre().y, expected.y, 0.5f) << cases[i].title;
    }
    EXPECT_GT(RuntimeMenu(0).GetCentre().x, RuntimeMenu(1).GetCentre().x);
    // Here y grows downwards, so the higher speaker has the smaller value.
    EXPECT_LT(RuntimeMenu(0).GetCentre().y, RuntimeMenu(1).GetCentre().y) << "the player stands lower";

    speakerObject->transform().SetPosition(Ostra::Vector3(2, 0, 0));
    RunFrames(1);
    const Ostra::Vector2 moved = InPixels(speaker->GetSpeechScreenPosition(true));
    EXPECT_NEAR(RuntimeMenu(0).GetCentre().x, moved.x, 0.5f) << "the menu moves with its speaker";

    // A speaker that is gone leaves its menu where it stood.
    Ostra::Destroy(speakerObject);
    RunFrames(3);
    EXPECT_NEAR(RuntimeMenu(0).GetCentre().x, moved.x, 0.5f);
}

// The same placement for menus built from a template canvas. On an overlay the boundary is set in
// canvas coordinates, while on a canvas in the world it goes to the speech point itself, so the
// two need different checks.
TEST_F(MenuRuntimeTest, EngineUIMenusAboveTheSpeakerAndThePlayerFollowTheirSpeechPoints) {
    struct Case {
        Kel::UIPositionType type;
        Ostra::UI::RenderMode mode;
        const char* title;
    };
    const std::vector<Case> cases = {
        {Kel::UIPositionType::AboveSpeakingCharacter, Ostra::UI::RenderMode::ScreenSpaceOverlay,
         "Above speaker"},
        {Kel::UIPositionType::AbovePlayer, Ostra::UI::RenderMode::ScreenSpaceOverlay, "Above player"},
        {Kel::UIPositionType::AboveSpeakingCharacter, Ostra::UI::RenderMode::WorldSpace,
         "Above speaker, in the world"}};
    std::vector<std::shared_ptr<Menu>> authored;
    for (const Case& c : cases) {
        auto menu = MakeMenu(static_cast<int>(authored.size()), c.title, AppearType::WhenSpeechPlays);
        menu->menuSource = Kel::MenuSource::OstraUiTemplate;
        menu->uiPositionType = c.type;
        // Picks the child with ID 1 in the template, the "Boundary", as the part that is moved.
        menu->rectTransformID = 1;
        // The builder keeps its own copy of the mode, so it does not depend on the loop's
        // reference when the menu is created later.
        const Ostra::UI::RenderMode mode = c.mode;
        menu->canvas = std::make_shared<Ostra::Template>(
            std::string(c.title) + " canvas", [mode](Ostra::SceneObject& root) {
                root.AddComponent<Ostra::UI::Canvas>()->SetRenderMode(mode);
                UIChild(root, "Boundary", 1, Ostra::Vector2(40.0f, 20.0f));
            });
        authored.push_back(menu);
    }
    Start(authored);
    const SpeakingScene scene = StartSpeaking();
    Ostra::SceneObject* speakerObject = &scene.speaker->sceneObject();
    Kel::NPC* speaker = scene.speaker;
    Kel::Player* player = scene.player;
    RunFrames(2);
    const Kel::Char* followed[] = {speaker, player, speaker};
    const float w = Kel::MenuScreen::Width();
    const float h = Kel::MenuScreen::Height();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Menu& menu = RuntimeMenu(i);
        ASSERT_TRUE(menu.IsOn()) << cases[i].title;
        Ostra::UI::RectTransform* boundary = menu.rectTransform.Get();
        ASSERT_NE(boundary, nullptr) << cases[i].title;
        // A menu in the world is compared in world units, so the tolerance is far smaller than the
        // half pixel used on the screen.
        if (cases[i].mode == Ostra::UI::RenderMode::WorldSpace) {
            const Ostra::Vector3 head = followed[i]->GetSpeechWorldPosition();
            EXPECT_NEAR(boundary->transform().position().x, head.x, 1e-4f) << cases[i].title;
            EXPECT_NEAR(boundary->transform().position().y, head.y, 1e-4f) << cases[i].title;
            continue;
        }
        // Relative to the canvas centre, y up.
        const Ostra::Vector2 f = followed[i]->GetSpeechScreenPosition(menu.fitWithinScreen);
        // With w 1920 and f.x 0.75 this gives 1440 - 960 = 480 to the right of the centre. For y
        // the direction is turned round: with h 1080 and f.y 0.25 it is 810 - 540 = 270 above it.
        EXPECT_NEAR(boundary->transform().localPosition().x, w * f.x - w / 2.0f, 0.5f) << cases[i].title;
        EXPECT_NEAR(boundary->transform().localPosition().y, h * (1.0f - f.y) - h / 2.0f, 0.5f)
            << cases[i].title;
    }
    // On the canvas y grows upwards, so the higher speaker has the greater value in both
    // directions.
    EXPECT_GT(RuntimeMenu(0).rectTransform->transform().localPosition().x,
              RuntimeMenu(1).rectTransform->transform().localPosition().x);
    EXPECT_GT(RuntimeMenu(0).rectTransform->transform().localPosition().y,
              RuntimeMenu(1).rectTransform->transform().localPosition().y)
        << "the player stands lower";

    // The line is still running, so one frame is enough for the menu to take up the new point.
    speakerObject->transform().SetPosition(Ostra::Vector3(2, 0, 0));
    RunFrames(1);
    const Ostra::Vector2 moved = speaker->GetSpeechScreenPosition(RuntimeMenu(0).fitWithinScreen);
    EXPECT_NEAR(RuntimeMenu(0).rectTransform->transform().localPosition().x, w * moved.x - w / 2.0f, 0.5f)
        << "the menu moves with its speaker";
}

} // namespace MenusTest
