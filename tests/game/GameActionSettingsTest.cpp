/*
 * Checks actions that change or query settings, the screen, menus, scene objects and animation.
 * SetUp builds a menu with an inventory box and a button before the game starts, and the menu test
 * later finds them by title through PlayerMenus. Elsewhere a test runs an action and reads the
 * result from the settings, the cursor manager, the platform or the object it changed. Many
 * actions are first run with their default choice and then with the opposite one, so each result
 * has to replace the one before. Failed lookups are judged by their warnings.
 */
#include "tests/game/GameFixture.h"

#include "characters/Marker.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "game/ActionBlockInteraction.h"
#include "game/ActionChangeLayer.h"
#include "game/ActionChangeMenuButtonIcon.h"
#include "game/ActionChangeMenuFont.h"
#include "game/ActionChangeTag.h"
#include "game/ActionCheckAnimation.h"
#include "game/ActionCheckFullScreen.h"
#include "game/ActionCheckHotspotState.h"
#include "game/ActionCheckLanguage.h"
#include "game/ActionCursorRendering.h"
#include "game/ActionForceAspectRatio.h"
#include "game/ActionFullscreen.h"
#include "game/ActionInventoryCursor.h"
#include "game/ActionInventoryDragDrop.h"
#include "game/ActionMenuBlockClick.h"
#include "game/ActionSetInput.h"
#include "game/ActionTransformByTag.h"
#include "game/ActionVibrate.h"
#include "game/GameValues.h"
#include "gamedata/GlobalVariables.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Font.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Texture.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

namespace V = Kel::GameValues;

class GameActionSettings : public GameTest {
protected:
    // The order counts: the base SetUp comes first because the menu is stored through references,
    // and StartGame comes last so that the game starts with the menu in place.
    void SetUp() override {
        GameTest::SetUp();
        auto menu = std::make_shared<Kel::Menu>();
        menu->id = 1;
        menu->title = "Inventory";
        auto box = std::make_shared<Kel::MenuInventoryBox>();
        box->title = "Items";
        auto button = std::make_shared<Kel::MenuButton>();
        button->title = "Back";
        menu->elements = {box, button};
        references->menuManager->menus = {menu};
        StartGame();
    }
};

// Each action here is run with its first choice and then the other, on the same object. The second
// run has to overwrite the setting, so neither result can be just an initial value.
TEST_F(GameActionSettings, YesNoSettingsMeanYesAtZero) {
    Kel::ActionForceAspectRatio aspect;
    aspect.myForce = Kel::ActionForceAspectRatio::TrueFalse::YES;
    RunOnce(aspect);
    EXPECT_EQ(settings->aspectRatioEnforcement, Kel::AspectRatioEnforcement::Fixed);
    aspect.myForce = Kel::ActionForceAspectRatio::TrueFalse::NO;
    RunOnce(aspect);
    EXPECT_EQ(settings->aspectRatioEnforcement, Kel::AspectRatioEnforcement::NoneEnforced);

    // No choice is set before the first run, so the default has to mean yes.
    Kel::ActionInventoryDragDrop drag;
    RunOnce(drag);
    EXPECT_TRUE(settings->inventoryDragDrop);
    drag.myDrag = Kel::ActionInventoryDragDrop::TrueFalse::NO;
    RunOnce(drag);
    EXPECT_FALSE(settings->inventoryDragDrop);

    // Both cursor actions write to this one manager but to different fields: how the cursor is
    // drawn, and what it does with an inventory item.
    const auto cursor = references->cursorManager;
    Kel::ActionCursorRendering rendering;
    RunOnce(rendering);
    EXPECT_EQ(cursor->cursorRendering, Kel::CursorRendering::Hardware);
    rendering.myCursor = Kel::ActionCursorRendering::whatToDo::Software;
    RunOnce(rendering);
    EXPECT_EQ(cursor->cursorRendering, Kel::CursorRendering::Software);

    // This default is the choice to do nothing, unlike the drag setting above, whose default turns
    // something on.
    Kel::ActionInventoryCursor inventoryCursor;
    RunOnce(inventoryCursor);
    EXPECT_EQ(cursor->inventoryHandling, Kel::InventoryHandling::DoNothing);
    inventoryCursor.myCursor = Kel::ActionInventoryCursor::whatToDo::ChangeCursor;
    RunOnce(inventoryCursor);
    EXPECT_EQ(cursor->inventoryHandling, Kel::InventoryHandling::ChangeCursor);
}

TEST_F(GameActionSettings, InputMethodsMatchByName) {
    using W = Kel::ActionSetInput::whatToDo;
    // Values are paired by name, so the test holds whatever order the two enums list them in. The
    // settings object is shared across the cases, so each method must replace the one before.
    for (const auto& [chosen, method] : std::vector<std::pair<W, Kel::InputMethod>>{
             {W::TouchScreen, Kel::InputMethod::TouchScreen},
             {W::KeyboardOrController, Kel::InputMethod::KeyboardOrController},
             {W::MouseAndKeyboard, Kel::InputMethod::MouseAndKeyboard}}) {
        Kel::ActionSetInput input;
        input.newInput = chosen;
        RunOnce(input);
        EXPECT_EQ(settings->inputMethod, method);
    }
}

