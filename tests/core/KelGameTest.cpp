/*
 * Exercises the static helpers of KelGame: text tokens, running action list assets, formulas,
 * string escapes, easing and unique names. The Tokens fixture registers the managers, loads a
 * scene holding one component variable and then fills the global and local variable lists, so the
 * token tests share one set of variables that refer to each other. The Helpers fixture does none
 * of that, which lets one of its tests see what happens with no asset manager present. Most tests
 * walk a table of inputs and expected results, and refusals are checked through the log inherited
 * from the base fixture.
 */
#include "tests/support/kel/KelFixture.h"

#include "actionlists/Action.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionParameter.h"
#include "actionlists/RuntimeActionList.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "gamedata/GVar.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/RuntimeVariables.h"
#include "gamedata/Variables.h"
#include "platform/SceneObject.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::GVar;
using Kel::KelGame;
using Kel::VariableType;

// String variables are read from textVal and integer ones from val, so each of these two builders
// fills just the field that matches its type.
GVar Text(int id, std::string value) {
    GVar v(id, VariableType::String);
    v.textVal = std::move(value);
    return v;
}

GVar Number(int id, int value) {
    GVar v(id, VariableType::Integer);
    v.val = value;
    return v;
}

class Tokens : public KelTest {
protected:
    // The base set-up comes first, then the managers, then the scene. The variable lists are
    // assigned after the scene has run, so nothing done while loading can replace them.
    void SetUp() override {
        KelTest::SetUp();
        RegisterManagers();
        AddGameScene("Room", [] {
            Ostra::SceneObject* holder = Ostra::SceneObject::Create("Holder");
            // This constantID is the first number of a component token: "[compvar:12:1]" means
            // variable 1 on the object whose ConstantID is 12.
            holder->AddComponent<Kel::ConstantID>()->constantID = 12;
            holder->AddComponent<Kel::Variables>()->vars = {Text(1, "component one")};
        });
        LoadAndRun("Room");
        // The values form a small graph. 4 leads to 5, which ends in plain text; 6 gives itself
        // back unchanged; 7 and 8 give each other plus one letter; 9 gives itself twice, so it
        // doubles on each pass. Tests below depend on these exact ids and texts.
        Kel::KickStarter::runtimeVariables()->globalVars = {
            Number(3, 33),       Text(4, "[var:5]"),  Text(5, "done"),          Text(6, "[var:6]"),
            Text(7, "a[var:8]"), Text(8, "b[var:7]"), Text(9, "[var:9][var:9]")};
        Kel::KickStarter::localVariables()->localVars = {Text(2, "local two")};
    }
};

// A token that cannot be resolved must stay in the text exactly as written, and must not stop
// later tokens from being replaced: in "[var:x] [var:3]" the first has no number and stays, while
// the table expects the same result for the whole text because no token was rewritten in either
// spelling.
TEST_F(Tokens, ReplacementTable) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Replacement repeats until the text settles: "[var:4]" becomes "[var:5]" and then "done". The
    // lower-case and capitalised spellings are accepted, full capitals are not. Unknown ids,
    // missing numbers and an unclosed bracket are left alone, and so is "[param:1]", because no
    // parameters are passed here.
    const std::vector<Case> cases = {
        {"", ""},
        {"no tokens", "no tokens"},
        {"[var:3] and [var:3]", "33 and 33"},
        {"[Var:3]", "33"},
        {"[VAR:3]", "[VAR:3]"},
        {"[var:x] [var:3]", "[var:x] [var:3]"},
        {"[var:4]", "done"},
        {"[var:99]", "[var:99]"},
        {"[var:3", "[var:3"},
        {"[var:]", "[var:]"},
        {"[localvar:2]", "local two"},
        {"[compvar:12:1]", "component one"},
        {"[compvar:0:1]", "[compvar:0:1]"},
        {"[compvar:12:9]", "[compvar:12:9]"},
        {"[line:5]", "[line:5]"},
        {"[param:1]", "[param:1]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KelGame::ConvertTokens(c.text), c.expected) << c.text;
}

// Covers two kinds of endless replacement: a value that yields the same text again, and a pair of
// values that lengthen the text slowly.
TEST_F(Tokens, ValuesHoldingTheirOwnTokensStop) {
    // Each pass replaces something, so only the bound on passes ends these.
    EXPECT_EQ(KelGame::ConvertTokens("[var:6]"), "[var:6]");
    // Each pass adds one letter before the token: "[var:7]", "a[var:8]", "ab[var:7]". Both tokens
    // are 7 characters long, so finding the first "[var:" at size() - 7 proves that one token is
    // left and that it ends the text.
    const std::string mutual = KelGame::ConvertTokens("[var:7]");
    EXPECT_EQ(mutual.find("[var:"), mutual.size() - 7);
    EXPECT_EQ(mutual.rfind("ab", 0), 0u);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot replace the tokens of a text whose values keep giving tokens: it is "
                             "left after 32 passes."));
}

