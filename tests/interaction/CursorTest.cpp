/*
 * Checks which pointer graphic is shown in each situation, and where the pointer may go. The
 * drawing tests set the state, place the mouse, run frames and then compare the names of the
 * textures in the GUI's draw list, so each graphic gets a name of its own. Other tests cycle
 * through icons and items, count changes of the hardware cursor, or step an animated icon by hand
 * without the cursor. The last two hold the pointer inside a menu, first through the cursor or
 * camera directly and then through the player input.
 */
#include "tests/support/kel/KelFixture.h"

#include "cameras/MainCamera.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/CursorIcon.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/Button.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GUI.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::CursorIcon;
using InteractionMethodType = Kel::Kel_InteractionMethod;
using Ostra::GUIDrawKind;
using Ostra::GUIDrawRecord;

// The name is what the tests recognise a graphic by. The size of 8 by 8 matters for the test that
// cuts a sheet of two by two into frames of 4 by 4.
std::shared_ptr<Ostra::Texture2D> Texture(const std::string& name) {
    auto texture = std::make_shared<Ostra::Texture2D>(8, 8);
    texture->SetName(name);
    return texture;
}

// A room with a camera looking at a door hotspot in the middle of an 800x600 screen, a cursor
// manager with a pointer, walk, wait and mouse-over graphic and two interaction icons (IDs 5 and 2).
class Cursor : public KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        auto references = RegisterManagers();
        Ostra::Screen::SetSize(800, 600);
        Ostra::GUI::DrawList();
        settings->blackOutWhenInitialising = false;
        // Hotspots are picked by the mouse position, which is how Hover chooses between the door
        // and nothing.
        settings->hotspotDetection = Kel::HotspotDetection::MouseOver;
        cursorManager = Kel::KickStarter::cursorManager();
        cursorManager->allowMainCursor = true;
        cursorManager->pointerIcon.texture = Texture("Pointer");
        cursorManager->walkIcon.texture = Texture("Walk");
        cursorManager->waitIcon.texture = Texture("Wait");
        cursorManager->mouseOverIcon.texture = Texture("MouseOver");
        CursorIcon use;
        use.id = 5;
        use.label = "Use";
        use.texture = Texture("UseIcon");
        CursorIcon look;
        look.id = 2;
        look.label = "Look";
        look.texture = Texture("LookIcon");
        // Position and ID differ on purpose: Use is at 0 with ID 5 and Look at 1 with ID 2, so
        // mixing up the two shows in the results.
        cursorManager->cursorIcons = {use, look};
        // Ties looking at a hotspot to the second icon, since the look button made in the tests
        // sets no icon itself.
        cursorManager->lookCursor_ID = 2;
        // The camera is created as part of the scene, so it is there when the room starts. From z
        // -10 it sees the origin, where the door is left, in the middle of the screen.
        AddGameScene("Room", [] {
            Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
            camera->SetTag("MainCamera");
            camera->transform().SetPosition(Ostra::Vector3(0.0f, 0.0f, -10.0f));
            camera->AddComponent<Ostra::Camera>();
            camera->AddComponent<Kel::MainCamera>();
        });
        LoadAndRun("Room");
        Ostra::SceneObject* door = Ostra::SceneObject::Create("Door");
        door->AddComponent<Ostra::BoxCollider>();
        hotspot = door->AddComponent<Kel::Hotspot>();
        auto useRecord = std::make_shared<Kel::Button>();
        // Matches the icon with ID 5, which is why hovering over the door draws "UseIcon".
        useRecord->iconID = 5;
        hotspot->provideUseInteraction = true;
        hotspot->useButtons = {useRecord};
        cursor = Kel::KickStarter::playerCursor();
        RunFrames(2);
    }

    // The door lies under (400, 300), the middle of the screen, and nothing lies under (40, 40).
    // The frames let the new position reach both the hotspot detection and the drawing.
    void Hover(bool overHotspot) {
        Ostra::InputDriver::SetMousePosition(overHotspot ? Ostra::Vector2(400.0f, 300.0f)
                                                         : Ostra::Vector2(40.0f, 40.0f));
        RunFrames(2);
    }

    // Keeps the drawing order, which the tests compare too: the first name lies underneath. Labels
    // and records without a texture are left out. The list covers the latest frame and not the
    // whole test, so a pointer appears once however many frames have run.
    static std::vector<std::string> DrawnTextures() {
        std::vector<std::string> names;
        for (const GUIDrawRecord& record : Ostra::GUI::DrawList())
            if (record.kind == GUIDrawKind::Texture && record.texture)
                names.push_back(record.texture->name());
        return names;
    }

    std::shared_ptr<Kel::CursorManager> cursorManager;
    // Both belong to the scene; the manager above is shared with the registered references.
    Kel::Hotspot* hotspot = nullptr;
    Kel::PlayerCursor* cursor = nullptr;
};

