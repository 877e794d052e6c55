/*
 * Checks how parameters get their IDs, how they are saved, loaded and handed to actions, and how
 * the action catalogue finds and names action kinds. The parameter tests go from single values to
 * a whole list's text and then to the Assign functions, where a parameter may override an action's
 * own setting. The catalogue tests fill an emptied catalogue in a chosen order, because many
 * expected results are positions in it. Logged warnings and errors are part of the expected
 * behaviour.
 */
#include "tests/actionlists/TestActions.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionParameter.h"
#include "actionlists/ActionsManager.h"
#include "core/ConstantID.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "gamedata/GVar.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::ActionParameter;
using Kel::ParameterType;

class Parameters : public ListTest {};

TEST_F(Parameters, NewParametersTakeTheLowestFreeID) {
    // The IDs 0, 1 and 3 leave 2 free. The label counts from one, so ID 2 is called "Parameter 3".
    const ActionParameter afterGap(std::vector<int>{0, 1, 3});
    EXPECT_EQ(afterGap.ID, 2);
    EXPECT_EQ(afterGap.label, "Parameter 3");
    // A single pass in the given order would fail here: starting from 0, it passes 1, meets 0,
    // moves to 1 and stops, although 1 is taken. The answer has to be 2.
    EXPECT_EQ(ActionParameter(std::vector<int>{1, 0}).ID, 2) << "unsorted IDs";
}

TEST_F(Parameters, SaveTextsByType) {
    struct Case {
        ParameterType type;
        int intValue;
        float floatValue;
        std::string text;
        Ostra::Vector3 vector;
        std::string saved;
    };
    // Booleans and inventory items are saved from intValue. In texts, ":" and "|" are replaced by
    // tokens, and vectors are written as three numbers with commas.
    const std::vector<Case> cases = {
        {ParameterType::Boolean, 1, 0, "", {}, "1"},
        {ParameterType::Boolean, 0, 0, "", {}, "0"},
        {ParameterType::Integer, -7, 0, "", {}, "-7"},
        {ParameterType::Float, 0, 2.5f, "", {}, "2.5"},
        {ParameterType::String, 0, 0, "a:b|c", {}, "a*COLON*b*PIPE*c"},
        {ParameterType::Vector3, 0, 0, "", {1, 2.5f, -3}, "1,2.5,-3"},
        {ParameterType::InventoryItem, 4, 0, "", {}, "4"},
    };
    for (const Case& c : cases) {
        ActionParameter parameter(0, "p", c.type);
        parameter.intValue = c.intValue;
        parameter.floatValue = c.floatValue;
        parameter.stringValue = c.text;
        parameter.vector3Value = c.vector;
        EXPECT_EQ(parameter.GetSaveData(), c.saved) << static_cast<int>(c.type);

        // Saving the loaded parameter again compares texts, so one check serves every type without
        // knowing which field it fills. It also shows that the tokens are turned back, or they
        // would not come out the same.
        ActionParameter loaded(0, "p", c.type);
        loaded.LoadData(c.saved);
        EXPECT_EQ(loaded.GetSaveData(), c.saved) << static_cast<int>(c.type) << ": reads back";
    }
}

TEST_F(Parameters, UnreadableTextsLoadTheirEmptyValue) {
    ActionParameter vector(0, "v", ParameterType::Vector3);
    // Starting from ones proves that a text with two numbers instead of three resets the vector,
    // and doesn't leave it alone or fill it in part.
    vector.vector3Value = {1, 1, 1};
    vector.LoadData("1,2");
    EXPECT_EQ(vector.vector3Value, Ostra::Vector3());
    ActionParameter number(0, "n", ParameterType::Integer);
    // A text that is no number loads as 0 instead of raising an error.
    number.LoadData("many");
    EXPECT_EQ(number.intValue, 0);
    ActionParameter asset(0, "o", ParameterType::OstraObject);
    // Nothing is registered under this name, so the value is null; once a resource named "Key" is
    // added, the same call finds it.
    asset.LoadData("Missing");
    EXPECT_EQ(asset.objectValue, nullptr);
    Ostra::Resources::Add("Key", std::make_shared<Ostra::Object>("Key"));
    asset.LoadData("Key");
    ASSERT_NE(asset.objectValue, nullptr);
    EXPECT_EQ(asset.objectValue->name(), "Key");
}

