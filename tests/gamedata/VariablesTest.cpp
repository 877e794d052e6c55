/*
 * Checks the run-time side of variables: globals copied from the manager, events for linked
 * variables, custom tokens, the speech log, presets, component and local variables, and conversion
 * between types. Both fixtures fill the managers before the room is loaded, so the run-time data
 * starts from those values. Event counters are attached after the load and thus count what the
 * tests do. Most checks write through one route, such as a static accessor or a preset, and read
 * back through another. Positions in the global list match the IDs here, and the tests use the two
 * interchangeably.
 */
#include "tests/support/kel/KelFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/LinkVariableToAnimator.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/RuntimeVariables.h"
#include "gamedata/VarPreset.h"
#include "gamedata/Variables.h"
#include "gamedata/VariablesManager.h"
#include "persistence/MainData.h"
#include "platform/SceneObject.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::GVar;
using Kel::VariableType;

// Link, value and pop-up texts keep the constructor's defaults, so a test sets just the fields it
// is about.
GVar Make(int id, VariableType type, const std::string& label = "") {
    GVar variable(id, type);
    variable.label = label;
    return variable;
}

// Four globals cover the cases the tests need: 0 is a plain integer, 1 is linked to custom script,
// 2 is linked to the options data and 3 is a pop-up with its own labels.
class VariableHolders : public KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        variablesManager = RegisterManagers()->variablesManager;
        GVar score = Make(0, VariableType::Integer, "Score");
        score.val = 4;
        GVar linked = Make(1, VariableType::Integer, "Linked");
        linked.link = Kel::VarLink::CustomScript;
        GVar option = Make(2, VariableType::Integer, "Option");
        option.link = Kel::VarLink::OptionsData;
        GVar mood = Make(3, VariableType::PopUp, "Mood");
        mood.popUps = std::vector<std::string>{"calm", "angry"};
        // This has to happen before the room is loaded, because the run-time list is copied from
        // it. Keep the order: tests index the copy by ID.
        variablesManager->vars = {score, linked, option, mood};
        AddGameScene("Room");
        LoadAndRun("Room");
        // The lambdas capture the fixture and are added after the load, so changes, downloads and
        // uploads during start-up do not reach the counters.
        Kel::EventManager::OnVariableChange.Add([this](GVar*) { ++changes; });
        Kel::EventManager::OnDownloadVariable.Add([this](GVar*, Kel::Variables*) { ++downloads; });
        Kel::EventManager::OnUploadVariable.Add([this](GVar*, Kel::Variables*) { ++uploads; });
    }
    // Fetches the component at the call instead of keeping a pointer. It is dereferenced
    // unchecked, so a room must be running.
    Kel::RuntimeVariables& Runtime() { return *Kel::KickStarter::runtimeVariables(); }

    std::shared_ptr<Kel::VariablesManager> variablesManager;
    int changes = 0;
    int downloads = 0;
    int uploads = 0;
};

TEST_F(VariableHolders, GlobalsAreCopiedFromTheManagerSharingTheirLabels) {
    ASSERT_EQ(Runtime().globalVars.size(), 4u);
    // The copy has values of its own but shares the label list with the manager, which is why the
    // edit to the manager's label below shows up in the global.
    EXPECT_TRUE(Runtime().globalVars[3].popUps.SharesWith(variablesManager->vars[3].popUps));
    EXPECT_EQ(Runtime().globalVars[0].backupVal, 4);
    // Both objects have ID 0, yet just the run-time one counts as global, so the answer cannot
    // rest on the ID alone.
    EXPECT_TRUE(Runtime().globalVars[0].IsGlobalVariable());
    EXPECT_FALSE(variablesManager->vars[0].IsGlobalVariable());
    variablesManager->vars[3].popUps[1] = "furious";
    EXPECT_EQ(Kel::GlobalVariables::GetPopupValue(3, false, 0), "calm");
    // Two labels give the indexes 0 and 1. The 9 is out of range and ends at the last one, which
    // reads "furious" after the edit.
    Kel::GlobalVariables::SetPopupValue(3, 9);
    EXPECT_EQ(Kel::GlobalVariables::GetPopupValue(3, false, 0), "furious");
}