TEST_F(GameActionSettings, TheScreenAndTheDevice) {
    // The screen is put into a known state first, because the toggle's result depends on where it
    // starts.
    Ostra::Screen::SetFullScreen(false);
    Kel::ActionCheckFullScreen check;
    EXPECT_FALSE(check.CheckCondition());
    Kel::ActionFullscreen toggle;
    RunOnce(toggle);
    EXPECT_TRUE(Ostra::Screen::fullScreen());
    EXPECT_TRUE(check.CheckCondition());
    // The condition logs the state it finds. The two lines come from the two checks, one before
    // the toggle and one after it.
    EXPECT_TRUE(log.Contains("Fullscreen: False"));
    EXPECT_TRUE(log.Contains("Fullscreen: True"));

    Kel::ActionVibrate vibrate;
    vibrate.vibrateVarID = 40;
    // The counter belongs to the platform and may not start at zero, so only the change is
    // compared.
    const int before = Ostra::Application::vibrationCount();
    RunOnce(vibrate);
    EXPECT_EQ(Ostra::Application::vibrationCount(), before);
    // The first run found variable 40 false and left the device still. With the variable true, the
    // same action adds exactly one vibration.
    Kel::GlobalVariables::SetBooleanValue(40, true, true);
    RunOnce(vibrate);
    EXPECT_EQ(Ostra::Application::vibrationCount(), before + 1);
    EXPECT_TRUE(log.Contains("Device is vibrating brrrrrrr"));

    // The condition compares its number with the stored language option, so 4 matches and 1
    // doesn't.
    Kel::Options::SetLanguage(4);
    Kel::ActionCheckLanguage language;
    language.currentLanguage = 4;
    EXPECT_TRUE(language.CheckCondition());
    language.currentLanguage = 1;
    EXPECT_FALSE(language.CheckCondition());
}

TEST_F(GameActionSettings, MenuElementsByTitle) {
    // The choice is left at its default, which blocks. One run sets both flags on the box, and
    // choosing No clears both.
    Kel::ActionBlockInteraction block;
    block.MenuName = "Inventory";
    block.elementName = "Items";
    RunOnce(block);
    auto* box =
        dynamic_cast<Kel::MenuInventoryBox*>(Kel::PlayerMenus::GetElementWithName("Inventory", "Items"));
    // The cast gives null if the title is missing or belongs to another kind of element. The test
    // must stop here then, since the pointer is used below.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->preventSelection);
    EXPECT_TRUE(box->preventInteractions);
    block.newInteraction = Kel::ActionBlockInteraction::TrueFalse::No;
    RunOnce(block);
    EXPECT_FALSE(box->preventSelection);
    EXPECT_FALSE(box->preventInteractions);
    // "Back" does exist in this menu, but as a button. An element of the wrong kind is reported in
    // the same way as a missing inventory box.
    block.elementName = "Back";
    RunOnce(block);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Menu 'Inventory' has no inventory box 'Back'."));

    Kel::ActionChangeMenuButtonIcon icon;
    icon.MenuName = "Inventory";
    icon.ElementName = "Back";
    icon.myNewTexture = std::make_shared<Ostra::Texture2D>(2, 2);
    RunOnce(icon);
    EXPECT_EQ(Kel::PlayerMenus::GetElementWithName("Inventory", "Back")->backgroundTexture,
              icon.myNewTexture);

    Kel::ActionChangeMenuFont font;
    font.MenuName = "Inventory";
    font.ElementName = "Back";
    font.fontSize = 2.5f;
    // The present font is kept for comparison, because an action without a new font must leave it
    // alone and still apply the scale of 2.5.
    const auto before = Kel::PlayerMenus::GetElementWithName("Inventory", "Back")->font;
    RunOnce(font);
    EXPECT_EQ(Kel::PlayerMenus::GetElementWithName("Inventory", "Back")->font, before) << "no font: kept";
    EXPECT_EQ(Kel::PlayerMenus::GetElementWithName("Inventory", "Back")->fontScaleFactor, 2.5f);
    // The scale is still set from before, so this run supplies both values, and the font must now
    // be the very object given here.
    font.myNewFont = std::make_shared<Ostra::Font>("Serif");
    RunOnce(font);
    EXPECT_EQ(Kel::PlayerMenus::GetElementWithName("Inventory", "Back")->font, font.myNewFont);

    Kel::ActionMenuBlockClick clicks;
    clicks.MenuName = "Inventory";
    RunOnce(clicks);
    EXPECT_TRUE(Kel::PlayerMenus::GetMenuWithName("Inventory")->ignoreMouseClicks);
    clicks.newInteraction = Kel::ActionMenuBlockClick::TrueFalse::No;
    RunOnce(clicks);
    EXPECT_FALSE(Kel::PlayerMenus::GetMenuWithName("Inventory")->ignoreMouseClicks);
    // An unknown menu leads to a warning and not a failure, so a mistyped title shows up in the
    // log.
    clicks.MenuName = "Nowhere";
    RunOnce(clicks);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "No menu is titled 'Nowhere'."));
}