TEST_F(Parameters, ASceneObjectIsSavedByItsConstantID) {
    Ostra::SceneObject* door = Ostra::SceneObject::Create("Door");
    ActionParameter parameter(0, "p", ParameterType::SceneObject);
    parameter.SetValue(door);
    // Without a Constant ID there is nothing lasting to write, so the text is empty and the
    // warning names the object.
    EXPECT_EQ(parameter.GetSaveData(), "");
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Could not save parameter data for 'Door' as it has no Constant ID number."));
    // The parameter isn't set again: the ID is looked up at the time of saving, so adding the
    // component is enough.
    door->AddComponent<Kel::ConstantID>()->constantID = 31;
    EXPECT_EQ(parameter.GetSaveData(), "31");
    ActionParameter loaded(0, "p", ParameterType::SceneObject);
    // Loading goes the other way and finds the object in the scene that carries ID 31.
    loaded.LoadData("31");
    EXPECT_EQ(loaded.sceneObject.Get(), door);
}

TEST_F(Parameters, ASceneObjectParameterOverridesTheActionsOwnObject) {
    Ostra::SceneObject* own = Ostra::SceneObject::Create("Own");
    Ostra::SceneObject* given = Ostra::SceneObject::Create("Given");
    // No case passes this object directly, so it can only be reached through its ID 44.
    Ostra::SceneObject* persistent = Ostra::SceneObject::Create("Persistent");
    persistent->AddComponent<Kel::ConstantID>()->constantID = 44;
    struct Case {
        const char* name;
        int intValue;
        Ostra::SceneObject* object;
        Ostra::SceneObject* field;
        Ostra::SceneObject* expected;
    };
    // The order of preference is the identity in intValue, then the parameter's object, then the
    // action's own setting. With 44 the persistent object wins over the given one; 99 matches
    // nothing and falls back to the given one; with 0 and no object the setting stays.
    const Case cases[] = {
        {"the parameter's object over the setting", 0, given, own, given},
        {"the object of the parameter's identity first", 44, given, own, persistent},
        {"an identity not found: the parameter's object", 99, given, own, given},
        {"a parameter naming nothing keeps the setting", 0, nullptr, own, own},
        {"no setting", 0, given, nullptr, given},
    };
    for (const Case& c : cases) {
        std::vector<ActionParameter> parameters = {ActionParameter(0, "p", ParameterType::SceneObject)};
        parameters[0].intValue = c.intValue;
        parameters[0].sceneObject = c.object;
        EXPECT_EQ(Kel::Action::AssignFile(&parameters, 0, 0, c.field), c.expected) << c.name;
        // The same rules must hold when the setting is a component: the result is the transform of
        // whichever object was expected. The null test keeps the "no setting" case from
        // dereferencing a missing object.
        Ostra::Transform* transform =
            Kel::Action::AssignFile(&parameters, 0, 0, c.field ? &c.field->transform() : nullptr);
        EXPECT_EQ(transform, c.expected ? &c.expected->transform() : nullptr) << c.name << " (transform)";
    }
}

TEST_F(Parameters, AListsParameterTextSplitsIntoItsParameters) {
    Kel::Cutscene* list = MakeList("Intro", {Log("a")});
    list->useParameters = true;
    list->parameters = {ActionParameter(0, "n", ParameterType::Integer),
                        ActionParameter(1, "s", ParameterType::String),
                        ActionParameter(2, "t", ParameterType::String)};
    // Pieces are matched to parameters by position. The empty middle piece still counts, so
    // "third" goes to the third parameter and the second becomes empty.
    list->SetParameterData("5{PARAM_SEP}{PARAM_SEP}third");
    EXPECT_EQ(list->parameters[0].intValue, 5);
    EXPECT_EQ(list->parameters[1].stringValue, "");
    EXPECT_EQ(list->parameters[2].stringValue, "third");
    EXPECT_EQ(list->GetParameterData(), "5{PARAM_SEP}{PARAM_SEP}third");
    // One piece sets the first parameter and leaves the others untouched, so a text with fewer
    // pieces doesn't clear values.
    list->SetParameterData("9");
    EXPECT_EQ(list->parameters[0].intValue, 9);
    EXPECT_EQ(list->parameters[2].stringValue, "third") << "fewer pieces leave the rest as they were";
    // The values are still there, but a list with parameters switched off saves none of them.
    list->useParameters = false;
    EXPECT_EQ(list->GetParameterData(), "");
}

