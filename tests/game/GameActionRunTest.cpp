/*
 * Runs the game's own actions one at a time and checks what each leaves behind: option values,
 * variables, scene objects, opened links and log messages. A test puts the platform, options or
 * variables into a known state, sets an action's fields, runs it through RunOnce or asks it for a
 * condition or an output, and then reads the shared state back. Options, variables and the log
 * outlive a single action within a test, so several tests rely on what an earlier step left, or
 * clear it first. The random actions are drawn many times and judged by the set or range of their
 * results.
 */
#include "tests/game/GameFixture.h"

#include "actionlists/ActionParameter.h"
#include "actions/ActionCheckMultipleTemplate.h"
#include "actions/ActionTemplate.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "game/ActionActivateRigidbody.h"
#include "game/ActionBlockInteraction.h"
#include "game/ActionCheckMusicvol.h"
#include "game/ActionCheckRotation.h"
#include "game/ActionGetSetLanguage.h"
#include "game/ActionHotspotByTag.h"
#include "game/ActionMakeChild.h"
#include "game/ActionPauseRandom.h"
#include "game/ActionPickHighXTag.h"
#include "game/ActionPickRandomTag.h"
#include "game/ActionSetLanguage.h"
#include "game/GameValues.h"
#include "game/LinkFollow.h"
#include "game/SoundOnOff.h"
#include "gamedata/LocalVariables.h"
#include "interaction/Hotspot.h"
#include "persistence/Options.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "speech/RuntimeLanguages.h"
#include "speech/SpeechManager.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::SystemLanguage;
namespace V = Kel::GameValues;

class GameActionRuns : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Starting the game comes last, so each test body begins with a running game built on what
        // the base SetUp prepared.
        StartGame();
    }

    // Places an object on the x axis, with y and z at zero, so that objects differ only in name,
    // tag and x. The returned pointer is for tests that add components. Others drop it, and the
    // object is still found by its tag.
    static Ostra::SceneObject* Tagged(const std::string& name, const std::string& tag, float x) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->SetTag(tag);
        object->transform().SetPosition({x, 0.0f, 0.0f});
        return object;
    }
};

TEST_F(GameActionRuns, SystemLanguagesMapToTheGamesNumbers) {
    // Simplified Chinese has its own number, 9, while Traditional Chinese and the plain Chinese
    // value fall to 1, as do Japanese and Unknown. The order matters a little: Traditional follows
    // Simplified, so the action has to replace the 9 from the case before with 1 and can't pass on
    // a value left over.
    const std::vector<std::pair<SystemLanguage, int>> cases = {
        {SystemLanguage::Italian, 2},           {SystemLanguage::French, 3},
        {SystemLanguage::Spanish, 4},           {SystemLanguage::Russian, 5},
        {SystemLanguage::Portuguese, 6},        {SystemLanguage::German, 7},
        {SystemLanguage::ChineseSimplified, 9}, {SystemLanguage::ChineseTraditional, 1},
        {SystemLanguage::Chinese, 1},           {SystemLanguage::Japanese, 1},
        {SystemLanguage::English, 1},           {SystemLanguage::Unknown, 1},
    };
    for (const auto& [system, number] : cases) {
        Ostra::Application::SetSystemLanguage(system);
        Kel::ActionGetSetLanguage action;
        EXPECT_EQ(RunOnce(action), 0.0f);
        // The number must agree in three places: the action's own field, the stored option and the
        // global variable. The enum is cast to int because a scoped enum can't be streamed into
        // the failure message.
        EXPECT_EQ(action.lingua, number) << static_cast<int>(system);
        EXPECT_EQ(Kel::Options::GetLanguage(), number) << static_cast<int>(system);
        EXPECT_EQ(V::GetInteger(V::systemLanguageVar), number) << static_cast<int>(system);
    }
}

