/*
 * Checks the game's action types against a table of expected texts, then checks that copies of
 * four actions keep their settings. The table drives the first four tests: a row's class name is
 * turned into a live action, or looked up in the library or in a running game's catalogue, and
 * what comes back is compared with the row. Tests that need the catalogue or a scene object call
 * StartGame first; the others work on actions alone. The copy test sets fields by hand and passes
 * each action through JsonAction.
 */
#include "tests/game/GameFixture.h"

#include "actionlists/Action.h"
#include "actionlists/ActionsManager.h"
#include "actionlists/JsonAction.h"
#include "actions/ActionCheckMultipleTemplate.h"
#include "actions/ActionTemplate.h"
#include "core/KickStarter.h"
#include "game/ActionChangeTag.h"
#include "game/ActionCheckRotation.h"
#include "game/ActionPauseRandom.h"
#include "game/ActionPickHighXTag.h"
#include "game/LinkFollow.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::Action;
using Kel::ActionCategory;

// One expected action type. The class name is kept without its namespace, so a test can build both
// the short and the "Kel." form from it. The number of outputs is compared with NumSockets() of a
// new action, and a 2 also picks the row for the test of conditions.
struct TypeRow {
    std::string className;
    ActionCategory category;
    std::string title;
    std::string description;
    int outputs;
};

// The texts are compared for exact equality, so a change of wording in an action has to be made
// here too. The checks run from the table to the library, not back: a new action type is covered
// once it has a row. The order of the rows has no effect.
const std::vector<TypeRow> gameTypes = {
    {"ActionActivateRigidbody", ActionCategory::Custom, "Object Rigidbody",
     "Enable/Disable Rigidbody in an object", 1},
    {"ActionChangeLayer", ActionCategory::Custom, "Change Layer", "Change Object Layer", 1},
    {"ActionChangeTag", ActionCategory::Custom, "Change Tag", "Change Object Tag", 1},
    {"ActionCheckAnimation", ActionCategory::Custom, "Check animation", "Checks current playing animation",
     2},
    {"ActionCheckFullScreen", ActionCategory::Custom, "Is fullscreen?",
     "Checks if Music or Sound volume is > 0", 2},
    {"ActionCheckIosDevice", ActionCategory::Custom, "iOS device", "Check if is iPad, iPhoneX", 2},
    {"ActionCheckLanguage", ActionCategory::Custom, "Check Language",
     "Checks which Language is currently set.", 2},
    {"ActionCheckPlayerDir", ActionCategory::Custom, "Player Direction DX", "Checks if Player looks right",
     2},
    {"ActionCheckRotation", ActionCategory::Custom, "Check rotation", "Checks degree object rotation", 2},
    {"ActionCursorRendering", ActionCategory::Custom, "Change Cursor Rendering", "Change Cursor Rendering",
     1},
    {"ActionForceAspectRatio", ActionCategory::Custom, "Force Aspect Ratio", "Set Force Aspect Ratio", 1},
    {"ActionFullscreen", ActionCategory::Custom, "Toggle Fullscreen", "Toggle Fullscreen", 1},
    {"ActionGetSetLanguage", ActionCategory::Custom, "Get and set Language",
     "Get system language and set it as game language", 1},
    {"ActionInventoryCursor", ActionCategory::Custom, "Change Cursor Inventory",
     "Change Cursor when Inventory selected", 1},
    {"ActionInventoryDragDrop", ActionCategory::Custom, "DragDrop Inventory interface",
     "DragDrop Inventory interface", 1},
    {"ActionMakeChild", ActionCategory::Custom, "Child of", "Make an object child of another", 1},
    {"ActionPickHighXTag", ActionCategory::Custom, "Pick OBJ by Tag and x", "Pick OBJ by Tag and x value", 1},
    {"ActionPickRandomTag", ActionCategory::Custom, "Pick Random OBJ by Tag",
     "Pick Random object by Tag and set variable", 1},
    {"ActionResetAchievement", ActionCategory::Custom, "Reset Achievement - for TESTING ONLY",
     "Reset Steam Achievement", 1},
    {"ActionUnlockAchievement", ActionCategory::Custom, "Steam Achievement", "Unlock Steam Achievement", 1},
    {"ActionSetInput", ActionCategory::Custom, "Set Input Method",
     "Set input method MouseAndKeyboard, TouchScreen, KeyboardOrController", 1},
    {"ActionSetLanguage", ActionCategory::Custom, "Set Language", "1=en, 2=it, 3=fr, 4=es, 5=ru", 1},
    {"ActionVibrate", ActionCategory::Custom, "Vibrate", "Make device vibrate if vibrate variable is true",
     1},
    {"LinkFollow", ActionCategory::Custom, "Link", "Opens a given URL in a browser.", 1},
    {"ActionTemplate", ActionCategory::Custom, "Template", "This is a blank Action template.", 1},
    {"ActionCheckTemplate", ActionCategory::Custom, "Check template",
     "This is a blank 'Check' Action template.", 2},
    {"ActionCheckMultipleTemplate", ActionCategory::Custom, "Check multiple template",
     "This is a blank 'Check multiple' Action template.", 3},
    {"ActionPauseRandom", ActionCategory::Engine, "Wait Random",
     "Waits a random time between the values continuing.", 1},
    {"ActionCheckHotspotState", ActionCategory::Hotspot, "Check Hotspot Enabled",
     "Check if Hotspot is Enabled", 2},
    {"ActionHotspotByTag", ActionCategory::Hotspot, "By Tag",
     "Turns a Hotspot on or off by Tag. To record the state of a Hotspot in save games, be sure to add the "
     "RememberHotspot script to the Hotspot in question.",
     1},
    {"ActionBlockInteraction", ActionCategory::Menu, "Prevent InventoryBox Selection",
     "Prevent InventoryBox Selection", 1},
    {"ActionChangeMenuButtonIcon", ActionCategory::Menu, "Change Menu Icon", "Change menu icon.", 1},
    {"ActionChangeMenuFont", ActionCategory::Menu, "Change Menu Element Font", "Change Menu Element Font", 1},
    {"ActionMenuBlockClick", ActionCategory::Menu, "Ignore click on Menu", "Ignore click on Menu", 1},
    {"ActionTransformByTag", ActionCategory::Object, "Teleport By Tag", "Teleport all object with given Tag.",
     1},
    {"ActionCheckMusicvol", ActionCategory::Sound, "Is muted?", "Checks if Music or Sound volume is > 0", 2},
    {"SoundOnOff", ActionCategory::Sound, "Mute Sound or Music", "Mute sound or Music", 1},
};

