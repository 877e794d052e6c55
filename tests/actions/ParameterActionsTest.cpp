/*
 * Puts parameter checks and parameter sets through awkward inputs, held as a table of closures
 * that each boil their outcome down to a short string. The loop at the end empties the parameter
 * vector, the log and the global variables before it calls a closure, so a case can treat
 * parameters[0] as its own and count its own warnings. Within a case, an action is resolved
 * against that vector through Ready and only then run or asked for its output. String results let
 * cases of quite different shape share one expectation.
 */
#include "tests/actions/CoreActionsFixture.h"

#include "actionlists/ActionListAsset.h"
#include "actions/ActionParamCheck.h"
#include "actions/ActionParamSet.h"
#include "core/KickStarter.h"
#include "gamedata/RuntimeVariables.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

#include <climits>
#include <functional>
#include <set>

namespace KelTest {
namespace {

using Kel::ActionParameter;
using Kel::ParameterType;

class ParameterActions : public CoreActionsTest {
protected:
    // The running list's parameters, and an action resolved against them.
    template <class T> T& Ready(T& action) {
        // Resolves the action against the vector as it stands now, so a case that changes a
        // parameter calls Ready again before it asks the same action once more.
        action.AssignValues(&parameters);
        return action;
    }
    // The reference points into the vector and may dangle after the next Add, since growth can
    // move the elements.
    ActionParameter& Add(int id, ParameterType type) {
        parameters.emplace_back(id, "P" + std::to_string(id), type);
        return parameters.back();
    }

