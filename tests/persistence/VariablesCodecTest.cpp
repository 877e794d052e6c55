/*
 * Checks the text in which variables are saved: "ID:value" entries joined by pipes.
 * CreateVariablesData turns a list of variables into that text, and UnloadVariablesData applies
 * the text to a list, matching entries by ID. The tests build their variables in memory, so no
 * save file takes part. Further flags choose between changing the list and returning copies, and
 * between ordinary variables and those linked to the options.
 */
#include "tests/persistence/SaveFixture.h"

#include "core/ConstantID.h"
#include "gamedata/GVar.h"
#include "persistence/SaveSystem.h"
#include "platform/SceneObject.h"

#include <optional>

namespace KelTest {
namespace {

using Kel::GVar;
using Kel::SaveSystem;
using Kel::VariableLocation;
using Kel::VariableType;

// The label is made from the ID because warnings name a variable by its label, as "Var1" in the
// scene object test.
GVar Var(int id, VariableType type) {
    GVar variable(id, type);
    variable.label = "Var" + std::to_string(id);
    return variable;
}

class VariablesCodec : public SaveTest {};

TEST_F(VariablesCodec, EachTypeWritesItsTextAndReadsItBack) {
    struct Case {
        VariableType type;
        std::function<void(GVar&)> set;
        std::string text;
    };
    // A string has a third field, its line ID: "a:b|c" with 12 gives "a*COLON*b*PIPE*c:12", and an
    // empty string set without a line ID still writes its fields, as "4::-1". Vector parts are
    // split by commas and numbers drop needless zeros, so -2.0 becomes -2.
    const std::vector<Case> cases = {
        {VariableType::Boolean, [](GVar& v) { v.SetBooleanValue(true); }, "4:1"},
        {VariableType::Integer, [](GVar& v) { v.SetIntegerValue(-12); }, "4:-12"},
        {VariableType::Float, [](GVar& v) { v.SetFloatValue(0.1f); }, "4:0.1"},
        {VariableType::String, [](GVar& v) { v.SetStringValue("a:b|c", 12); }, "4:a*COLON*b*PIPE*c:12"},
        {VariableType::String, [](GVar& v) { v.SetStringValue(""); }, "4::-1"},
        {VariableType::Vector3,
         [](GVar& v) {
             v.SetVector3Value({1.5f, -2.0f, 0.25f});
         },
         "4:1.5,-2,0.25"},
    };
    for (const Case& c : cases) {
        std::vector<GVar> vars = {Var(4, c.type)};
        c.set(vars[0]);
        EXPECT_EQ(SaveSystem::CreateVariablesData(vars, false, VariableLocation::Local), c.text);
        // A new variable with the same ID and type reads the text and is written again. A value
        // lost on the way in would show as a different second text.
        std::vector<GVar> fresh = {Var(4, c.type)};
        SaveSystem::UnloadVariablesData(c.text, true, &fresh, false);
        EXPECT_EQ(SaveSystem::CreateVariablesData(fresh, false, VariableLocation::Local), c.text);
    }
}

TEST_F(VariablesCodec, ReadingIsForgiving) {
    struct Case {
        VariableType type;
        std::string text;
        std::function<void(const GVar&)> check;
    };
    // Bad input falls back to a default instead of failing. A vector with two parts becomes all
    // zero, while "1,x,3" loses just its middle part. An entry for the unknown ID 9 is passed over
    // and the one after it is still read.
    const std::vector<Case> cases = {
        {VariableType::String, "3:a*COLON*b*PIPE*c:12",
         [](const GVar& v) {
             EXPECT_EQ(v.textVal, "a:b|c");
             EXPECT_EQ(v.textValLineID, 12);
         }},
        {VariableType::String, "3:two pieces", [](const GVar& v) { EXPECT_EQ(v.textValLineID, -1); }},
        {VariableType::Vector3, "3:1,2",
         [](const GVar& v) { EXPECT_EQ(v.Vector3Value(), Ostra::Vector3(0, 0, 0)); }},
        {VariableType::Vector3, "3:1,x,3",
         [](const GVar& v) { EXPECT_EQ(v.Vector3Value(), Ostra::Vector3(1, 0, 3)); }},
        {VariableType::Integer, "3:seven", [](const GVar& v) { EXPECT_EQ(v.val, 0); }},
        {VariableType::Float, "3:", [](const GVar& v) { EXPECT_FLOAT_EQ(v.floatVal, 0.0f); }},
        {VariableType::Integer, "9:5|3:4", [](const GVar& v) { EXPECT_EQ(v.val, 4); }},
    };
    for (const Case& c : cases) {
        std::vector<GVar> vars = {Var(3, c.type)};
        // The vector and float start away from zero, so a zero afterwards proves that the text was
        // applied and the old value was not simply left alone.
        if (c.type == VariableType::Vector3) vars[0].SetVector3Value({7, 7, 7});
        if (c.type == VariableType::Float) vars[0].SetFloatValue(5);
        SaveSystem::UnloadVariablesData(c.text, true, &vars, false);
        // The cases share one check line, so the trace names the text that failed.
        SCOPED_TRACE(c.text);
        c.check(vars[0]);
    }
    // Without a list to apply to, the result is nullopt and not an empty list.
    EXPECT_EQ(SaveSystem::UnloadVariablesData("1:1", true, nullptr, false), std::nullopt);
}

TEST_F(VariablesCodec, OptionsLinkedVariablesGoOnlyToTheOptions) {
    std::vector<GVar> vars = {Var(0, VariableType::Integer), Var(1, VariableType::Integer)};
    vars[0].SetIntegerValue(5);
    vars[1].SetIntegerValue(6);
    vars[1].link = Kel::VarLink::OptionsData;
    // For global variables the second argument picks one side: false writes the unlinked ones,
    // true the linked ones. For local variables, two lines down, the link is ignored and both are
    // written.
    EXPECT_EQ(SaveSystem::CreateVariablesData(vars, false, VariableLocation::Global), "0:5");
    EXPECT_EQ(SaveSystem::CreateVariablesData(vars, true, VariableLocation::Global), "1:6");
    EXPECT_EQ(SaveSystem::CreateVariablesData(vars, false, VariableLocation::Local), "0:5|1:6");
    EXPECT_EQ(SaveSystem::CreateVariablesData({}, false, VariableLocation::Local), "");

    // With the third argument false, the list stays untouched and changed copies come back. The
    // last argument says the text is not from the options, so linked variable 1 keeps 6 even in
    // the copy.
    const auto copies = SaveSystem::UnloadVariablesData("0:9|1:9", false, &vars, false);
    ASSERT_TRUE(copies.has_value());
    EXPECT_EQ((*copies)[0].val, 9);
    EXPECT_EQ((*copies)[1].val, 6);
    EXPECT_EQ(vars[0].val, 5);
    // Now the list itself is changed and the text counts as the options' own, so the roles swap:
    // variable 0 keeps 5 and variable 1 takes 9.
    SaveSystem::UnloadVariablesData("0:9|1:9", true, &vars, true);
    EXPECT_EQ(vars[0].val, 5);
    EXPECT_EQ(vars[1].val, 9);
}

TEST_F(VariablesCodec, SceneObjectsAreSavedByConstantID) {
    auto* desk = Ostra::SceneObject::Create("Desk");
    desk->AddComponent<Kel::ConstantID>()->constantID = 321;
    auto* lamp = Ostra::SceneObject::Create("Lamp");
    std::vector<GVar> vars = {Var(0, VariableType::SceneObject), Var(1, VariableType::SceneObject),
                              Var(2, VariableType::SceneObject)};
    vars[0].SetSceneObjectValue(desk);
    vars[1].SetSceneObjectValue(lamp);
    // The lamp has no ID to write and variable 2 has no object. Both keep their entry with an
    // empty value.
    EXPECT_EQ(SaveSystem::CreateVariablesData(vars, false, VariableLocation::Local), "0:321|1:|2:");
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "Cannot save the value of Local SceneObject variable Var1, because the assigned object, "
                     "'Lamp', has no Constant ID value."));

    std::vector<GVar> fresh = {Var(0, VariableType::SceneObject), Var(1, VariableType::SceneObject)};
    // The lamp is assigned beforehand to show that an empty value, "1:", leaves the present object
    // in place and does not clear it.
    fresh[1].SetSceneObjectValue(lamp);
    SaveSystem::UnloadVariablesData("0:321|1:", true, &fresh, false);
    EXPECT_EQ(fresh[0].SceneObjectValue(), desk);
    EXPECT_EQ(fresh[1].SceneObjectValue(), lamp);
    SaveSystem::UnloadVariablesData("0:77", true, &fresh, false);
    EXPECT_TRUE(log.Contains(
        Ostra::LogType::Warning,
        "Could not find SceneObject with ID 77 - cannot restore SceneObject variable Var0 value"));
}

} // namespace
} // namespace KelTest