// The selected number is a position in the icon list: 1 is the look icon and -1 means none, which
// is walk mode. With a look button added the door has two interactions, so the context method
// draws both icons and the choose-hotspot method the mouse-over graphic.
TEST_F(Cursor, TheIconFollowsTheStateAndTheInteractionMethod) {
    struct Case {
        std::string name;
        InteractionMethodType method;
        bool overHotspot;
        bool withLook;
        int selected;
        std::vector<std::string> drawn;
    };
    const std::vector<Case> cases = {
        {"context: the pointer away from hotspots",
         InteractionMethodType::ContextSensitive,
         false,
         false,
         -1,
         {"Pointer"}},
        {"context: the use icon over a hotspot",
         InteractionMethodType::ContextSensitive,
         true,
         false,
         -1,
         {"UseIcon"}},
        {"context: use and look side by side",
         InteractionMethodType::ContextSensitive,
         true,
         true,
         -1,
         {"UseIcon", "LookIcon"}},
        {"choose hotspot: the mouse-over graphic over a hotspot of several interactions",
         InteractionMethodType::ChooseHotspotThenInteraction,
         true,
         true,
         -1,
         {"MouseOver"}},
        {"choose interaction: the selected icon",
         InteractionMethodType::ChooseInteractionThenHotspot,
         false,
         false,
         1,
         {"LookIcon"}},
        {"choose interaction: the pointer in walk mode",
         InteractionMethodType::ChooseInteractionThenHotspot,
         false,
         false,
         -1,
         {"Pointer"}},
    };
    cursorManager->allowInteractionCursor = true;
    for (const Case& c : cases) {
        settings->interactionMethod = c.method;
        hotspot->provideLookInteraction = c.withLook;
        // The flag and the button are changed together, so a case without looking keeps nothing
        // from the one before.
        hotspot->lookButton = c.withLook ? std::make_shared<Kel::Button>() : nullptr;
        // Each case sets its selection anew, as the cursor and the room are shared by the whole
        // loop.
        cursor->SetSelectedCursor(c.selected);
        Hover(c.overHotspot);
        EXPECT_EQ(DrawnTextures(), c.drawn) << c.name;
    }
}

TEST_F(Cursor, TheWalkIconInGameplayTheWaitIconInCutscenesAndNothingWhenForcedOff) {
    // With the walk cursor allowed, the walk graphic takes the place of the plain pointer away
    // from hotspots.
    cursorManager->allowWalkCursor = true;
    Hover(false);
    EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"Walk"});

    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    RunFrames(2);
    EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"Wait"});
    cursorManager->waitIcon.texture = nullptr;
    RunFrames(2);
    EXPECT_FALSE(cursor->IsShowingCursor()) << "a cutscene without a wait graphic hides the cursor";
    // Gameplay is restored before the next step; otherwise the missing wait graphic would hide the
    // cursor and the check would prove nothing about forcing it off.
    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(false);

    cursor->SetForceOffCursor(true);
    RunFrames(2);
    EXPECT_TRUE(DrawnTextures().empty());
}

TEST_F(Cursor, TheSelectedItemIsDrawnWithItsCount) {
    auto coin = std::make_shared<Kel::InvItem>(3);
    coin->canCarryMultiple = true;
    coin->maxCount = 10;
    coin->tex = Texture("Coin");
    // The item is listed in the manager first, because the instance below refers to it by its ID,
    // 3.
    Kel::KickStarter::inventoryManager()->items.push_back(coin);
    // Without an active effect just the plain texture is drawn, so the list holds a single name.
    settings->inventoryActiveEffect = Kel::InventoryActiveEffect::None;
    Kel::KickStarter::runtimeInventory()->SelectItem(std::make_shared<Kel::InvInstance>(3, 4));
    Hover(false);
    // A selected item is reported as a special value and not as a position in the icon list.
    EXPECT_EQ(cursor->GetSelectedCursor(), Kel::PlayerCursor::itemOnCursor);
    EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"Coin"});
    // The count is drawn as a label, which DrawnTextures leaves out, so the draw list is searched
    // for the text "4".
    bool countDrawn = false;
    for (const GUIDrawRecord& record : Ostra::GUI::DrawList())
        countDrawn = countDrawn || (record.kind == GUIDrawKind::Label && record.text == "4");
    EXPECT_TRUE(countDrawn);

    // The item stays selected, but with this handling the normal pointer is drawn again.
    cursorManager->inventoryHandling = Kel::InventoryHandling::ChangeHotspotLabel;
    RunFrames(1);
    EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"Pointer"}) << "the item changes only the label";
}

