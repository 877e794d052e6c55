/*
 * Feeds parameters of each type to the Assign functions of Action and checks that a setting
 * changes only when the type fits. The first test crosses a table of setting kinds with the whole
 * range of parameter types, so acceptance and refusal are both covered by one comparison. The
 * second goes through a complete action, whose AssignValues has to turn down float values that are
 * not finite and keep what was set before.
 */
#include "tests/actions/CoreActionsFixture.h"

#include "actionlists/ActionListAsset.h"
#include "actions/ActionVarSet.h"
#include "gamedata/Variables.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"

#include <functional>
#include <limits>
#include <set>

namespace KelTest {
namespace {

using Kel::Action;
using Kel::ParameterType;

class ParameterSubstitution : public CoreActionsTest {};

// Each kind of setting takes a parameter's value only from a parameter of a fitting type.
TEST_F(ParameterSubstitution, EachSettingKindTakesOnlyFittingParameterTypes) {
    Ostra::SceneObject* fromParameter = Ostra::SceneObject::Create("FromParameter");
    auto* variables = fromParameter->AddComponent<Kel::Variables>();
    // The parameters below carry only the raw pointer from asset.get(), so this shared pointer has
    // to last for the whole test.
    auto asset = std::make_shared<Kel::ActionListAsset>("Asset");
    Ostra::Resources::Add("Asset", asset);

    // Whether the setting changed, after the assignment from the parameters.
    using Assign = std::function<bool(std::vector<Kel::ActionParameter>*)>;
    // A kind passes a default to its Assign function and reports whether something else came back;
    // fitting lists the types for which that should happen.
    struct Kind {
        const char* name;
        std::set<ParameterType> fitting;
        Assign changes;
    };
    // The defaults differ from what the parameters are filled with, for instance -9 against 1,
    // -9.0 against 2.5 and "kept" against "given". A default equal to the given value would make
    // an accepted parameter look refused.
    const std::vector<Kind> kinds = {
        {"integer", {ParameterType::Integer}, [](auto* p) { return Action::AssignInteger(p, 0, -9) != -9; }},
        {"float", {ParameterType::Float}, [](auto* p) { return Action::AssignFloat(p, 0, -9.0f) != -9.0f; }},
        {"text",
         {ParameterType::String},
         [](auto* p) { return Action::AssignString(p, 0, "kept") != "kept"; }},
        {"bool",
         {ParameterType::Boolean},
         [](auto* p) { return Action::AssignBoolean(p, 0, Kel::BoolValue::False) != Kel::BoolValue::False; }},
        {"vector",
         {ParameterType::Vector3},
         [](auto* p) {
             return !(Action::AssignVector3(p, 0, Ostra::Vector3(9, 9, 9)) == Ostra::Vector3(9, 9, 9));
         }},
        {"item",
         {ParameterType::InventoryItem},
         [](auto* p) { return Action::AssignInvItemID(p, 0, -9) != -9; }},
        {"document",
         {ParameterType::Document},
         [](auto* p) { return Action::AssignDocumentID(p, 0, -9) != -9; }},
        {"variable ID",
         {ParameterType::GlobalVariable, ParameterType::LocalVariable},
         [](auto* p) { return Action::AssignVariableID(p, 0, -9) != -9; }},
        {"variables component",
         {ParameterType::ComponentVariable},
         [](auto* p) { return Action::AssignVariablesComponent(p, 0, nullptr) != nullptr; }},
        {"scene object",
         {ParameterType::SceneObject, ParameterType::ComponentVariable},
         [](auto* p) {
             return Action::AssignFile(p, 0, 0, static_cast<Ostra::SceneObject*>(nullptr)) != nullptr;
         }},
        {"asset",
         {ParameterType::OstraObject},
         [](auto* p) { return Action::AssignObject<Kel::ActionListAsset>(p, 0, nullptr) != nullptr; }},
    };
    for (const Kind& kind : kinds) {
        // The upper bound relies on ComponentVariable being the last enumerator; a type added
        // after it would not be reached by this loop.
        for (int t = 0; t <= static_cast<int>(ParameterType::ComponentVariable); ++t) {
            const auto type = static_cast<ParameterType>(t);
            Kel::ActionParameter parameter(0, "p", type);
            // Each value field is filled whatever the type, so an Assign function that ignored the
            // type would still find something to take and fail the comparison.
            parameter.intValue = 1;
            parameter.floatValue = 2.5f;
            parameter.stringValue = "given";
            parameter.vector3Value = Ostra::Vector3(1, 2, 3);
            parameter.sceneObject = fromParameter;
            parameter.objectValue = asset.get();
            parameter.variables = variables;
            std::vector<Kel::ActionParameter> parameters = {parameter};
            // Compares in both directions. For the integer kind, an Integer parameter must replace
            // -9 with 1, while a Float parameter must leave -9 although its intValue is 1 as well.
            EXPECT_EQ(kind.changes(&parameters), kind.fitting.contains(type))
                << kind.name << " from a parameter of type " << t;
        }
    }
}

TEST_F(ParameterSubstitution, AFloatThatIsNotFiniteIsRefusedAndTheSettingKept) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        auto set = Kel::ActionVarSet::CreateNew_Global(0, 1.5f);
        // Links the action's value to parameter ID 0; the 1.5 given above is then the value to
        // fall back on.
        set->setParameterID = 0;
        Kel::ActionParameter parameter(0, "p", ParameterType::Float);
        parameter.floatValue = bad;
        std::vector<Kel::ActionParameter> parameters = {parameter};
        set->AssignValues(&parameters);
        EXPECT_EQ(set->floatValue, 1.5f);
    }
    // The log is not cleared between the two passes, so one warning for the NaN and one for the
    // infinity add up to 2.
    EXPECT_EQ(log.Count(Ostra::LogType::Warning, "which is not a finite number"), 2);
}

} // namespace
} // namespace KelTest