TEST_F(GameActionRuns, AMissingLanguageIsRefusedOrFallsBack) {
    // Cutting the list to two leaves languages 0 and 1, so 1 is the highest valid number. The
    // runtime languages are refreshed from the manager afterwards so that the shorter list counts.
    references->speechManager->languages.resize(2);
    Kel::KickStarter::runtimeLanguages()->TransferFromManager();
    Kel::ActionSetLanguage set;
    set.newLangState = 1;
    RunOnce(set);
    EXPECT_EQ(Kel::Options::GetLanguage(), 1);
    // A number past the end of the list leaves the option as it was, at 1, and the warning names
    // both the refused number and the one kept.
    set.newLangState = 7;
    RunOnce(set);
    EXPECT_EQ(Kel::Options::GetLanguage(), 1);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "The game has no language 7; the language stays 1."));

    Ostra::Application::SetSystemLanguage(SystemLanguage::German);
    // The option is moved to 0 first, so that the 1 expected below must have been written by the
    // action. German maps to 7, which the two-language list lacks, and the fallback is 1 for the
    // option and the variable alike.
    Kel::Options::SetLanguage(0);
    Kel::ActionGetSetLanguage get;
    RunOnce(get);
    EXPECT_EQ(Kel::Options::GetLanguage(), 1);
    EXPECT_EQ(V::GetInteger(V::systemLanguageVar), 1);
}

TEST_F(GameActionRuns, RotationIsComparedToTheNearestWholeDegree) {
    struct Case {
        float rotDegree, angle;
        bool met;
    };
    // The object's angle is rounded before the comparison: 90.4 becomes 90 and matches 90, 90.6
    // becomes 91 and doesn't, and 89.4 becomes 89. Angles are read back from 0 up to 360, so a
    // turn of -90 reads as 270. A wanted value of -90 is therefore not met by that turn, while 270
    // is.
    const std::vector<Case> cases = {
        {90.0f, 90.4f, true},    {90.0f, 90.6f, false},   {90.0f, 89.6f, true},   {89.0f, 89.4f, true},
        {-90.0f, 270.0f, false}, {-90.0f, -90.0f, false}, {270.0f, -90.0f, true},
    };
    Ostra::SceneObject* turned = Ostra::SceneObject::Create("Turned");
    for (const Case& c : cases) {
        turned->transform().SetLocalEulerAngles({0.0f, 0.0f, c.angle});
        Kel::ActionCheckRotation check;
        check.GO = turned;
        check.MyAxis = Kel::ActionCheckRotation::Axis::z;
        check.rotDegree = c.rotDegree;
        EXPECT_EQ(check.CheckCondition(), c.met) << c.rotDegree << " against " << c.angle;
    }
    // The last case turned the object by -90, and the log shows the angle as it was read back,
    // 270.
    EXPECT_TRUE(log.Contains("Rotation: 270"));
    // The cases above have logged rotations, so without this clearing the final check for no
    // "Rotation:" line would fail.
    log.Clear();
    Kel::ActionCheckRotation badAxis;
    badAxis.GO = turned;
    // A value outside the enum stands for a damaged setting. The condition must answer false
    // before it logs a rotation.
    badAxis.MyAxis = static_cast<Kel::ActionCheckRotation::Axis>(7);
    EXPECT_FALSE(badAxis.CheckCondition());
    EXPECT_FALSE(log.Contains("Rotation:"));
}

TEST_F(GameActionRuns, HalfDegreesRoundToEven) {
    Ostra::SceneObject* turned = Ostra::SceneObject::Create("Turned");
    turned->transform().SetLocalEulerAngles({0.0f, 0.0f, 89.5f});
    const float angle = turned->transform().localEulerAngles().z;
    Kel::ActionCheckRotation check;
    check.GO = turned;
    check.MyAxis = Kel::ActionCheckRotation::Axis::z;
    // The tie is tested only if the angle comes back as exactly 89.5. A slight drift would turn it
    // into ordinary rounding, so the test stops here if the value has changed.
    ASSERT_EQ(angle, 89.5f);
    check.rotDegree = 90.0f;
    EXPECT_TRUE(check.CheckCondition());
    // With ties going to the even number, 89.5 and 90.5 both give 90, so the same wanted value is
    // met twice. Rounding halves upwards would give 91 here and fail.
    turned->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.5f});
    EXPECT_EQ(turned->transform().localEulerAngles().z, 90.5f);
    EXPECT_TRUE(check.CheckCondition());
}