// The pulse moves by speed times frame time: 2 times 0.05 gives 0.1 a frame. It rises to about 1,
// turns and falls, while the lit texture is drawn beneath the plain one.
TEST_F(Cursor, AnActiveItemPulsesBetweenItsTwoTextures) {
    auto lamp = std::make_shared<Kel::InvItem>(4);
    lamp->tex = Texture("Lamp");
    lamp->activeTex = Texture("LitLamp");
    Kel::KickStarter::inventoryManager()->items.push_back(lamp);
    settings->inventoryActiveEffect = Kel::InventoryActiveEffect::Pulse;
    settings->inventoryPulseSpeed = 2.0f;
    // The door has no interaction for the lamp, so the item counts as active there only with this
    // setting.
    settings->activeWhenUnhandled = true;
    Kel::KickStarter::runtimeInventory()->SelectItem(std::make_shared<Kel::InvInstance>(4, 1));
    // Over the door a label shows, so the item is active.
    hotspot->hotspotName = "Door";
    Ostra::InputDriver::SetMousePosition(Ostra::Vector2(400.0f, 300.0f));
    RunFrames(2, 0.05f);
    ASSERT_FALSE(Kel::KickStarter::playerMenus()->GetHotspotLabel().empty());
    // Forty frames at 0.1 each make a way of 4 in total, enough to rise to the top and fall again
    // within the samples.
    std::vector<float> pulses;
    for (int i = 0; i < 40; ++i) {
        RunFrames(1, 0.05f);
        pulses.push_back(cursor->pulse);
    }
    EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"LitLamp", "Lamp"}))
        << "the lit texture under the plain";
    EXPECT_NEAR(pulses[1] - pulses[0], 0.1f, 1e-4f) << "rises at the pulse speed";
    float highest = 0.0f;
    for (float p : pulses)
        highest = std::max(highest, p);
    // The turn comes after a step has reached or passed 1, so the pulse may overshoot by up to one
    // step of 0.1; the rest is rounding.
    EXPECT_LE(highest, 1.0f + 0.1f + 1e-4f);
    EXPECT_LT(pulses.back(), highest) << "and falls again";

    // Away from the door no label shows, so the item is no longer active.
    Hover(false);
    EXPECT_EQ(cursor->pulseDirection, 0) << "the plain item cursor resets the pulse";
}

TEST_F(Cursor, AHotspotsCycledInteractionSelectsTheIconsPositionNotItsID) {
    settings->interactionMethod = InteractionMethodType::CustomScript;
    // Takes an ID, unlike SetSelectedCursor, and turns it into the position: ID 2 is found at
    // position 1.
    cursor->SetSelectedCursorID(2);
    Hover(false);
    EXPECT_EQ(cursor->GetSelectedCursor(), 1) << "icon 2 is second in the list";
    EXPECT_EQ(cursor->GetSelectedCursorID(), 2);
    EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"LookIcon"});
}

TEST_F(Cursor, CyclingSkipsFixedIconsAndPassesThroughTheLastItem) {
    CursorIcon third;
    third.id = 7;
    third.texture = Texture("Third");
    // Leaves positions 0 and 2 to cycle through, with the look icon between them passed over.
    cursorManager->cursorIcons[1].dontCycle = true;
    cursorManager->cursorIcons.push_back(third);
    settings->interactionMethod = InteractionMethodType::ChooseInteractionThenHotspot;
    Hover(false);

    // Starts in walk mode, -1. Forward goes 0, 2 and back to -1; backwards passes the same stops
    // in reverse.
    std::vector<int> forward;
    for (int i = 0; i < 3; ++i) {
        cursor->CycleCursors();
        forward.push_back(cursor->GetSelectedCursor());
    }
    EXPECT_EQ(forward, (std::vector<int>{0, 2, -1}));
    std::vector<int> back;
    for (int i = 0; i < 3; ++i) {
        cursor->CycleCursorsBack();
        back.push_back(cursor->GetSelectedCursor());
    }
    EXPECT_EQ(back, (std::vector<int>{2, 0, -1}));

    auto key = std::make_shared<Kel::InvItem>(9);
    Kel::KickStarter::inventoryManager()->items.push_back(key);
    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
    // Selecting the item and then dropping the selection leaves it remembered as the last one.
    // Without this, cycling past the last icon would go straight to walk mode, as it did above.
    inventory->Add(9, 1);
    inventory->SelectItemByID(9);
    inventory->SetNull();
    // Puts the cursor on the last icon, so the next step forward reaches the item.
    cursor->SetSelectedCursor(2);
    cursor->CycleCursors();
    ASSERT_NE(inventory->SelectedItem(), nullptr) << "past the last icon the last item comes back";
    EXPECT_EQ(inventory->SelectedItem()->id, 9);
    cursor->CycleCursors();
    EXPECT_EQ(cursor->GetSelectedCursor(), -1) << "after the item, walk mode";
    EXPECT_EQ(inventory->SelectedItem(), nullptr);
}

