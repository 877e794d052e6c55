/*
 * Checks three rules of GVar: a pop-up value stays within its labels, a setter raises the change
 * event only for a real change, and restoring a backup raises none. The fixture counts the events
 * in one shared counter, which a test sets to zero just before the step it measures.
 */
#include "tests/support/kel/KelFixture.h"

#include "core/EventManager.h"
#include "gamedata/GVar.h"
#include "platform/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::GVar;
using Kel::VariableType;

class Variables : public KelTest {
protected:
    // The subscription comes last, so changes made while the scene starts are not counted. The
    // handler holds a pointer to the fixture and is valid only while the test lives.
    void SetUp() override {
        KelTest::SetUp();
        RegisterManagers();
        AddGameScene("Room");
        LoadAndRun("Room");
        Kel::EventManager::OnVariableChange.Add([this](GVar*) { ++changes; });
    }
    int changes = 0;
};

TEST_F(Variables, PopUpValuesAreClampedToTheirLabels) {
    struct Case {
        std::vector<std::string> labels;
        int set;
        int stored;
    };
    // Three labels allow 0 to 2, so 7 is stored as 2 and -4 as 0. Without labels no index is
    // valid, and both 5 and -3 become -1.
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, 7, 2}, {{"a", "b", "c"}, -4, 0}, {{"a", "b", "c"}, 1, 1}, {{}, 5, -1}, {{}, -3, -1},
    };
    for (const Case& c : cases) {
        GVar variable(0, VariableType::PopUp);
        variable.popUps = c.labels;
        variable.SetIntegerValue(c.set);
        EXPECT_EQ(variable.IntegerValue(), c.stored) << c.set;
    }
    // The stored -1 has no label to show, so the text is empty instead of an out-of-range read.
    GVar empty(0, VariableType::PopUp);
    empty.SetIntegerValue(5);
    EXPECT_EQ(empty.GetValue(), "");
}

TEST_F(Variables, OnlyRealChangesAreAnnounced) {
    struct Case {
        const char* name;
        std::function<void(GVar&)> set;
        int announced;
    };
    Ostra::SceneObject* door = Ostra::SceneObject::Create("Door");
    // Every setter runs on an Integer variable, so the expected counts depend on the value passed
    // and not on the declared type. The "same" cases pass what a new variable already holds.
    const std::vector<Case> cases = {
        {"same integer", [](GVar& v) { v.SetIntegerValue(0); }, 0},
        {"new integer", [](GVar& v) { v.SetIntegerValue(3); }, 1},
        {"same boolean", [](GVar& v) { v.SetBooleanValue(false); }, 0},
        {"new boolean", [](GVar& v) { v.SetBooleanValue(true); }, 1},
        {"same text", [](GVar& v) { v.SetTextValue(""); }, 0},
        {"new text", [](GVar& v) { v.SetTextValue("x"); }, 1},
        {"float within tolerance",
         [](GVar& v) {
             // Writing the field directly sets the starting value without an event. The value set
             // next is one float step above 1, so an exact comparison would announce it.
             v.floatVal = 1.0f;
             v.SetFloatValue(1.0000001f);
         },
         0},
        {"new float", [](GVar& v) { v.SetFloatValue(0.5f); }, 1},
        {"vector within tolerance",
         [](GVar& v) {
             v.SetVector3Value({1e-6f, 0, 0});
         },
         0},
        {"new vector",
         [](GVar& v) {
             v.SetVector3Value({1, 2.5f, 0});
         },
         1},
        {"no object again", [](GVar& v) { v.SetSceneObjectValue(nullptr); }, 0},
        {"new object", [door](GVar& v) { v.SetSceneObjectValue(door); }, 1},
    };
    for (const Case& c : cases) {
        // A new variable for each case keeps one setter's value from becoming the next one's
        // starting point.
        GVar variable(0, VariableType::Integer);
        changes = 0;
        c.set(variable);
        EXPECT_EQ(changes, c.announced) << c.name;
    }
    GVar object(0, VariableType::SceneObject);
    // For a scene object the variable also keeps the object's name as its text.
    object.SetSceneObjectValue(door);
    EXPECT_EQ(object.textVal, "Door");
}

TEST_F(Variables, BackupsRestoreWithoutAnnouncing) {
    GVar variable(0, VariableType::Integer);
    variable.SetIntegerValue(4);
    variable.SetFloatValue(1.5f);
    variable.BackupValue();
    variable.SetIntegerValue(9);
    variable.SetFloatValue(3.0f);
    // The setters above have raised events of their own; from here on only the restore can count.
    changes = 0;
    variable.RestoreBackupValue();
    // Both values come back, although the variable is of type Integer: the backup isn't limited to
    // the declared type.
    EXPECT_EQ(variable.IntegerValue(), 4);
    EXPECT_EQ(variable.FloatValue(), 1.5f);
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace KelTest