TEST_F(VariableHolders, TypedAccessorsOfMissingVariables) {
    // Start-up may already have logged warnings, so the test counts from here: the two failed
    // reads must add one each.
    const int warnings = log.Count(Ostra::LogType::Warning);
    EXPECT_EQ(Kel::GlobalVariables::GetIntegerValue(42), 0);
    EXPECT_EQ(Kel::GlobalVariables::GetStringValue(42), "");
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), warnings + 2);
    EXPECT_TRUE(log.Contains("Variable with ID=42 not found!"));
    // Writing to an unknown ID changes nothing and raises no change event.
    Kel::GlobalVariables::SetIntegerValue(42, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Kel::GlobalVariables::GetVariable("Score")->val, 4);
}

// The last argument of the accessors asks for synchronising: a read raises the download event
// before returning, a write raises the upload event. It has an effect only on a variable with a
// link.
TEST_F(VariableHolders, SynchronisingGoesThroughTheLink) {
    const int downloadsAtStart = downloads;
    // Nobody answers the event in this test, so the value stays 0 although the download was asked
    // for.
    EXPECT_EQ(Kel::GlobalVariables::GetIntegerValue(1, true), 0);
    EXPECT_EQ(downloads, downloadsAtStart + 1);
    Kel::GlobalVariables::SetIntegerValue(1, 5, true);
    EXPECT_EQ(uploads, 1);
    // Variable 0 has no link, so the same flag leaves the upload count at 1.
    Kel::GlobalVariables::SetIntegerValue(0, 5, true);
    EXPECT_EQ(uploads, 1);

    GVar local = Make(0, VariableType::Integer);
    local.link = Kel::VarLink::CustomScript;
    // Even with a custom script link, a variable handled as local raises no upload event.
    local.Upload(Kel::VariableLocation::Local);
    local.Download(Kel::VariableLocation::Local);
    EXPECT_EQ(uploads, 1);
}

TEST_F(VariableHolders, TheExampleListenerMirrorsItsInteger) {
    auto* example = Ostra::SceneObject::Create("Example")->AddComponent<Kel::VariableLinkingExample>();
    example->variableIDToSyncWith = 1;
    // The ID is set after the component was added, so it is switched off and on to be enabled
    // again with ID 1 in place.
    example->SetEnabled(false);
    example->SetEnabled(true);
    example->myCustomInteger = 8;
    // The synchronised read makes the listener write its 8 into the variable first; the write of 3
    // below goes the other way, from the variable into the listener's integer.
    EXPECT_EQ(Kel::GlobalVariables::GetIntegerValue(1, true), 8);
    EXPECT_TRUE(log.Contains("DOWNLOADED : 8"));
    Kel::GlobalVariables::SetIntegerValue(1, 3, true);
    EXPECT_EQ(example->myCustomInteger, 3);
    EXPECT_TRUE(log.Contains("UPLOADED : 3"));
}

TEST_F(VariableHolders, CustomTokens) {
    Runtime().SetCustomToken(3, "A");
    Runtime().SetCustomToken(4, "B");
    // Setting a token again replaces its text and moves it to the end, hence "4:B|3:C" and not
    // "3:C|4:B".
    Runtime().SetCustomToken(3, "C");
    EXPECT_EQ(Runtime().GetCustomTokensAsString(), "4:B|3:C");
    // A token with no stored text, here 9, stays in the line as written.
    EXPECT_EQ(Runtime().ConvertCustomTokens("[token:3][token:4][token:9]"), "CB[token:9]");
    EXPECT_EQ(Runtime().ConvertCustomTokens("no tokens"), "no tokens");

    // The text contains both separators of the saved form, so it survives the round trip only if
    // saving encodes them.
    Runtime().SetCustomToken(5, "a:b|c");
    const std::string saved = Runtime().GetCustomTokensAsString();
    // An empty string leaves the present tokens alone; it does not clear them.
    Runtime().AssignCustomTokensFromString("");
    EXPECT_EQ(Runtime().GetCustomTokensAsString(), saved);
    // Cleared first, so that what is found afterwards can come only from the string.
    Runtime().ClearCustomTokens();
    // Malformed pieces do not stop the rest from loading. The "x" is no number and is taken as ID
    // 0, so "y" is found under token 0.
    Runtime().AssignCustomTokensFromString(saved + "|broken|x:y");
    EXPECT_EQ(Runtime().ConvertCustomTokens("[token:5]"), "a:b|c");
    EXPECT_EQ(Runtime().ConvertCustomTokens("[token:0]"), "y");

    Kel::MainData mainData;
    Runtime().SaveMainData(mainData);
    EXPECT_EQ(mainData.customTokenData, Runtime().GetCustomTokensAsString());
}