TEST_F(Cursor, AHardwareCursorIsSetOnlyWhenItsGraphicChanges) {
    cursorManager->cursorRendering = Kel::CursorRendering::Hardware;
    int sets = 0;
    // The counter is a local variable held by reference, so the listener is registered under the
    // test as owner and removed at the end, before the counter goes out of scope.
    Kel::EventManager::OnSetHardwareCursor.Add([&sets](Ostra::Texture2D*, Ostra::Vector2) { ++sets; }, this);
    Hover(false);
    // More frames with the same graphic must not set the cursor again, so the count stays at 1
    // after seven frames.
    RunFrames(5);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(Ostra::Cursor::texture(), cursorManager->pointerIcon.texture);
    Kel::EventManager::OnSetHardwareCursor.RemoveOwner(this);
}

// Frames of a sheet of three, one frame further per draw.
std::vector<std::string> Frames(Kel::CursorIconBase& icon, int draws) {
    std::vector<std::string> frames;
    for (int i = 0; i < draws; ++i) {
        // Called for its effect: it moves the animation on by the frame time. The name read next
        // then carries the identifier of the current frame.
        icon.GetAnimatedRect();
        // The name is the texture's followed by the frame's identifier, so cutting off "Sheet"
        // leaves just the latter.
        frames.push_back(icon.GetName().substr(std::string("Sheet").size()));
    }
    return frames;
}

// The animation moves before the name is read, so a sequence begins with the second frame, "21".
// Looping then goes through "11" again, while skipping the first frame returns to "21". A single
// frame stays at "11" even when the first is to be skipped.
TEST_F(Cursor, AnimatedGraphicsLoopSkipTheFirstFrameOrHoldTheLast) {
    struct Case {
        std::string name;
        int numFrames;
        bool skipFirst;
        bool endOnLast;
        std::vector<std::string> frames;
    };
    // Identifiers are column then row; four columns, so frame 2 is "31".
    const std::vector<Case> cases = {
        {"looping", 3, false, false, {"21", "31", "11", "21", "31"}},
        {"skipping the first frame", 3, true, false, {"21", "31", "21", "31", "21"}},
        {"one frame", 1, true, false, {"11", "11", "11"}},
        {"ending on the last frame", 3, false, true, {"21", "31", "31", "31"}},
    };
    // Sets the frame time that the draws below use. At an animation speed of 4, 0.25 seconds make
    // exactly one frame a draw.
    RunFrames(1, 0.25f);
    for (const Case& c : cases) {
        Kel::CursorIconBase icon;
        icon.texture = Texture("Sheet");
        icon.isAnimated = true;
        icon.numFrames = c.numFrames;
        icon.numCols = 4;
        icon.animSpeed = 4.0f;
        icon.skipFirstFrameWhenLooping = c.skipFirst;
        icon.endAnimOnLastFrame = c.endOnLast;
        // Comes after the fields are set, because the frames are worked out from them here.
        icon.Reset();
        EXPECT_EQ(Frames(icon, static_cast<int>(c.frames.size())), c.frames) << c.name;
    }
}