TEST_F(GameActionRuns, PickingByTagAndX) {
    struct Case {
        Kel::ActionPickHighXTag::maxmin which;
        std::string picked;
    };
    // Two pairs share an x to settle ties. In creation order, the highest x goes to the later
    // object of its pair and the lowest to the earlier one, just as the two ends of a stable sort
    // by x: Left, LeftAgain, RightFirst, RightLater. The object at 10 has another tag and must not
    // win, although it lies furthest right.
    Tagged("Left", "Spot", -2.0f);
    Tagged("RightFirst", "Spot", 3.0f);
    Tagged("LeftAgain", "Spot", -2.0f);
    Tagged("RightLater", "Spot", 3.0f);
    Tagged("Untagged far right", "Other", 10.0f);
    for (const Case& c : std::vector<Case>{{Kel::ActionPickHighXTag::maxmin::higher, "RightLater"},
                                           {Kel::ActionPickHighXTag::maxmin::lower, "Left"}}) {
        Kel::ActionPickHighXTag pick;
        pick.varID = 1;
        pick.myTag = "Spot";
        pick.xValue = c.which;
        RunOnce(pick);
        EXPECT_EQ(LocalText(1), c.picked);
    }

    Kel::ActionPickHighXTag none;
    none.varID = 1;
    none.myTag = "Nobody";
    // The variable is given a known text first, to show that a tag without objects leaves it alone
    // instead of emptying it.
    Kel::LocalVariables::SetStringValue(1, "kept");
    RunOnce(none);
    EXPECT_EQ(LocalText(1), "kept");

    Kel::ActionPickHighXTag missingVariable;
    // The tag does have objects here, so the single warning can come only from the variable that
    // doesn't exist.
    missingVariable.varID = 9;
    missingVariable.myTag = "Spot";
    RunOnce(missingVariable);
    EXPECT_EQ(log.Count(Ostra::LogType::Warning, "no local variable 9"), 1);
}

TEST_F(GameActionRuns, PickingAtRandomNamesATaggedObject) {
    Tagged("A", "Spot", 0.0f);
    Tagged("B", "Spot", 1.0f);
    Kel::ActionPickRandomTag pick;
    pick.varID = 1;
    pick.myTag = "Spot";
    std::set<std::string> seen;
    // Both names have to turn up. If each draw is even, the chance that 40 draws miss one of the
    // two is 2 in 2 to the power of 40.
    for (int i = 0; i < 40; ++i) {
        RunOnce(pick);
        seen.insert(LocalText(1));
        // The same action object is run each time, so a size that stays at 2 shows that the list
        // is rebuilt. Appending would make it 4 on the second run.
        EXPECT_EQ(pick.spawnPoints.size(), 2u);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B"}));
}

TEST_F(GameActionRuns, RandomWaitsStayWithinTheirBounds) {
    struct Case {
        float min, max;
        float low, high;
    };
    // Bounds given the wrong way round, 5 and 2, still yield a wait from 2 to 5. Two negative
    // bounds yield exactly 0, since low and high are both 0 in that case.
    const std::vector<Case> cases = {
        {2.0f, 5.0f, 2.0f, 5.0f}, {5.0f, 2.0f, 2.0f, 5.0f}, {-3.0f, -1.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        for (int i = 0; i < 20; ++i) {
            // A new action is made for each draw, because isRunning carries over between calls and
            // would make the next Run end a wait instead of drawing one.
            Kel::ActionPauseRandom pause;
            pause.timeToPauseMin = c.min;
            pause.timeToPauseMax = c.max;
            const float wait = RunOnce(pause);
            EXPECT_GE(wait, c.low) << c.min << ".." << c.max;
            EXPECT_LE(wait, c.high) << c.min << ".." << c.max;
            // This fails only if a wait other than zero leaves isRunning unset. A wait of zero
            // passes with either state.
            EXPECT_EQ(pause.isRunning, wait != 0.0f || pause.isRunning);
            // The second Run finishes the action: it returns 0 and leaves isRunning cleared.
            EXPECT_EQ(pause.Run(), 0.0f);
            EXPECT_FALSE(pause.isRunning);
        }
    }

    std::vector<Kel::ActionParameter> parameters;
    parameters.emplace_back(0, "Min", Kel::ParameterType::Float);
    parameters.back().floatValue = 7.0f;
    parameters.emplace_back(1, "Max", Kel::ParameterType::Float);
    // Infinity must not reach the wait, so this parameter is refused with a warning. The maximum
    // then keeps the 8 set on the action, while the minimum takes the finite 7 from its own
    // parameter.
    parameters.back().floatValue = std::numeric_limits<float>::infinity();
    Kel::ActionPauseRandom fromParameters;
    fromParameters.parameterIDMin = 0;
    fromParameters.parameterIDMax = 1;
    fromParameters.timeToPauseMax = 8.0f;
    fromParameters.AssignValues(&parameters);
    EXPECT_EQ(fromParameters.timeToPauseMin, 7.0f);
    EXPECT_EQ(fromParameters.timeToPauseMax, 8.0f);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "parameter 1 is not a finite number"));
    // With one bound from a parameter and one kept, the draw must fall from 7 to 8.
    const float wait = fromParameters.Run();
    EXPECT_GE(wait, 7.0f);
    EXPECT_LE(wait, 8.0f);
}