TEST_F(Parameters, ActionsTakeValuesOnlyFromFittingParameters) {
    std::vector<ActionParameter> parameters = {ActionParameter(0, "flag", ParameterType::Boolean),
                                               ActionParameter(1, "text", ParameterType::String),
                                               ActionParameter(2, "count", ParameterType::Integer)};
    // Neither 0 nor 1 on purpose: a boolean parameter reads as true only for 1, so 2 gives False
    // even though the setting passed below is True.
    parameters[0].intValue = 2;
    parameters[1].stringValue = "from parameter";
    parameters[2].intValue = 6;
    Kel::GVar field;
    EXPECT_EQ(Kel::Action::AssignBoolean(&parameters, 0, Kel::BoolValue::True), Kel::BoolValue::False);
    EXPECT_EQ(Kel::Action::AssignString(&parameters, 1, "field"), "from parameter");
    // The Integer parameter exists but doesn't fit a text, so the action's own value is returned.
    EXPECT_EQ(Kel::Action::AssignString(&parameters, 2, "field"), "field") << "another type keeps the field";
    EXPECT_EQ(Kel::Action::AssignInteger(&parameters, 2, 1), 6);
    // An ID of -1 or a missing parameter list means that no parameter is chosen, and the action's
    // own value 1 is used.
    EXPECT_EQ(Kel::Action::AssignInteger(&parameters, -1, 1), 1);
    EXPECT_EQ(Kel::Action::AssignInteger(nullptr, 2, 1), 1);
    // Variables differ from the other types: a parameter that exists but isn't a variable gives
    // null, while an ID that isn't found, such as 9, keeps the field.
    EXPECT_EQ(Kel::Action::AssignVariable(&parameters, 1, &field), nullptr)
        << "a non-variable parameter gives none";
    EXPECT_EQ(Kel::Action::AssignVariable(&parameters, 9, &field), &field);
}

TEST_F(Parameters, TheLegacyOutputsMoveIntoTheOutputsOnce) {
    Kel::ActionCheck check;
    // Only the failure side is changed. The success side keeps its default, which the first output
    // shows as Continue, and the 4 moves to the second output.
    check.resultActionFail = Kel::ResultAction::Skip;
    check.skipActionFail = 4;
    check.Upgrade();
    ASSERT_EQ(check.endings.size(), 2u);
    EXPECT_EQ(check.endings[0].resultAction, Kel::ResultAction::Continue);
    EXPECT_EQ(check.endings[1].skipAction, 4);
    // The marker value records that the old settings have been moved.
    EXPECT_EQ(check.skipActionTrue, Kel::Action::upgradedSkipAction);
    // Clearing the marker makes the action look as if it had never been upgraded. The count stays
    // at 2, so existing outputs alone are enough to prevent a second move.
    check.skipActionTrue = 0;
    check.Upgrade();
    EXPECT_EQ(check.endings.size(), 2u) << "outputs already there stay";

    Kel::Action plain;
    // One output too many is reported but not cut off: both are stored.
    plain.SetOutputs({Kel::ActionEnd(false), Kel::ActionEnd(true)});
    EXPECT_EQ(plain.endings.size(), 2u);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Ending mismatch - setting 2 outputs for Action, but only 1 are supported"));
    EXPECT_EQ(Kel::Action().GetNextOutputIndex(), -1);
}

class Catalogue : public ListTest {
protected:
    // Start-up lists the action library too; these tests build a catalogue of their own kinds.
    void SetUp() override {
        // The base set-up has to come first, because the catalogue emptied below is reached
        // through the running game's managers.
        ListTest::SetUp();
        catalogue().AllActions.clear();
    }
    Kel::ActionsManager& catalogue() { return *Kel::KickStarter::actionsManager(); }
    // Adds to the end, so an entry's index is the order of the calls. Category and title are taken
    // from a sample action, while the class name is given separately.
    void AddType(const std::string& fileName, Kel::ActionCategory category, const std::string& title,
                 bool enabled) {
        Kel::Action action;
        action.category = category;
        action.title = title;
        Kel::ActionType type(fileName, action);
        type.isEnabled = enabled;
        catalogue().AllActions.push_back(type);
    }
};