// Growth by multiplication needs a limit on length as well as on passes: "[var:9]" doubles from 7
// to 14 to 28 characters, and 32 doublings would give about 30 thousand million characters.
TEST_F(Tokens, AValueHoldingItsOwnTokenTwiceStopsGrowingWithAWarning) {
    std::string many;
    // The token has 8 characters, so the value has 8000. One pass turns "[var:10]" into 8000
    // characters and the next would make 8 million, which tests a jump in size rather than a
    // gradual climb.
    for (int i = 0; i < 1000; ++i)
        many += "[var:10]";
    Kel::KickStarter::runtimeVariables()->globalVars.push_back(Text(10, many));
    for (const std::string token : {"[var:9]", "[var:10]"}) {
        // Both tokens give the same warning, so the log is emptied to make sure that the second
        // one raises its own.
        log.Clear();
        const std::string text = KelGame::ConvertTokens(token);
        EXPECT_LE(text.size(), KelGame::maxTokenTextLength) << token;
        EXPECT_GT(text.size(), token.size()) << token << ": the passes within the bound are kept";
        EXPECT_TRUE(
            log.Contains(Ostra::LogType::Warning, "Cannot replace the tokens of a text that keeps growing"))
            << token;
    }
}

// The same parameter can be read in several ways: "param" gives its stored number, "paramlabel"
// its label, and "paramval" the value of the variable it points to. Parameter 2 stores 5, so
// "[param:2]" gives "5" while "[paramval:2]" gives "done", the text of global variable 5.
TEST_F(Tokens, ParameterTokens) {
    Kel::ActionParameter count(1, "Count", Kel::ParameterType::Integer);
    count.intValue = 9;
    Kel::ActionParameter variable(2, "Which", Kel::ParameterType::GlobalVariable);
    variable.intValue = 5;
    const std::vector<Kel::ActionParameter> parameters = {count, variable};
    EXPECT_EQ(
        KelGame::ConvertTokens("[param:1] [paramlabel:1] [paramval:2] [param:2]", 0, nullptr, &parameters),
        "9 Count done 5");
}

TEST_F(Tokens, EventTokensAreAskedOnceForTheFirstValue) {
    // The empty key must lead to no request of its own; the list of requests checked at the end
    // has room for "npc" alone.
    Kel::KickStarter::runtimeVariables()->textEventTokenKeys = {"", "npc"};
    std::vector<std::string> asked;
    Kel::EventManager::OnRequestTextTokenReplacement.Add(
        [&](const std::string& key, const std::string& value) {
            asked.push_back(key + "=" + value);
            return std::string("Ada");
        });
    // Only the value of the first matching token is asked for, here "1". The answer goes to both
    // places where "[npc:1]" stands, while "[npc:2]" stays unreplaced.
    EXPECT_EQ(KelGame::ConvertTokens("[npc:1] meets [npc:2] and [npc:1]"), "Ada meets [npc:2] and Ada");
    EXPECT_EQ(asked, std::vector<std::string>{"npc=1"});
}