TEST_F(VariableHolders, ALineSpokenAgainMovesToTheEndOfTheLog) {
    const auto line = [](int lineID, const std::string& text) {
        Kel::SpeechLog entry;
        entry.lineID = lineID;
        entry.fullText = text;
        return entry;
    };
    for (const auto& entry : {line(7, "a"), line(8, "b"), line(7, "c"), line(-1, "d"), line(-1, "d")})
        Runtime().AddToSpeechLog(entry);
    std::vector<std::string> texts;
    for (const Kel::SpeechLog& entry : Runtime().GetSpeechLog())
        texts.push_back(entry.fullText);
    EXPECT_EQ(texts, (std::vector<std::string>{"b", "c", "d", "d"}));
    Runtime().ClearSpeechLog();
    EXPECT_TRUE(Runtime().GetSpeechLog().empty());
}

TEST_F(VariableHolders, PresetsCanLeaveOptionLinkedVariablesAlone) {
    Kel::VarPreset preset(Runtime().globalVars, {});
    // Gives all four entries the value 1, which differs from what variables 0 and 2 hold, so each
    // assignment can be seen.
    for (Kel::PresetValue& value : preset.presetValues)
        value.val = 1;
    const int uploadsBefore = uploads;
    // With true, variable 2 is skipped because of its options link and keeps 0. Variable 1 is
    // assigned and uploaded through its custom script link, which accounts for the single extra
    // upload.
    Runtime().AssignFromPreset(preset, true);
    EXPECT_EQ(Kel::GlobalVariables::GetIntegerValue(0), 1);
    EXPECT_EQ(Kel::GlobalVariables::GetIntegerValue(2), 0);
    EXPECT_EQ(uploads, uploadsBefore + 1);
    Runtime().AssignFromPreset(preset, false);
    EXPECT_EQ(Kel::GlobalVariables::GetIntegerValue(2), 1);

    // Updating the preset against a shorter list drops the entries for IDs 1 and 2, so the entry
    // for ID 3 moves to position 1.
    std::vector<GVar> fewer = {Runtime().globalVars[0], Runtime().globalVars[3]};
    preset.UpdateCollection(fewer);
    ASSERT_EQ(preset.presetValues.size(), 2u);
    EXPECT_EQ(preset.presetValues[1].id, 3);
    EXPECT_EQ(preset.label, "New preset");
}

TEST_F(VariableHolders, ComponentVariablesMatchByType) {
    auto* holder = Ostra::SceneObject::Create("Box")->AddComponent<Kel::Variables>();
    holder->vars = {Make(0, VariableType::Integer, "Count"), Make(1, VariableType::String, "Name")};
    EXPECT_NE(holder->GetVariable(0, VariableType::Integer), nullptr);
    // The ID exists but with another type, which gives null just as an unknown ID does.
    EXPECT_EQ(holder->GetVariable(0, VariableType::String), nullptr);
    EXPECT_EQ(holder->GetVariable(5, VariableType::Integer), nullptr);
    EXPECT_NE(holder->GetVariable("Name", VariableType::String), nullptr);

    Kel::LocalVariables* locals = Kel::KickStarter::localVariables();
    locals->localVars = {Make(0, VariableType::Float)};
    Kel::LocalVariables::SetFloatValue(0, 2.5f);
    EXPECT_FLOAT_EQ(Kel::LocalVariables::GetFloatValue(0), 2.5f);
    // The backup holds 2.5, so restoring undoes the later write of 1.0.
    locals->BackupAllValues();
    Kel::LocalVariables::SetFloatValue(0, 1.0f);
    locals->localVars[0].RestoreBackupValue();
    EXPECT_FLOAT_EQ(Kel::LocalVariables::GetFloatValue(0), 2.5f);
}

class VariableValues : public KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        auto variablesManager = RegisterManagers()->variablesManager;
        // With no IDs in use the new label set gets ID 1, the number the pop-up test refers to.
        variablesManager->popUpLabelData.emplace_back(std::vector<int>{}, std::vector<std::string>{"x", "y"},
                                                      -1);
        AddGameScene("Room");
        LoadAndRun("Room");
        Kel::EventManager::OnVariableChange.Add([this](GVar*) { ++changes; });
    }
    int changes = 0;
};

