/*
 * Checks that the character, player, object and camera actions can be made from their class names
 * and describe themselves as expected. A table gives the title, category and number of outputs for
 * each class; one loop creates every entry under two spellings and compares it, then looks for the
 * class in the library's list. No scene is started and no action is run, so creation and these
 * texts must work without managers.
 */
#include "tests/actions/WorldActionsFixture.h"

#include "actionlists/Action.h"

#include <algorithm>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::ActionCategory;

TEST(WorldCatalogue, EachTypeIsMadeByClassNameWithItsTexts) {
    struct Case {
        std::string className;
        std::string title;
        ActionCategory category;
        int outputs;
    };
    // The five checks have two outputs and the other entries one. Titles are not unique: "Animate"
    // and "Switch" each appear under two categories, so title and category together identify an
    // action. A new action needs its own row here, because the test does not notice library
    // classes that the table lacks.
    const std::vector<Case> cases = {
        {"ActionCharAnim", "Animate", ActionCategory::Character, 1},
        {"ActionCharFace", "Face object", ActionCategory::Character, 1},
        {"ActionCharFaceDirection", "Face direction", ActionCategory::Character, 1},
        {"ActionCharFollow", "NPC follow", ActionCategory::Character, 1},
        {"ActionCharHold", "Hold object", ActionCategory::Character, 1},
        {"ActionCharMove", "Move along path", ActionCategory::Character, 1},
        {"ActionCharPathFind", "Move to point", ActionCategory::Character, 1},
        {"ActionCharPortrait", "Switch Portrait", ActionCategory::Character, 1},
        {"ActionCharRename", "Rename", ActionCategory::Character, 1},
        {"ActionCharRender", "Change rendering", ActionCategory::Character, 1},
        {"ActionPlayerCheck", "Check", ActionCategory::Player, 2},
        {"ActionPlayerLock", "Constrain", ActionCategory::Player, 1},
        {"ActionPlayerLockPath", "Lock to Path", ActionCategory::Player, 1},
        {"ActionPlayerSwitch", "Switch", ActionCategory::Player, 1},
        {"ActionPlayerTeleportInactive", "Teleport inactive", ActionCategory::Player, 1},
        {"ActionInstantiate", "Add or remove", ActionCategory::Object, 1},
        {"ActionObjectCheck", "Check presence", ActionCategory::Object, 2},
        {"ActionParent", "Set parent", ActionCategory::Object, 1},
        {"ActionSendMessage", "Send message", ActionCategory::Object, 1},
        {"ActionEvent", "Call event", ActionCategory::Object, 1},
        {"ActionVisible", "Visibility", ActionCategory::Object, 1},
        {"ActionVisibleCheck", "Check visibility", ActionCategory::Object, 2},
        {"ActionTagCheck", "Check tag", ActionCategory::Object, 2},
        {"ActionHighlight", "Highlight", ActionCategory::Object, 1},
        {"ActionChangeMaterial", "Change material", ActionCategory::Object, 1},
        {"ActionAnim", "Animate", ActionCategory::Object, 1},
        {"ActionBlendShape", "Blend shape", ActionCategory::Object, 1},
        {"ActionSpriteFade", "Fade sprite", ActionCategory::Object, 1},
        {"ActionTintMap", "Change Tint map", ActionCategory::Object, 1},
        {"ActionTransform", "Transform", ActionCategory::Object, 1},
        {"ActionTransformRecord", "Record transform", ActionCategory::Object, 1},
        {"ActionTeleport", "Teleport", ActionCategory::Object, 1},
        {"ActionCamera", "Switch", ActionCategory::Camera, 1},
        {"ActionCameraCheck", "Check active", ActionCategory::Camera, 2},
        {"ActionCameraCrossfade", "Crossfade", ActionCategory::Camera, 1},
        {"ActionCameraShake", "Shake", ActionCategory::Camera, 1},
        {"ActionCameraSplit", "Split-screen", ActionCategory::Camera, 1},
        {"ActionCameraTP", "Rotate third-person", ActionCategory::Camera, 1},
        {"ActionFade", "Fade", ActionCategory::Camera, 1},
    };
    const auto& library = Kel::ActionLibrary::ClassNames();
    for (const Case& c : cases) {
        // The short and the prefixed spelling, such as "ActionFade" and "Kel.ActionFade", must
        // both lead to the same type, and TypeName gives the prefixed form for either.
        for (const std::string& name : {c.className, "Kel." + c.className}) {
            const auto action = Kel::Action::CreateNew(name);
            // A name that cannot be made ends the whole test here, because the lines below use the
            // pointer. The other comparisons only record a failure and let the loop go on.
            ASSERT_NE(action, nullptr) << name;
            EXPECT_EQ(action->TypeName(), "Kel." + c.className);
            EXPECT_EQ(action->Title(), c.title) << name;
            EXPECT_EQ(action->Category(), c.category) << name;
            EXPECT_EQ(action->NumSockets(), c.outputs) << name;
            EXPECT_FALSE(action->Description().empty()) << name;
        }
        // The library lists short names, so the search uses the class name without its prefix; its
        // order does not matter.
        EXPECT_NE(std::find(library.begin(), library.end(), c.className), library.end()) << c.className;
    }
    // One description is compared word for word, where the loop only asks that it is not empty.
    // The pointer is used unchecked, which relies on this class staying in the table above.
    EXPECT_EQ(Kel::Action::CreateNew("ActionCameraCheck")->Description(),
              "Checks if a given Camera is currently active.");
}

} // namespace
} // namespace KelTest