// The first running copy keeps the plain name and later ones are numbered from 1. An asset with no
// actions, or a null one, starts nothing and gives null, so callers must check the result before
// using it.
TEST_F(Tokens, RunningCopiesOfAnAssetAreNumbered) {
    Kel::ActionListAsset intro("Intro");
    intro.canRunMultipleInstances = true;
    intro.actions.push_back(std::make_unique<Kel::Action>());
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(KelGame::RunActionListAsset(&intro)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Intro", "Intro 1", "Intro 2"}));
    Kel::ActionListAsset empty("Empty");
    EXPECT_EQ(KelGame::RunActionListAsset(&empty), nullptr);
    EXPECT_EQ(KelGame::RunActionListAsset(nullptr), nullptr);
}

TEST_F(Tokens, AssetParametersTakeOnlyFittingValues) {
    Kel::ActionListAsset asset("Door");
    asset.actions.push_back(std::make_unique<Kel::Action>());
    asset.useParameters = true;
    asset.parameters = {Kel::ActionParameter(0, "Target", Kel::ParameterType::String),
                        Kel::ActionParameter(1, "Steps", Kel::ParameterType::Integer)};
    // The second argument is the parameter's ID and the third its new value. ID 1 is an integer
    // and takes the 5; ID 0 is a string, so the same call on it only warns.
    KelGame::RunActionListAsset(&asset, 1, 5);
    EXPECT_EQ(asset.GetParameter(1)->intValue, 5);
    KelGame::RunActionListAsset(&asset, 0, 5);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "Cannot update Door's parameter 'Target' because it's value is not integer-based."));
    Kel::ActionListAsset steps("Door");
    steps.actions.push_back(std::make_unique<Kel::Action>());
    steps.useParameters = true;
    steps.parameters = {Kel::ActionParameter(1, "Steps", Kel::ParameterType::Integer)};
    // This overload names no parameter, so the value is offered to the asset's single one, an
    // integer that cannot hold an object.
    KelGame::RunActionListAsset(&steps, Ostra::SceneObject::Create("Knob"));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot update Door's parameter 'Steps' because it is not a SceneObject!"));
}

class Helpers : public KelTest {};

TEST_F(Helpers, AssetsNeedTheAssetManager) {
    Kel::ActionListAsset intro("Intro");
    // The action matters: an asset without actions gives null for that reason alone, and the test
    // would then prove nothing about the manager.
    intro.actions.push_back(std::make_unique<Kel::Action>());
    EXPECT_EQ(KelGame::RunActionListAsset(&intro), nullptr);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot run an ActionList asset file without the presence of "
                             "the Action List Asset Manager component - is this an Kel "
                             "scene?"));
}

// A failed formula gives 0, which is also a possible answer, so the warning is what tells the two
// apart. Division by zero is allowed and gives an infinity, but 0/0 is not a number and counts as
// a failure.
TEST_F(Helpers, FormulaTable) {
    struct Case {
        std::string formula;
        double expected;
        bool warns;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The remainder takes the sign of its left side, so -7%3 is -1, and subtraction groups from
    // the left: 10-2-3 is 8-3, or 5. Powers, exponents such as 1e5 and two numbers with no
    // operator are refused. The results can be held exactly in a double, so plain equality is
    // enough.
    const std::vector<Case> cases = {
        {"2+3*4", 14, false},     {"7/2", 3.5, false},  {"7%3", 1, false},   {"-4*-2", 8, false},
        {"(2+3)*4", 20, false},   {"-7%3", -1, false},  {"1/0", inf, false}, {"-1/0", -inf, false},
        {"0.5+.25", 0.75, false}, {"10-2-3", 5, false}, {"2^3", 0, true},    {"", 0, true},
        {"0/0", 0, true},         {"1e5", 0, true},     {"2+", 0, true},     {"(1", 0, true},
        {"abc", 0, true},         {"3 4", 0, true},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(KelGame::CalculateFormula(c.formula), c.expected) << c.formula;
        EXPECT_EQ(log.Contains(Ostra::LogType::Warning, "Cannot compute formula: " + c.formula), c.warns)
            << c.formula;
    }
}

// Very deep nesting must be refused instead of exhausting the stack. Both minus counts are even,
// so 300000 signs would give 1 if they were evaluated; the expected 0 shows that the depth was
// refused.
TEST_F(Helpers, FormulasNestedTooDeeplyGiveZeroWithAWarning) {
    struct Case {
        std::string formula;
        double expected;
        bool warns;
    };
    const auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
    const std::vector<Case> cases = {
        {nested(100), 1, false},
        {std::string(100, '-') + "1", 1, false},
        {nested(15000), 0, true},
        {std::string(300000, '-') + "1", 0, true},
    };
    for (const Case& c : cases) {
        log.Clear();
        // Failure messages print the length, since the formula itself can be 300001 characters
        // long.
        EXPECT_EQ(KelGame::CalculateFormula(c.formula), c.expected) << c.formula.size();
        EXPECT_EQ(log.Contains(Ostra::LogType::Warning, "Cannot compute formula: " + c.formula), c.warns)
            << c.formula.size();
    }
}

// The pipe and the colon are replaced by words between asterisks on saving, and loading must give
// back exactly the text that went in.
TEST_F(Helpers, SaveStringEscapes) {
    const std::string text = "a|b:c";
    EXPECT_EQ(KelGame::PrepareStringForSaving(text), "a*PIPE*b*COLON*c");
    EXPECT_EQ(KelGame::PrepareStringForLoading(KelGame::PrepareStringForSaving(text)), text);
}

TEST_F(Helpers, EffectTextBlackensColourTags) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Each complete opening tag has its colour replaced, whatever form it was written in, and
    // closing tags are kept. A tag that never closes is left as it is, even when an earlier one in
    // the same text was changed.
    const std::vector<Case> cases = {
        {"<color=red>Hi</color>", "<color=black>Hi</color>"},
        {"<color=black>x", "<color=black>x"},
        {"<color=#ff0000>a<color=blue>b", "<color=black>a<color=black>b"},
        {"<color=red", "<color=red"},
        {"<color=red>a<color=", "<color=black>a<color="},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KelGame::GetEffectText(c.text), c.expected) << c.text;
}