TEST_F(GameActionSettings, ObjectsTagsAndMarkers) {
    Ostra::SceneObject* sprite = Ostra::SceneObject::Create("Sprite");
    auto* renderer = sprite->AddComponent<Ostra::SpriteRenderer>();
    Kel::ActionChangeLayer layer;
    layer.sceneObject = sprite;
    layer.myLayer = 7;
    RunOnce(layer);
    EXPECT_EQ(renderer->sortingOrder, 7);
    // A second object without a sprite renderer is used, so the action must report it by name
    // instead of using a renderer that isn't there.
    layer.sceneObject = Ostra::SceneObject::Create("Bare");
    RunOnce(layer);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "'Bare' has no sprite renderer."));

    // Two objects share the tag, to show that a change by tag reaches both and leaves none behind
    // under the old one.
    for (const char* name : {"One", "Two"})
        Ostra::SceneObject::Create(name)->SetTag("Old");
    Kel::ActionChangeTag retag;
    retag.whatChange = Kel::ActionChangeTag::TagObject::byTag;
    retag.oldTag = "Old";
    retag.newTag = "New";
    RunOnce(retag);
    EXPECT_EQ(Ostra::SceneObject::FindObjectsWithTag("New").size(), 2u);
    EXPECT_TRUE(Ostra::SceneObject::FindObjectsWithTag("Old").empty());

    Ostra::SceneObject* markerObject = Ostra::SceneObject::Create("Spot");
    markerObject->transform().SetPosition({4.0f, 5.0f, 0.0f});
    auto* marker = markerObject->AddComponent<Kel::Marker>();
    Ostra::Transform& one = Ostra::SceneObject::Find("One")->transform();
    // This turn of 30 degrees shows that the teleport moves an object to the marker's position but
    // keeps its own rotation.
    one.SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    Kel::ActionTransformByTag teleport;
    // The tag exists only because of the retagging above, so this part depends on that step.
    teleport.myTag = "New";
    // The first run has no marker and must warn. The position is checked only after the marker is
    // set.
    RunOnce(teleport);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "No marker is set"));
    teleport.MyMarker = marker;
    RunOnce(teleport);
    EXPECT_EQ(one.position(), Ostra::Vector3(4.0f, 5.0f, 0.0f));
    EXPECT_NEAR(one.localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(Ostra::SceneObject::Find("Two")->transform().position(), Ostra::Vector3(4.0f, 5.0f, 0.0f));

    auto* hotspot = Ostra::SceneObject::Create("Clue")->AddComponent<Kel::Hotspot>();
    Kel::ActionCheckHotspotState state;
    // The condition is true only for a hotspot that is set and on. With none set it answers false,
    // and a newly added hotspot counts as on until it is turned off.
    EXPECT_FALSE(state.CheckCondition());
    state.hotspot = hotspot;
    EXPECT_TRUE(state.CheckCondition());
    hotspot->TurnOff();
    EXPECT_FALSE(state.CheckCondition());
}

TEST_F(GameActionSettings, TheCurrentClipByName) {
    auto controller = std::make_shared<Ostra::AnimatorController>("Door");
    controller->AddLayer("Base");
    // The state and its clip have different names on purpose: the condition must match the clip,
    // "door_closed", and not the state, "Closed".
    controller->AddState(0, "Closed", std::make_shared<Ostra::AnimationClip>("door_closed", 1.0f));
    Ostra::SceneObject* door = Ostra::SceneObject::Create("Door");
    auto* animator = door->AddComponent<Ostra::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // One frame is run so that the animator has entered its state before the clip is asked for.
    RunFrames(1);
    Kel::ActionCheckAnimation check;
    check.animator = animator;
    check.animName = "door_closed";
    EXPECT_TRUE(check.CheckCondition());
    // The name that was found is also kept on the action, where it can be read after the check.
    EXPECT_EQ(check.current_animation, "door_closed");
    check.animName = "door_open";
    EXPECT_FALSE(check.CheckCondition());

    Kel::ActionCheckAnimation noClip;
    // This animator has no controller and so no clip. The condition answers false and warns with
    // the name of the object.
    noClip.animator = Ostra::SceneObject::Create("Still")->AddComponent<Ostra::Animator>();
    EXPECT_FALSE(noClip.CheckCondition());
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "The animator of 'Still' plays no clip."));
}

} // namespace
} // namespace KelTest