TEST_F(Catalogue, TheOlderDefaultIndexBecomesAClassName) {
    AddType("ActionA", Kel::ActionCategory::Engine, "A", true);
    AddType("ActionB", Kel::ActionCategory::Engine, "B", true);
    AddType("LogAction", Kel::ActionCategory::Custom, "Log", true);
    // Index 2 is the third entry, LogAction. Asking for the default turns the index into that
    // class name and sets it to -1, so later reorderings of the catalogue don't change the
    // default.
    catalogue().defaultClass = 2;
    EXPECT_EQ(Kel::ActionsManager::GetDefaultAction(), "LogAction");
    EXPECT_EQ(catalogue().defaultClass, -1);

    // With neither an index nor a name left, the first entry is used.
    catalogue().defaultClassName.clear();
    EXPECT_EQ(catalogue()._GetDefaultAction(), "ActionA");

    Kel::Cutscene* list = MakeList("Fresh", {});
    // Has to be set before Initialise, which gives the empty list one action of the default class.
    catalogue().defaultClassName = "LogAction";
    list->Initialise();
    ASSERT_EQ(list->actions.size(), 1u);
    EXPECT_NE(dynamic_cast<LogAction*>(list->actions.front().get()), nullptr);
}

TEST_F(Catalogue, LookUpsByClassNameAndCategory) {
    // Positions matter below: LogAction is 0, WaitAction is 1 and disabled, ActionC is 2.
    AddType("LogAction", Kel::ActionCategory::Custom, "Log", true);
    AddType("WaitAction", Kel::ActionCategory::Engine, "Wait", false);
    AddType("ActionC", Kel::ActionCategory::Engine, "C", true);
    const LogAction logAction;
    const WaitAction waitAction;
    // Has a category and a title but no catalogue entry, to show where a label comes from when the
    // lookup fails.
    Kel::Action stray;
    stray.category = Kel::ActionCategory::Sound;
    stray.title = "Play";

    EXPECT_TRUE(catalogue().DoesActionExist("LogAction"));
    EXPECT_TRUE(catalogue().DoesActionExist("Kel.LogAction"));
    EXPECT_FALSE(catalogue().DoesActionExist("Kel.Missing"));
    EXPECT_EQ(catalogue().GetActionTypeLabel(&logAction), "Custom: Log");
    EXPECT_EQ(catalogue().GetActionTypeLabel(&stray), "Sound: Play")
        << "an uncatalogued action labels itself";
    // With true, a Custom kind's title starts with "ZZ" instead of its category, which places it
    // after "Engine: Wait" in alphabetical order.
    EXPECT_EQ(catalogue().AllActions[0].GetFullTitle(true), "ZZLog");
    EXPECT_EQ(catalogue().AllActions[1].GetFullTitle(true), "Engine: Wait");
    EXPECT_EQ(catalogue().GetActionTypeIndex(&waitAction), 1);
    // WaitAction is disabled, so the first enabled Engine kind is ActionC at index 2.
    EXPECT_EQ(catalogue().GetEnabledActionTypeIndex(Kel::ActionCategory::Engine, 0), 2)
        << "disabled kinds are skipped";
    // There is no sixth enabled Engine kind, and the result is 0. That is also LogAction's index,
    // so 0 can't be read as "not found".
    EXPECT_EQ(catalogue().GetEnabledActionTypeIndex(Kel::ActionCategory::Engine, 5), 0);
    EXPECT_EQ(catalogue().GetActionSubCategory(&waitAction), 0) << "while positions count them";
    // The list of titles leaves out the disabled kind, so its positions can differ from those
    // GetActionSubCategory returns.
    EXPECT_EQ(catalogue().GetActionSubCategories(Kel::ActionCategory::Engine), std::vector<std::string>{"C"});
    EXPECT_EQ(catalogue().GetActionCategory(9), Kel::ActionCategory::ActionList);
    // A null action gives no type and leaves a warning instead of failing.
    EXPECT_EQ(catalogue().GetActionType(nullptr), nullptr);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Null Action found.  Was an Action class deleted?"));
}

TEST_F(Catalogue, ActionsAreMadeByClassNameWithOrWithoutThePrefix) {
    // The catalogue is empty in this test, so creation relies on the registered class name and not
    // on a catalogue entry. An unknown name gives null.
    EXPECT_NE(std::dynamic_pointer_cast<WaitAction>(Kel::Action::CreateNew("WaitAction")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<WaitAction>(Kel::Action::CreateNew("Kel.WaitAction")), nullptr);
    EXPECT_EQ(Kel::Action::CreateNew("Kel.NoSuchAction"), nullptr);
}

TEST_F(Catalogue, WithoutACatalogueNoDefaultAction) {
    // The static call has to cope with a missing manager: it returns an empty name and logs an
    // error.
    Kel::KelGame::GetReferences()->actionsManager = nullptr;
    EXPECT_EQ(Kel::ActionsManager::GetDefaultAction(), "");
    EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "Cannot create Action - no Actions Manager found."));
}

} // namespace
} // namespace KelTest