// At the halfway point EaseOut is the sine of 45 degrees, about 0.707, and EaseIn is one minus its
// cosine, about 0.293. Linear and Lerp do not clamp, so 1.5 goes past the end: from 0 to 10 it
// gives 15.
TEST_F(Helpers, InterpolationAndSmallMaths) {
    EXPECT_NEAR(KelGame::Interpolate(0.5f, Kel::MoveMethod::EaseOut), std::sin(3.14159265 / 4), 1e-6);
    EXPECT_NEAR(KelGame::Interpolate(0.5f, Kel::MoveMethod::Smooth), 0.5, 1e-6);
    EXPECT_NEAR(KelGame::Interpolate(0.5f, Kel::MoveMethod::Curved), 0.5, 1e-6);
    EXPECT_NEAR(KelGame::Interpolate(0.5f, Kel::MoveMethod::EaseIn), 1 - std::cos(3.14159265 / 4), 1e-6);
    EXPECT_FLOAT_EQ(KelGame::Interpolate(1.5f, Kel::MoveMethod::Linear), 1.5f);
    // A move of no duration is over at once, not NaN.
    EXPECT_FLOAT_EQ(KelGame::Interpolate(0.0f, 0.0f, Kel::MoveMethod::Smooth), 1.0f);
    // A custom curve that is null counts as a finished move.
    EXPECT_FLOAT_EQ(KelGame::Interpolate(0.5f, Kel::MoveMethod::CustomCurve, nullptr), 1.0f);
    EXPECT_FLOAT_EQ(KelGame::Lerp(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(KelGame::GetAnimLayerInt(Kel::AnimLayer::Head), 6);
    EXPECT_EQ(KelGame::GetAnimLayerInt(Kel::AnimLayer::Neck), 4);
    EXPECT_EQ(KelGame::GetAnimLayerInt(Kel::AnimLayer::Mouth), 8);
    // Anticlockwise angles are positive. A vector of no length has no direction, so the angle is
    // defined as 0.
    EXPECT_NEAR(KelGame::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4);
    EXPECT_NEAR(KelGame::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4);
    EXPECT_FLOAT_EQ(KelGame::SignedAngle({0, 0}, {0, 1}), 0.0f);
    // The separating space is added only when there is text before it.
    EXPECT_EQ(KelGame::CombineLanguageString("", "b", 0, true), "b");
    EXPECT_EQ(KelGame::CombineLanguageString("a", "b", 0, true), "a b");
    // With near 1 and far 3, the depth entries are -(3+1)/(3-1) = -2 and -2*3*1/(3-1) = -3. The
    // indices are row, then column: swapping them would exchange the -3 and the -1.
    const Ostra::Matrix4x4 m = KelGame::PerspectiveOffCenter(-1, 1, -1, 1, 1, 3);
    EXPECT_FLOAT_EQ(m(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(m(2, 2), -2.0f);
    EXPECT_FLOAT_EQ(m(2, 3), -3.0f);
    EXPECT_FLOAT_EQ(m(3, 2), -1.0f);
    EXPECT_FLOAT_EQ(m(3, 3), 0.0f);
}

// A name already in use gets the next free number, here 3 because "Marker2" is taken too; an
// unused name comes back unchanged.
TEST_F(Helpers, UniqueNames) {
    Ostra::SceneObject::Create("Marker");
    Ostra::SceneObject::Create("Marker2");
    EXPECT_EQ(KelGame::UniqueName("Marker"), "Marker3");
    EXPECT_EQ(KelGame::UniqueName("Free"), "Free");
}

} // namespace
} // namespace KelTest