class GameActions : public GameTest {};

TEST_F(GameActions, EachTypeIsMadeByItsClassNameWithItsTexts) {
    for (const TypeRow& row : gameTypes) {
        // Both spellings must lead to the same type: "ActionVibrate" and "Kel.ActionVibrate" each
        // give an action whose TypeName() is "Kel.ActionVibrate".
        for (const std::string& name : {row.className, "Kel." + row.className}) {
            const std::shared_ptr<Action> action = Action::CreateNew(name);
            // The lines below dereference the action, so a name that makes nothing ends the test
            // here; a wrong text is only reported and the loop goes on.
            ASSERT_NE(action, nullptr) << name;
            EXPECT_EQ(action->TypeName(), "Kel." + row.className);
            EXPECT_EQ(action->Category(), row.category) << name;
            EXPECT_EQ(action->Title(), row.title) << name;
            EXPECT_EQ(action->Description(), row.description) << name;
            EXPECT_EQ(action->NumSockets(), row.outputs) << name;
            EXPECT_TRUE(action->isDisplayed) << name;
        }
    }
}

TEST_F(GameActions, TheCatalogueListsEveryType) {
    const auto& names = Kel::ActionLibrary::ClassNames();
    // The set makes the check independent of the library's order. Names that have no row are
    // accepted.
    const std::set<std::string> listed(names.begin(), names.end());
    for (const TypeRow& row : gameTypes)
        EXPECT_TRUE(listed.contains(row.className)) << row.className;
}

TEST_F(GameActions, TheGamesCatalogueNamesEachTypeByItsClass) {
    StartGame();
    const auto catalogue = Kel::KickStarter::actionsManager();
    for (const TypeRow& row : gameTypes) {
        EXPECT_TRUE(catalogue->DoesActionExist(row.className)) << row.className;
        const auto action = Action::CreateNew(row.className);
        // This lookup goes from a live action back to its catalogue entry, while DoesActionExist
        // above starts from the name. The entry must carry the bare class name, without "Kel.".
        const Kel::ActionType* type = catalogue->GetActionType(action.get());
        ASSERT_NE(type, nullptr) << row.className;
        EXPECT_EQ(type->fileName, row.className);
    }
}