TEST_F(Cursor, AFrameCutFromTheSheetIsItsOwnTexture) {
    Kel::CursorIconBase icon;
    icon.texture = Texture("Sheet");
    icon.isAnimated = true;
    icon.numFrames = 4;
    icon.numCols = 2;
    icon.numRows = 2;
    icon.Reset();
    // Rectangles are fractions of the sheet, measured from the bottom. The first frame is at the
    // top left, so its y is 0.5; frame 3, at the bottom right, starts at (0.5, 0).
    EXPECT_EQ(icon.firstFrameRect, Ostra::Rect(0.0f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(icon.GetAnimatedRect(3), Ostra::Rect(0.5f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(icon.GetAnimatedRect(9), icon.GetAnimatedRect(0)) << "beyond the frames, the first";
    const auto frame = icon.GetAnimatedTexture(false);
    ASSERT_TRUE(frame);
    // The sheet is 8 pixels wide and has two columns, so a frame is 4 wide.
    EXPECT_EQ(frame->width(), 4);
    EXPECT_EQ(frame->height(), 4);
    EXPECT_EQ(icon.GetAnimatedTexture(false), frame) << "cut once and kept";
    // One speed for four frames: the given 2 stays and the missing three are filled up with 1.
    icon.frameSpeeds = {2.0f};
    icon.SyncFrameSpeeds();
    EXPECT_EQ(icon.frameSpeeds, (std::vector<float>{2.0f, 1.0f, 1.0f, 1.0f}));
}

// Menu rectangles are measured from the top and the pointer from the bottom. On a screen 600 high,
// the menu's top at 50 becomes 550 and its bottom at 150 becomes 450. Each axis is then held to
// its range on its own, and points on the edge stay where they are.
TEST_F(Cursor, ThePointerIsKeptInsideTheMenuItIsLimitedTo) {
    // 200 by 100 pixels, its top left corner 100 pixels in and 50 down.
    auto menu = std::make_shared<Kel::Menu>();
    menu->rect = Ostra::Rect(100.0f, 50.0f, 200.0f, 100.0f);
    EXPECT_EQ(cursor->LimitToMenu({10.0f, 10.0f}), Ostra::Vector2(10.0f, 10.0f)) << "no menu: free";
    cursor->SetLimitCursorToMenu(menu);
    struct Case {
        Ostra::Vector2 point;
        Ostra::Vector2 expected;
    };
    // From the bottom left, the menu spans x 100 to 300 and y 450 to 550.
    const std::vector<Case> cases = {{{200.0f, 500.0f}, {200.0f, 500.0f}},
                                     {{10.0f, 10.0f}, {100.0f, 450.0f}},
                                     {{790.0f, 590.0f}, {300.0f, 550.0f}},
                                     {{300.0f, 450.0f}, {300.0f, 450.0f}}};
    for (const Case& c : cases)
        EXPECT_EQ(cursor->LimitToMenu(c.point), c.expected) << c.point.x << ", " << c.point.y;

    // The same limit seen through the whole input path: x 700 is held to 300 and y 100 is raised
    // to 450.
    Ostra::InputDriver::SetMousePosition(Ostra::Vector2(700.0f, 100.0f));
    RunFrames(2);
    EXPECT_EQ(Kel::KickStarter::playerInput()->GetMousePosition(), Ostra::Vector2(300.0f, 450.0f));

    // The cursor does not keep the menu alive. Once the test lets go of it, the limit lapses and
    // the point comes back unchanged.
    menu.reset();
    EXPECT_EQ(cursor->LimitToMenu({10.0f, 10.0f}), Ostra::Vector2(10.0f, 10.0f)) << "a menu that is gone";
}

TEST_F(Cursor, AMenuThatCrossesTheScreenEdgeStillKeepsThePointerOnTheScreen) {
    // Switches off the general limit to the screen, so that what holds the pointer on the screen
    // below is the limit to the menu.
    cursorManager->keepCursorWithinScreen = false;
    // Reaches 50 pixels past the left edge: x -50 to 150, y 450 to 550 from the bottom.
    auto menu = std::make_shared<Kel::Menu>();
    menu->rect = Ostra::Rect(-50.0f, 50.0f, 200.0f, 100.0f);
    Kel::MainCamera* camera = Kel::KickStarter::mainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->LimitToAspect({-30.0f, 10.0f}), Ostra::Vector2(-30.0f, 10.0f)) << "not limited: free";
    cursor->SetLimitCursorToMenu(menu);
    // Two limits apply in turn. The menu allows x -30 but raises y from 10 to 450; the screen then
    // moves x to 1, the lowest it allows.
    EXPECT_EQ(camera->LimitToAspect({-30.0f, 10.0f}), Ostra::Vector2(1.0f, 450.0f));
    EXPECT_EQ(camera->LimitToAspect({100.0f, 500.0f}), Ostra::Vector2(100.0f, 500.0f));

    // Here y 500 already lies within the menu, so just x is moved, from -30 to 1.
    Ostra::InputDriver::SetMousePosition(Ostra::Vector2(-30.0f, 500.0f));
    RunFrames(2);
    EXPECT_EQ(Kel::KickStarter::playerInput()->GetMousePosition(), Ostra::Vector2(1.0f, 500.0f));
}

} // namespace
} // namespace KelTest