TEST_F(GameActionRuns, TheMultipleTemplateDrawsAnOutput) {
    for (const int sockets : {1, 3, 0}) {
        Kel::ActionCheckMultipleTemplate pick;
        pick.numSockets = sockets;
        std::set<int> seen;
        for (int i = 0; i < 60; ++i)
            seen.insert(pick.GetNextOutputIndex());
        // Valid outputs count from 0, so three sockets give 0, 1 and 2. No sockets at all give -1,
        // never a usable index. With even draws, the chance that 60 of them miss one of three
        // outputs is below one in ten billion.
        const std::set<int> expected = sockets == 1   ? std::set<int>{0}
                                       : sockets == 3 ? std::set<int>{0, 1, 2}
                                                      : std::set<int>{-1};
        EXPECT_EQ(seen, expected) << sockets;
    }
}

TEST_F(GameActionRuns, TheTemplateWaitsOneCall) {
    Kel::ActionTemplate blank;
    // isRunning carries the state between the two calls, so both must go to the same object: the
    // first returns a value below zero and sets the flag, the second returns 0 and clears it.
    EXPECT_LT(blank.Run(), 0.0f);
    EXPECT_TRUE(blank.isRunning);
    EXPECT_EQ(blank.Run(), 0.0f);
    EXPECT_FALSE(blank.isRunning);
}

TEST_F(GameActionRuns, OnlyWebLinksOpen) {
    struct Case {
        std::string link;
        bool opens;
    };
    // The scheme decides, and its case doesn't matter, as the link in capitals shows.
    const std::vector<Case> cases = {{"https://example.org/a", true},
                                     {"HTTP://example.org", true},
                                     {"file:///etc/passwd", false},
                                     {"javascript:alert(1)", false},
                                     {"", false}};
    for (const Case& c : cases) {
        // The list of opened links grows across the cases, so each one is judged by the change in
        // size.
        const size_t before = Ostra::Application::openedUrls().size();
        Kel::LinkFollow entered;
        entered.urlToFollow = c.link;
        EXPECT_EQ(RunOnce(entered), 0.0f);
        EXPECT_EQ(Ostra::Application::openedUrls().size(), before + (c.opens ? 1 : 0)) << c.link;
    }
    // Three links are refused but only two warnings are logged, because the empty link is passed
    // over silently.
    EXPECT_EQ(log.Count(Ostra::LogType::Warning, "is not a web link"), 2);

    V::SetText(41, "https://from.variable");
    Kel::LinkFollow copied;
    copied.setVarMethodString = Kel::LinkFollow::SetLinkMethod::CopiedFromGlobalVariable;
    copied.variableID = 41;
    // The action's own link is filled in as well, to show that it is ignored once the link is
    // taken from the variable.
    copied.urlToFollow = "https://not.this";
    RunOnce(copied);
    EXPECT_EQ(Ostra::Application::openedUrls().back(), "https://from.variable");
}