// Numbers are cut towards zero, so -2.7 gives -2 where rounding down would give -3. A float
// becomes a boolean the same way: 0.9 counts as 0 and gives False. Text that is no number gives 0.
TEST_F(VariableValues, CopyingBetweenTypes) {
    struct Case {
        VariableType from;
        std::string text;
        float number;
        VariableType to;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {VariableType::String, "3.9", 0, VariableType::Integer, "3"},
        {VariableType::String, "3.9", 0, VariableType::Float, "3.9"},
        {VariableType::String, "abc", 0, VariableType::Integer, "0"},
        {VariableType::Float, "", -2.7f, VariableType::Integer, "-2"},
        {VariableType::Float, "", 1.5f, VariableType::String, "1.5"},
        {VariableType::Float, "", 0.9f, VariableType::Boolean, "False"},
        {VariableType::String, "1", 0, VariableType::Boolean, "True"},
    };
    for (const Case& c : cases) {
        GVar source = Make(0, c.from);
        // Both fields are filled whatever the type; the copy reads the one that belongs to the
        // source's type.
        source.textVal = c.text;
        source.floatVal = c.number;
        GVar target = Make(1, c.to);
        target.CopyFromVariable(source, Kel::VariableLocation::Local);
        EXPECT_EQ(target.GetValue(0), c.expected) << c.text << " " << c.number;
    }
    GVar source = Make(0, VariableType::String);
    source.textVal = "new";
    GVar target = Make(1, VariableType::String);
    // Starts the count afresh: copying into a local variable must change its text without raising
    // the global change event.
    changes = 0;
    target.CopyFromVariable(source, Kel::VariableLocation::Local);
    EXPECT_EQ(target.textVal, "new");
    EXPECT_EQ(changes, 0);
}

TEST_F(VariableValues, TextsOfValuesAndPopUps) {
    GVar vector = Make(0, VariableType::Vector3);
    vector.vector3Val = {1, 2.5f, 0};
    EXPECT_EQ(vector.GetValue(0), "(1, 2.5, 0)");

    GVar shared = Make(1, VariableType::PopUp);
    // Takes the labels from the shared set with ID 1, "x" and "y", instead of from the variable
    // itself. The value 5 is held to the last index, 1, and so reads "y".
    shared.popUpID = 1;
    EXPECT_EQ(shared.GetNumPopUpValues(), 2);
    shared.SetIntegerValue(5);
    EXPECT_EQ(shared.GetValue(0), "y");
    EXPECT_EQ(shared.GetPopUpsString(), "x]y");
    EXPECT_EQ(shared.GetPopUpForIndex(-1, 0), "");
    // No set has this ID, so the variable has no labels and its text is empty, whatever its value.
    shared.popUpID = 7;
    EXPECT_EQ(shared.GetNumPopUpValues(), 0);
    EXPECT_EQ(shared.GetValue(0), "");

    GVar own = Make(2, VariableType::PopUp);
    own.popUps = std::vector<std::string>{"a", "b", "c"};
    EXPECT_EQ(own.GetPopUpsString(), "a]b]c");
    EXPECT_EQ(own.GetTranslatableString(0), "a]b]c");

    GVar text = Make(3, VariableType::String);
    text.textVal = "hello";
    text.canTranslate = false;
    // No translation is stored for language 3, so the original text is returned whether or not
    // translating is allowed.
    EXPECT_EQ(text.GetValue(3), "hello");
    text.canTranslate = true;
    EXPECT_EQ(text.GetValue(3), "hello");
    EXPECT_FALSE(Make(4, VariableType::Integer).HasTranslations());
}

TEST_F(VariableValues, NewIDsAndLabelSets) {
    // A new variable takes the lowest free ID from 0 up, here the gap at 2, and its label counts
    // from one: "Variable 3".
    EXPECT_EQ(GVar(std::vector<int>{0, 1, 3}).id, 2);
    EXPECT_EQ(GVar(std::vector<int>{0, 1, 3}).label, "Variable 3");
    // Label sets count from 1, so 0 never names one and looking it up gives null.
    EXPECT_EQ(Kel::PopUpLabelData(std::vector<int>{1, 2}, {}, -1).ID(), 3);
    EXPECT_EQ(Kel::PopUpLabelData(std::vector<int>{}, {}, -1).ID(), 1);
    EXPECT_EQ(Kel::KickStarter::variablesManager()->GetPopUpLabelData(0), nullptr);
}

} // namespace
} // namespace KelTest