TEST_F(GameActions, ConditionsStartWithTheLegacyOutputs) {
    for (const TypeRow& row : gameTypes) {
        // Two outputs mark a condition. The template with three outputs is passed over with the
        // plain actions, since the fields below are read through ActionCheck.
        if (row.outputs != 2) continue;
        // The cast gives null both when no action was made and when the type does not derive from
        // ActionCheck, so the one assertion covers both.
        const auto check = std::dynamic_pointer_cast<Kel::ActionCheck>(Action::CreateNew(row.className));
        ASSERT_NE(check, nullptr) << row.className;
        EXPECT_EQ(check->skipActionTrue, -1);
        EXPECT_EQ(check->resultActionFail, Kel::ResultAction::Stop);
        EXPECT_EQ(check->skipActionFail, -1);
    }
}

// CreateCopy hands back a base pointer, so each copy is cast to its own type before its fields are
// read; a null cast means that the copy failed or came back as another type.
TEST_F(GameActions, CopiesKeepTheSettings) {
    StartGame();
    // Created after StartGame, so that the object belongs to the running scene. The copy must
    // refer to this same object and not to a duplicate of it.
    Ostra::SceneObject* marked = Ostra::SceneObject::Create("Marked");
    Kel::ActionChangeTag tag;
    tag.whatChange = Kel::ActionChangeTag::TagObject::byTag;
    tag.sceneObject = marked;
    tag.oldTag = "Old";
    tag.newTag = "New";
    const auto tagCopy = std::dynamic_pointer_cast<Kel::ActionChangeTag>(Kel::JsonAction::CreateCopy(&tag));
    ASSERT_NE(tagCopy, nullptr);
    EXPECT_EQ(tagCopy->whatChange, Kel::ActionChangeTag::TagObject::byTag);
    EXPECT_EQ(tagCopy->sceneObject.Get(), marked);
    EXPECT_EQ(tagCopy->newTag, "New");
    // The title was not set above: it comes from the type itself, as in the table's row for
    // ActionChangeTag.
    EXPECT_EQ(tagCopy->title, "Change Tag");

    Kel::LinkFollow link;
    link.setVarMethodString = Kel::LinkFollow::SetLinkMethod::CopiedFromGlobalVariable;
    link.urlToFollow = "https://example.org";
    // Only the number is copied. The link is never run here, so variable 41 is not read.
    link.variableID = 41;
    const auto linkCopy = std::dynamic_pointer_cast<Kel::LinkFollow>(Kel::JsonAction::CreateCopy(&link));
    ASSERT_NE(linkCopy, nullptr);
    EXPECT_EQ(linkCopy->setVarMethodString, Kel::LinkFollow::SetLinkMethod::CopiedFromGlobalVariable);
    EXPECT_EQ(linkCopy->urlToFollow, "https://example.org");
    EXPECT_EQ(linkCopy->variableID, 41);

    Kel::ActionPauseRandom pause;
    // Both numbers are exact in binary, so a difference in the copy would come from the copying
    // and not from rounding.
    pause.timeToPauseMin = 1.5f;
    pause.timeToPauseMax = 2.5f;
    const auto pauseCopy =
        std::dynamic_pointer_cast<Kel::ActionPauseRandom>(Kel::JsonAction::CreateCopy(&pause));
    ASSERT_NE(pauseCopy, nullptr);
    EXPECT_FLOAT_EQ(pauseCopy->timeToPauseMin, 1.5f);
    EXPECT_FLOAT_EQ(pauseCopy->timeToPauseMax, 2.5f);

    Kel::ActionCheckMultipleTemplate multiple;
    // Must differ from the 3 outputs that the table expects of a new instance: a copy that was
    // merely created afresh would report 3, while 5 shows that the field was carried over.
    multiple.numSockets = 5;
    const auto multipleCopy =
        std::dynamic_pointer_cast<Kel::ActionCheckMultipleTemplate>(Kel::JsonAction::CreateCopy(&multiple));
    ASSERT_NE(multipleCopy, nullptr);
    EXPECT_EQ(multipleCopy->NumSockets(), 5);
}

} // namespace
} // namespace KelTest