TEST_F(GameActionRuns, MutingSoundLeavesTheMusic) {
    Kel::Options::SetMusicVolume(0.6f);
    Kel::SoundOnOff mute;
    mute.myChecked = Kel::SoundOnOff::MusicSound::Sound;
    mute.OnOff = Kel::SoundOnOff::MuteUnmute::Off;
    RunOnce(mute);
    // Sound covers effects and speech together, and music has a separate setting that must keep
    // its 0.6.
    EXPECT_EQ(Kel::Options::GetSFXVolume(), 0.0f);
    EXPECT_EQ(Kel::Options::GetSpeechVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Kel::Options::GetMusicVolume(), 0.6f);

    Kel::ActionCheckMusicvol sound;
    sound.myChecked = Kel::ActionCheckMusicvol::MusicSound::Sound;
    // The condition is met when the chosen volume is off: true for the muted sound, false for
    // music at 0.6, and false again for sound once it is back on.
    EXPECT_TRUE(sound.CheckCondition());
    Kel::ActionCheckMusicvol music;
    EXPECT_FALSE(music.CheckCondition());

    mute.OnOff = Kel::SoundOnOff::MuteUnmute::On;
    RunOnce(mute);
    EXPECT_FALSE(sound.CheckCondition());
}

TEST_F(GameActionRuns, ObjectsNamedByVariables) {
    Ostra::SceneObject* box = Ostra::SceneObject::Create("Box");
    auto* body = box->AddComponent<Ostra::Rigidbody2D>();
    Ostra::SceneObject* shelf = Ostra::SceneObject::Create("Shelf");
    shelf->transform().SetPosition({5.0f, 0.0f, 0.0f});
    box->transform().SetPosition({1.0f, 2.0f, 0.0f});
    // The actions get the object's name from this global variable when they run, so changing its
    // text later points the same action at another object.
    V::SetText(41, "Box");

    Kel::ActionActivateRigidbody rigidbody;
    rigidbody.varID = 41;
    rigidbody.changeType = Kel::ChangeType::Disable;
    RunOnce(rigidbody);
    EXPECT_FALSE(body->simulated());
    rigidbody.changeType = Kel::ChangeType::Enable;
    RunOnce(rigidbody);
    EXPECT_TRUE(body->simulated());

    Kel::ActionMakeChild child;
    child.varID = 41;
    child.parentGO = "Shelf";
    RunOnce(child);
    EXPECT_EQ(box->transform().parent(), &shelf->transform());
    // Taking a parent keeps the place in the world. The shelf stands at x 5 and the box stays at
    // 1, so its local x becomes -4.
    EXPECT_EQ(box->transform().position(), Ostra::Vector3(1.0f, 2.0f, 0.0f));
    child.changeType = Kel::ChangeType::Disable;
    RunOnce(child);
    EXPECT_EQ(box->transform().parent(), nullptr);

    // A parent below the child is refused; missing names warn and change nothing.
    box->transform().SetParent(&shelf->transform());
    // The roles are now swapped. The box already hangs under the shelf, so making it the shelf's
    // parent would close a loop in the hierarchy.
    V::SetText(41, "Shelf");
    child.changeType = Kel::ChangeType::Enable;
    child.parentGO = "Box";
    RunOnce(child);
    EXPECT_EQ(shelf->transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "'Box' cannot be the parent of 'Shelf'"));
    V::SetText(41, "Nothing");
    // Each of the two actions looks up the missing name once, which gives the two warnings counted
    // below.
    RunOnce(child);
    RunOnce(rigidbody);
    EXPECT_EQ(log.Count(Ostra::LogType::Warning, "No object is named 'Nothing'"), 2);
}

TEST_F(GameActionRuns, HotspotsByTagTurnOffAndOn) {
    Ostra::SceneObject* first = Tagged("First", "Clue", 0.0f);
    Ostra::SceneObject* second = Tagged("Second", "Clue", 1.0f);
    // This object carries the tag but has no hotspot, so the action has to pass over it without
    // trouble.
    Tagged("Plain", "Clue", 2.0f);
    auto* a = first->AddComponent<Kel::Hotspot>();
    auto* b = second->AddComponent<Kel::Hotspot>();
    Kel::ActionHotspotByTag byTag;
    byTag.myTag = "Clue";
    byTag.changeType = Kel::ChangeType::Disable;
    RunOnce(byTag);
    EXPECT_FALSE(a->IsOn());
    EXPECT_FALSE(b->IsOn());
    byTag.changeType = Kel::ChangeType::Enable;
    RunOnce(byTag);
    EXPECT_TRUE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
}

} // namespace
} // namespace KelTest