    std::vector<ActionParameter> parameters;
};

TEST_F(ParameterActions, EdgeCasesGiveTheStatedResults) {
    struct Case {
        const char* name;
        std::function<std::string()> run;
        std::string expected;
    };
    // Building the table runs none of the cases; the closures only capture this and do their work
    // in the loop below, after the reset.
    const std::vector<Case> cases = {
        {"a text parameter ABC checked against abc, and against ABC",
         [this] {
             Add(0, ParameterType::String).stringValue = "ABC";
             // The created action is a temporary that lasts to the end of the full expression,
             // which is long enough for the reference Ready returns. Output 0 stands for a met
             // condition: abc against ABC gives 1, the exact text gives 0, hence "10".
             std::string outputs =
                 std::to_string(Ready(*Kel::ActionParamCheck::CreateNew(0, "abc")).GetNextOutputIndex());
             return outputs +
                    std::to_string(Ready(*Kel::ActionParamCheck::CreateNew(0, "ABC")).GetNextOutputIndex());
         },
         "10"},
        {"a scene-object parameter with no compared object, empty and holding one",
         [this] {
             ActionParameter& held = Add(0, ParameterType::SceneObject);
             held.intValue = 0;
             // The cast gives null a type, which selects the scene-object overload of CreateNew.
             auto check = Kel::ActionParamCheck::CreateNew(0, static_cast<Ostra::SceneObject*>(nullptr));
             // No object compared with an empty parameter counts as equal and gives 0; once the
             // parameter holds an object the same check gives 1.
             std::string outputs = std::to_string(Ready(*check).GetNextOutputIndex());
             parameters[0].sceneObject = Ostra::SceneObject::Create("Held");
             return outputs + std::to_string(Ready(*check).GetNextOutputIndex());
         },
         "01"},
        {"random integers between 2 and 4, given either way round, and up to INT_MAX",
         [this] {
             Add(0, ParameterType::Integer);
             // A set drops repeats and sorts, so the draws read "234" only if both ends are
             // included and nothing outside the range turns up.
             std::set<int> drawn;
             for (auto [low, high] : std::vector<std::pair<int, int>>{{2, 4}, {4, 2}}) {
                 auto set = Kel::ActionParamSet::CreateNew(0, low);
                 set->intValueMax = high;
                 set->setParamMethod = Kel::SetParamMethod::Random;
                 for (int i = 0; i < 200; ++i) {
                     Ready(*set).Run();
                     drawn.insert(parameters[0].intValue);
                 }
             }
             std::string values;
             for (int value : drawn)
                 values += std::to_string(value);
             // The top of the int range matters because an inclusive bound worked out as maximum
             // plus one would overflow here. Both INT_MAX - 1 and INT_MAX have to be drawn.
             auto top = Kel::ActionParamSet::CreateNew(0, INT_MAX - 1);
             top->intValueMax = INT_MAX;
             top->setParamMethod = Kel::SetParamMethod::Random;
             std::set<int> tops;
             for (int i = 0; i < 200; ++i) {
                 Ready(*top).Run();
                 tops.insert(parameters[0].intValue);
             }
             return values + (tops == std::set<int>{INT_MAX - 1, INT_MAX} ? " both" : " not both");
         },
         "234 both"},
        {"an item parameter from a text variable naming no item",
         [this] {
             AddGlobal(3, Kel::VariableType::String, "Name").SetStringValue("Nothing of the sort");
             // The 6 is a marker: a failed lookup has to leave it alone, and without a warning.
             Add(0, ParameterType::InventoryItem).intValue = 6;
             auto set = Kel::ActionParamSet::CreateNew(0, 0);
             set->setParamMethod = Kel::SetParamMethod::CopiedFromGlobalVariable;
             set->globalVariableID = 3;
             Ready(*set).Run();
             return std::to_string(parameters[0].intValue) + " " +
                    std::to_string(log.Count(Ostra::LogType::Warning));
         },
         "6 0"},
        {"a parameter of a scene list that runs an asset without synchronising",
         [this] {
             auto asset = std::make_shared<Kel::ActionListAsset>("Shared");
             asset->useParameters = true;
             asset->parameters = {ActionParameter(0, "Count", ParameterType::Integer)};
             auto* list = MakeList("Runner", {});
             list->source = Kel::ActionListSource::AssetFile;
             list->assetFile = asset;
             // With synchronising off, the set writes 9 to the list's own copy, while the asset's
             // parameter keeps the -1 it was constructed with.
             list->syncParamValues = false;
             list->parameters = {ActionParameter(0, "Count", ParameterType::Integer)};
             // This overload names the list whose parameter is set. The vector passed by Ready is
             // empty in this case, so the value cannot land there.
             auto set = Kel::ActionParamSet::CreateNew(list, 0, 9);
             Ready(*set).Run();
             return std::to_string(list->parameters[0].intValue) + " " +
                    std::to_string(asset->GetParameters()->front().intValue);
         },
         "9 -1"},
        {"a copy from a missing parameter, and a set of a missing one",
         [this] {
             Add(0, ParameterType::Integer).intValue = 4;
             auto copy = Kel::ActionParamSet::CreateNew(0, 0);
             copy->setParamMethod = Kel::SetParamMethod::CopiedFromParameter;
             // No parameter has ID 8, so the copy has no source; the set after it aims at ID 5,
             // which is missing too. The 4 survives and one warning from each makes 2.
             copy->parameterToCopyID = 8;
             Ready(*copy).Run();
             Ready(*Kel::ActionParamSet::CreateNew(5, 1)).Run();
             return std::to_string(parameters[0].intValue) + " " +
                    std::to_string(log.Count(Ostra::LogType::Warning, "Cannot copy parameter value") +
                                   log.Count(Ostra::LogType::Warning, "Cannot set parameter value"));
         },
         "4 2"},
    };
    for (const Case& c : cases) {
        parameters.clear();
        log.Clear();
        Kel::KickStarter::runtimeVariables()->globalVars.clear();
        // A fixed seed before each case makes the random draws the same on every run, whatever
        // order the cases are in.
        Ostra::Random::InitState(3);
        EXPECT_EQ(c.run(), c.expected) << c.name;
    }
}

} // namespace
} // namespace KelTest
