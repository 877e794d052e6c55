/*
 * Checks what the variable actions leave in global variables and which output the checks and
 * sequences choose. Most tests add globals by ID, build an action aimed at that ID, pass it
 * through Ready and then either call Run and read the variable, or ask for the next output index.
 * The skip tests use real lists instead, because they depend on an action meeting both a run and a
 * skip. The edge cases share one table, whose entries each boil their result down to a string.
 */
#include "tests/actions/CoreActionsFixture.h"

#include "actions/ActionRandomCheck.h"
#include "actions/ActionVarCheck.h"
#include "actions/ActionVarCopy.h"
#include "actions/ActionVarPopup.h"
#include "actions/ActionVarSequence.h"
#include "actions/ActionVarSet.h"
#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/RuntimeVariables.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

#include <climits>
#include <functional>
#include <string>

namespace KelTest {
namespace {

using Kel::GVar;
using Kel::VariableType;

// Ready hands back the same object it was given, so a call to Run or GetNextOutputIndex can follow
// directly, and state kept inside the action survives from one call to the next.
class VariableActions : public CoreActionsTest {
protected:
    // Resolves and runs the action as a list would, outside a list.
    template <class T> static T& Ready(T& action) {
        action.AssignParentList(nullptr);
        action.AssignValues(nullptr);
        return action;
    }
    // Joins the output indices without a separator, so the text reads clearly only for single
    // digits from 0 to 9. Values are assigned again before each request, as when a list reaches
    // the same action several times.
    static std::string Outputs(Kel::Action& action, int times) {
        std::string outputs;
        for (int i = 0; i < times; ++i)
            outputs += std::to_string(Ready(action).GetNextOutputIndex());
        return outputs;
    }
};

// Both changes depend on the old value, so applying them twice would show. Place starts at (1, 0,
// 0) and gains (0, 2, 0), while Note gains " open" at its end.
TEST_F(VariableActions, ASkippedCutsceneAddsToAVectorAndATextOnce) {
    GVar& place = AddGlobal(0, VariableType::Vector3, "Place");
    place.SetVector3Value({1.0f, 0.0f, 0.0f});
    GVar& note = AddGlobal(1, VariableType::String, "Note");
    note.SetStringValue("Door");
    auto move = Kel::ActionVarSet::CreateNew_Global(0, Ostra::Vector3(0.0f, 2.0f, 0.0f));
    move->setVarMethodVector = Kel::SetVarMethodVector::IncreaseByValue;
    auto add = Kel::ActionVarSet::CreateNew_Global(1, " open");
    add->setVarMethodString = Kel::SetVarMethodString::CombinedWithOtherString;
    Kel::Cutscene* list = MakeList("Scene", {move, add, Note("wait", 5.0f)});

    list->Interact();
    RunFrames(5);
    // The list has been running for five frames when the skip comes. One addition in total is
    // expected, y = 0 + 2 = 2; a skip that added on top of the run would give 4.
    SkipAsPlayer();
    RunFrames(2);
    EXPECT_EQ(*trace, (std::vector<std::string>{"skip wait"}));
    EXPECT_EQ(place.Vector3Value(), Ostra::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(note.TextValue(), "Door open");

    // The second round starts from the values the first one left, so y goes from 2 to 4. This
    // shows that a skip keeps earlier finished runs and does not return to the very first value.
    list->Interact();
    RunFrames(5);
    SkipAsPlayer();
    RunFrames(2);
    EXPECT_EQ(place.Vector3Value(), Ostra::Vector3(1.0f, 4.0f, 0.0f)) << "each run adds once";
    EXPECT_EQ(note.TextValue(), "Door open open");

    // Nothing has run since the last skip, so here the addition must come from the skip itself: y
    // = 4 + 2 = 6.
    list->Skip();
    EXPECT_EQ(place.Vector3Value(), Ostra::Vector3(1.0f, 6.0f, 0.0f)) << "a skip with no run before it adds";
    EXPECT_EQ(note.TextValue(), "Door open open open");
}

// Each case builds its own variables and actions when its function is called, not when the table
// is made. To add one, return a string that tells the right result from the likely wrong ones.
TEST_F(VariableActions, EdgeCasesGiveTheStatedResults) {
    struct Case {
        const char* name;
        std::function<std::string()> run;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"an increase by 5 of 10 in a cutscene that is then skipped",
         [this] {
             GVar& score = AddGlobal(1, VariableType::Integer, "Score");
             score.SetIntegerValue(10);
             // As when a skippable cutscene begins.
             Kel::GlobalVariables::BackupAll();
             // 10 + 5 = 15 is expected after the run and the skip together; 20 would mean that the
             // increase was applied twice.
             auto increase = Kel::ActionVarSet::CreateNew_Global(1, 5);
             increase->setVarMethod = Kel::SetVarMethod::IncreaseByValue;
             auto* list = MakeList("Cutscene", {increase, Note("long", 2.0f)});
             list->Interact();
             RunFrames(2);
             list->Skip();
             RunFrames(2);
             return std::to_string(score.IntegerValue());
         },
         "15"},
        {"a pop-up of three values set to 7",
         [this] {
             GVar& mood = AddGlobal(1, VariableType::PopUp, "Mood");
             mood.popUps = std::vector<std::string>{"calm", "cross", "furious"};
             // Three labels have the indices 0 to 2, so 7 is brought down to the last one, 2.
             Ready(*Kel::ActionVarSet::CreateNew_Global(1, 7)).Run();
             return std::to_string(mood.IntegerValue());
         },
         "2"},
        {"a random integer below 1, and a random float up to 0",
         [this] {
             GVar& number = AddGlobal(1, VariableType::Integer, "Number");
             GVar& real = AddGlobal(2, VariableType::Float, "Real");
             // For integers the given value is an upper bound that is not reached, which leaves 0
             // as the only result for 1. The float bound of 0 leaves only 0 as well, written as
             // "z", so five rounds give "0z" five times whatever the seed.
             auto integer = Kel::ActionVarSet::CreateNew_Global(1, 1);
             integer->setVarMethod = Kel::SetVarMethod::SetAsRandom;
             auto floating = Kel::ActionVarSet::CreateNew_Global(2, 0.0f);
             floating->setVarMethod = Kel::SetVarMethod::SetAsRandom;
             std::string values;
             for (int i = 0; i < 5; ++i) {
                 Ready(*integer).Run();
                 Ready(*floating).Run();
                 values += std::to_string(number.IntegerValue()) + (real.FloatValue() == 0.0f ? "z" : "?");
             }
             return values;
         },
         "0z0z0z0z0z"},
        {"7/2 as an integer and as a float",
         [this] {
             GVar& number = AddGlobal(1, VariableType::Integer, "Number");
             GVar& real = AddGlobal(2, VariableType::Float, "Real");
             // The same formula goes to both types: the integer drops the fraction of 3.5 and
             // holds 3, the float keeps it. Text such as "3.500000" is cut to its first three
             // characters.
             for (int id : {1, 2}) {
                 auto set = Kel::ActionVarSet::CreateNew_Global(id, 0);
                 set->setVarMethod = Kel::SetVarMethod::Formula;
                 set->formula = "7/2";
                 Ready(*set).Run();
             }
             return std::to_string(number.IntegerValue()) + " " +
                    std::to_string(real.FloatValue()).substr(0, 3);
         },
         "3 3.5"},
        {"1/0 and 1e20 into an integer",
         [this] {
             GVar& number = AddGlobal(1, VariableType::Integer, "Number");
             auto set = Kel::ActionVarSet::CreateNew_Global(1, 0);
             set->setVarMethod = Kel::SetVarMethod::Formula;
             set->formula = "1/0";
             // Starting from 4 tells the two outcomes apart: the expected 0 shows that a formula
             // without a result writes 0, whereas an untouched variable would still hold 4.
             number.SetIntegerValue(4);
             Ready(*set).Run();
             std::string values = std::to_string(number.IntegerValue());
             // The number is far above INT_MAX, so the conversion has to stop at the limit. The
             // action object is reused with only its formula changed.
             set->formula = "100000000000000000000";
             Ready(*set).Run();
             return values + " " +
                    (number.IntegerValue() == INT_MAX ? "max" : std::to_string(number.IntegerValue()));
         },
         "0 max"},
        {"an increase past the integer limit",
         [this] {
             GVar& number = AddGlobal(1, VariableType::Integer, "Number");
             // One below the limit plus 5 would overflow by 4; the sum must stay at INT_MAX and
             // not turn negative.
             number.SetIntegerValue(INT_MAX - 1);
             auto set = Kel::ActionVarSet::CreateNew_Global(1, 5);
             set->setVarMethod = Kel::SetVarMethod::IncreaseByValue;
             Ready(*set).Run();
             return std::string(number.IntegerValue() == INT_MAX ? "max" : "wrapped");
         },
         "max"},
        {"Door against door, case ignored and case checked",
         [this] {
             AddGlobal(1, VariableType::String, "Word").SetStringValue("Door");
             // Output 0 stands for a condition that is met and 1 for one that is not, so "01"
             // means that the words match only while case is ignored.
             auto check = Kel::ActionVarCheck::CreateNew_Global(1, "door");
             check->checkCase = false;
             std::string results = std::to_string(Ready(*check).GetNextOutputIndex());
             check->checkCase = true;
             return results + std::to_string(Ready(*check).GetNextOutputIndex());
         },
         "01"},
        {"a sequence of three without a variable, without and with looping",
         [] {
             // With saving off no global is needed, and the position carries over from call to
             // call on the same object. After 0, 1, 2 the plain sequence stays on output 2, while
             // the looping one goes back to 0.
             auto once = Kel::ActionVarSequence::CreateNew(3, false);
             once->saveToVariable = false;
             auto looping = Kel::ActionVarSequence::CreateNew(3, true);
             looping->saveToVariable = false;
             return Outputs(*once, 5) + " " + Outputs(*looping, 5);
         },
         "01222 01201"},
        {"a sequence variable holding 0 or less",
         [this] {
             GVar& position = AddGlobal(1, VariableType::Integer, "Position");
             auto sequence = Kel::ActionVarSequence::CreateNew(3, false);
             sequence->variableID = 1;
             std::string results;
             // Both 0 and -4 count as the start: output 0 is taken and the variable then holds 2.
             // The stored position counts from 1 and names the output to take next.
             for (int held : {0, -4}) {
                 position.SetIntegerValue(held);
                 results += Outputs(*sequence, 1);
                 results += ":" + std::to_string(position.IntegerValue()) + " ";
             }
             return results;
         },
         "0:2 0:2 "},
        {"a saved sequence position above the outputs",
         [this] {
             GVar& position = AddGlobal(1, VariableType::Integer, "Position");
             // 9 is brought down to the third and last position, which gives output 2. As the
             // sequence loops, the position saved for the next call is 1.
             position.SetIntegerValue(9);
             auto sequence = Kel::ActionVarSequence::CreateNew(3, true);
             sequence->variableID = 1;
             const std::string output = Outputs(*sequence, 1);
             return output + ":" + std::to_string(position.IntegerValue());
         },
         "2:1"},
        {"a random check of two outputs that never repeats",
         [this] {
             AddGlobal(1, VariableType::Integer, "Last");
             auto random = Kel::ActionRandomCheck::CreateNew(2, true);
             random->variableID = 1;
             // With two outputs and no repeats the sequence can only alternate, but its first
             // digit depends on chance. Comparing neighbours avoids relying on that digit, and a
             // failure returns the whole sequence.
             const std::string outputs = Outputs(*random, 8);
             for (std::size_t i = 1; i < outputs.size(); ++i)
                 if (outputs[i] == outputs[i - 1]) return "repeats: " + outputs;
             return std::string("alternates");
         },
         "alternates"},
        {"two objects with one persistent identity, not equal and equal",
         [this] {
             Ostra::SceneObject* first = Ostra::SceneObject::Create("First");
             Ostra::SceneObject* second = Ostra::SceneObject::Create("Second");
             first->AddComponent<Kel::ConstantID>()->constantID = 77;
             second->AddComponent<Kel::ConstantID>()->constantID = 77;
             // The variable holds the first object while the check is given the second. They are
             // separate objects sharing the identity 77, and output 0 is expected under both
             // conditions.
             AddGlobal(1, VariableType::SceneObject, "Held").SetSceneObjectValue(first);
             auto check = std::make_shared<Kel::ActionVarCheck>();
             check->variableID = 1;
             check->sceneObjectValue = second;
             check->intValue = 0;
             check->boolCondition = Kel::BoolCondition::NotEqualTo;
             std::string results = std::to_string(Ready(*check).GetNextOutputIndex());
             check->boolCondition = Kel::BoolCondition::EqualTo;
             return results + std::to_string(Ready(*check).GetNextOutputIndex());
         },
         "00"},
    };
    for (const Case& c : cases) {
        // Cases reuse the IDs 1 and 2, so the globals are emptied before each one. The fixed seed
        // makes the random cases repeat exactly.
        Kel::KickStarter::runtimeVariables()->globalVars.clear();
        Ostra::Random::InitState(7);
        EXPECT_EQ(c.run(), c.expected) << c.name;
    }
    // Read once after the loop, because the warning comes from the division case and the log keeps
    // it through the cases that follow.
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot compute formula: 1/0"));
}

// The expected -1 is neither of the outputs 0 and 1, so a check that could not be made differs
// from one that was not met. Each part also looks for its own warning, since the three failures
// return the same number.
TEST_F(VariableActions, ChecksThatCannotFindTheirVariableHaltTheList) {
    auto missing = Kel::ActionVarCheck::CreateNew_Global(5, 1);
    EXPECT_EQ(Ready(*missing).GetNextOutputIndex(), -1);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "cannot find the Global Variable with an ID of 5"));
    AddGlobal(1, VariableType::Integer, "Score");
    // ID 1 now exists, so the first lookup succeeds and only the variable to compare with, ID 9,
    // is missing.
    auto compared = Kel::ActionVarCheck::CreateNew_Global(1, 1);
    compared->getVarMethod = Kel::GetVarMethod::GlobalVariable;
    compared->compareVariableID = 9;
    EXPECT_EQ(Ready(*compared).GetNextOutputIndex(), -1);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "cannot find the GlobalVariable to compare with."));
    // Here the variable is found, but Score is an Integer, so the type is what stops the action.
    auto popup = Kel::ActionVarPopup::CreateNew_Global(1);
    EXPECT_EQ(Ready(*popup).GetNextOutputIndex(), -1);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "is referencing a Variable that is not a PopUp!"));
}

TEST_F(VariableActions, ACopyConvertsToTheTargetsType) {
    AddGlobal(1, VariableType::Float, "Real").SetFloatValue(2.75f);
    GVar& number = AddGlobal(2, VariableType::Integer, "Number");
    // The value 2.75 tells truncation from rounding: the integer must become 2, where rounding
    // would give 3.
    auto copy = Kel::ActionVarCopy::CreateNew(Kel::VariableLocation::Global, nullptr, 1,
                                              Kel::VariableLocation::Global, nullptr, 2);
    Ready(*copy).Run();
    EXPECT_EQ(number.IntegerValue(), 2);
}

} // namespace
} // namespace KelTest
