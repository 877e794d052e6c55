/*
 * Plays quick-time events under scripted input and checks how they end, what progress they show on
 * the way and which notifications they raise. The fixture points the input delegates at one shared
 * Input, so a script writes a frame's buttons and axes, a frame of 0.02 seconds runs, and the
 * event reads what was written. Begin, win and lose notifications gather in one list of strings,
 * in the order they arrive. Besides the table of event kinds, tests cover the remaining time,
 * refused arguments, touch input, lost presses and skipping.
 */
#include "tests/characters/CharactersFixture.h"

#include "characters/PlayerQTE.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"
#include "platform/Time.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::QTEState;

// Quick-time events driven by scripted input: each frame a script says which buttons went down,
// which are held and where the axes stand.
class QTE : public CharactersTest {
protected:
    // A button missing from a set is up and an axis missing from the map rests at 0. The two sets
    // are independent: a script that fills only held never reports the moment of pressing.
    struct Input {
        std::set<std::string> down, held;
        std::map<std::string, float> axes;
    };
    using Script = std::function<void(int frame, Input&)>;

    void SetUp() override {
        CharactersTest::SetUp();
        Start2D();
        qte = Kel::KickStarter::playerQTE();
        Kel::PlayerInput* input = Kel::KickStarter::playerInput();
        // The delegates capture the fixture and look at now on each call, so replacing now between
        // frames is enough to change the input.
        input->InputGetButtonDownDelegate = [this](const std::string& name) {
            return now.down.contains(name);
        };
        input->InputGetButtonDelegate = [this](const std::string& name) { return now.held.contains(name); };
        input->InputGetAxisDelegate = [this](const std::string& name) {
            const auto found = now.axes.find(name);
            return found != now.axes.end() ? found->second : 0.0f;
        };
        Kel::EventManager::OnQTEBegin.Add(
            [this](Kel::QTEType, const std::string& name, float) { events.push_back("begin " + name); });
        Kel::EventManager::OnQTEWin.Add([this](Kel::QTEType) { events.push_back("win"); });
        Kel::EventManager::OnQTELose.Add([this](Kel::QTEType) { events.push_back("lose"); });
    }

    // Runs frames of 0.02 seconds until the event ends or the frames run out; gives the
    // progress seen at the frame asked for.
    float Play(const Script& script, int frames, int progressAt) {
        // Stays -1 when the event ends before the frame asked for, which no expected progress
        // matches.
        float seen = -1.0f;
        for (int frame = 0; frame < frames && qte->QTEIsActive(); ++frame) {
            // Starting from an empty Input releases whatever the script does not name again, so a
            // press lasts one frame unless repeated.
            now = Input{};
            script(frame, now);
            RunFrames(1, 0.02f);
            if (frame == progressAt) seen = qte->GetProgress();
        }
        // Leaves nothing pressed for frames a test runs after this call.
        now = Input{};
        return seen;
    }

    Kel::PlayerQTE* qte = nullptr;
    Input now;
    std::vector<std::string> events;
};

TEST_F(QTE, EachKindIsWonOrLostByItsInputWithItsProgress) {
    // progressAt counts frames from 0 and is sampled after that frame has run, so 5 means six
    // frames have passed.
    struct Case {
        std::string name;
        std::function<void(Kel::PlayerQTE&)> start;
        Script script;
        int progressAt;
        float progress;
        QTEState result;
    };
    // The returned script copies the name and the frames, because it is stored in the table and
    // runs after this call has returned.
    const auto press = [](const std::string& name, std::set<int> frames) {
        return [name, frames](int frame, Input& input) {
            if (frames.contains(frame)) input.down.insert(name);
        };
    };
    // The range is half open: held from frame from up to, but not including, frame to.
    const auto hold = [](const std::string& name, int from, int to) {
        return [name, from, to](int frame, Input& input) {
            if (frame >= from && frame < to) input.held.insert(name);
        };
    };
    // The stick turned clockwise, a twentieth of a turn each frame.
    const auto turn = [](float perFrame) {
        // Frame 0 points straight up (horizontal 0, vertical 1) and a positive step leads to the
        // right, which is clockwise; a negative step reverses it.
        return [perFrame](int frame, Input& input) {
            const float a = static_cast<float>(frame) * perFrame * 2.0f * 3.14159265f;
            input.axes["Horizontal"] = std::sin(a);
            input.axes["Vertical"] = std::cos(a);
        };
    };
    // The expected progress follows from the frame length. A hold of 0.2 seconds shows 0.5 after
    // frame 5, five frames or 0.1 seconds counted, as the first frame adds nothing. A mash with
    // presses at 0, 2 and 4 shows 2 of 5, or 0.4, after frame 5. A stick at frame 10 has made ten
    // steps of 0.05, half a turn.
    const std::vector<Case> cases = {
        {"a key pressed in time", [](auto& q) { q.StartSinglePressQTE("Mash", 1.0f); }, press("Mash", {5}), 2,
         0.0f, QTEState::Win},
        {"a key never pressed runs out", [](auto& q) { q.StartSinglePressQTE("Mash", 0.5f); },
         press("Mash", {}), 2, 0.0f, QTEState::Lose},
        {"a key held long enough", [](auto& q) { q.StartHoldKeyQTE("Hold", 1.0f, 0.2f); },
         hold("Hold", 0, 50), 5, 0.5f, QTEState::Win},
        {"a hold let go starts over and runs out", [](auto& q) { q.StartHoldKeyQTE("Hold", 0.4f, 0.2f); },
         [](int frame, Input& input) {
             // Held for six frames of every eight, at most 0.12 seconds in a row, so 0.2 is never
             // reached. If the time added up across the gaps, the 0.4 seconds would hold enough
             // for a win.
             if (frame % 8 < 6) input.held.insert("Hold");
         },
         4, 0.4f, QTEState::Lose},
        // A press counts only after a frame without one: the first here does not.
        {"a button mashed five times", [](auto& q) { q.StartButtonMashQTE("Mash", 2.0f, 5, false, 0.0f); },
         press("Mash", {0, 2, 4, 6, 8, 10}), 5, 0.4f, QTEState::Win},
        {"a button held down counts once",
         [](auto& q) { q.StartButtonMashQTE("Mash", 0.5f, 5, false, 0.0f); },
         press("Mash", {1, 2, 3, 4, 5, 6, 7, 8}), 4, 0.2f, QTEState::Lose},
        {"an axis pushed past its threshold",
         [](auto& q) { q.StartSingleAxisQTE("Horizontal", 1.0f, 0.5f, nullptr, true); },
         [](int frame, Input& input) { input.axes["Horizontal"] = frame < 3 ? 0.3f : 0.7f; }, 1, 0.0f,
         QTEState::Win},
        {"an axis pushed the wrong way",
         [](auto& q) { q.StartSingleAxisQTE("Horizontal", 1.0f, -0.5f, nullptr, true); },
         [](int, Input& input) { input.axes["Horizontal"] = 0.6f; }, 0, 0.0f, QTEState::Lose},
        {"a stick turned once round clockwise",
         [](auto& q) { q.StartThumbstickRotationQTE("Horizontal", "Vertical", 2.0f, 1.0f, true); },
         turn(0.05f), 10, 0.5f, QTEState::Win},
        {"a stick turned the wrong way",
         [](auto& q) {
             q.StartThumbstickRotationQTE("Horizontal", "Vertical", 2.0f, 1.0f, true, nullptr, true);
         },
         turn(-0.05f), 1, 0.0f, QTEState::Lose},
    };
    // 200 frames are 4 seconds, twice the longest event here, so each case has time to run out.
    for (const Case& c : cases) {
        events.clear();
        c.start(*qte);
        ASSERT_TRUE(qte->QTEIsActive()) << c.name;
        EXPECT_EQ(qte->GetState(), QTEState::None) << c.name;
        const float seen = Play(c.script, 200, c.progressAt);
        // The tolerance is smaller than one step of any kind (0.1 for the hold, 0.2 for a mash,
        // 0.05 for the stick), so counting one step too many or too few fails.
        EXPECT_NEAR(seen, c.progress, 0.011f) << c.name;
        EXPECT_FALSE(qte->QTEIsActive()) << c.name;
        EXPECT_EQ(qte->GetState(), c.result) << c.name;
        EXPECT_EQ(qte->GetProgress(), c.result == QTEState::Win ? 1.0f : 0.0f) << c.name;
        // The list was cleared before the start, so it must hold the begin notification and a
        // single result. The assertion also guards the index below.
        ASSERT_EQ(events.size(), 2u) << c.name;
        EXPECT_EQ(events[1], c.result == QTEState::Win ? "win" : "lose") << c.name;
    }
}

TEST_F(QTE, TheRemainingTimeRunsFromOneToZeroAndIsOneOutsideAnEvent) {
    EXPECT_EQ(qte->GetRemainingTimeFactor(), 1.0f) << "before any event";
    qte->StartSinglePressQTE("Mash", 1.0f);
    EXPECT_EQ(qte->GetRemainingTimeFactor(), 1.0f) << "at its start";
    // 25 frames are 0.5 of the 1 second; the next 24 bring it to 0.98, leaving 0.02.
    RunFrames(25, 0.02f);
    EXPECT_NEAR(qte->GetRemainingTimeFactor(), 0.5f, 1e-3f);
    RunFrames(24, 0.02f);
    EXPECT_NEAR(qte->GetRemainingTimeFactor(), 0.02f, 1e-3f);
    // Two frames reach 1.02 seconds, clear of any rounding at exactly 1.
    RunFrames(2, 0.02f);
    EXPECT_EQ(qte->GetState(), QTEState::Lose);
    EXPECT_EQ(qte->GetRemainingTimeFactor(), 1.0f) << "after it";
}

TEST_F(QTE, BadArgumentsStartNothingAndAMashOfNoPressesIsRefusedWithAWarning) {
    // One bad argument each: no duration, no axis name, and a second axis without a name.
    qte->StartSinglePressQTE("Mash", 0.0f);
    qte->StartSingleAxisQTE("", 1.0f, 0.5f);
    qte->StartThumbstickRotationQTE("Horizontal", "", 1.0f, 1.0f, true);
    EXPECT_FALSE(qte->QTEIsActive());
    EXPECT_EQ(qte->GetState(), QTEState::None);
    EXPECT_TRUE(events.empty());
    qte->StartButtonMashQTE("Mash", 1.0f, 0, false, 0.0f);
    EXPECT_FALSE(qte->QTEIsActive()) << "its progress would divide by no presses";
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot start a ButtonMash quick-time event with 0 target presses"));
    EXPECT_EQ(qte->GetProgress(), 0.0f);
}

TEST_F(QTE, OnATouchScreenAnEmptyNameWaitsForTapsAndAMashNeedsTwoFingers) {
    settings->inputMethod = Kel::InputMethod::TouchScreen;
    int touches = 0;
    // Captured by reference, so the loops below change the touch count just by assigning to it.
    Kel::KickStarter::playerInput()->InputTouchCountDelegate = [&touches] { return touches; };
    qte->StartSingleAxisQTE("", 1.0f, 0.5f);
    EXPECT_FALSE(qte->QTEIsActive()) << "an axis has no tap";
    qte->StartButtonMashQTE("", 1.0f, 2, false, 0.0f);
    ASSERT_TRUE(qte->QTEIsActive());
    EXPECT_EQ(qte->inputName, "TOUCHSCREENTAP");
    // The count goes 0, 1, 0, 1, so there is a fresh touch every other frame and only the number
    // of fingers can be why nothing counts.
    for (int frame = 0; frame < 6; ++frame) {
        touches = frame % 2;
        RunFrames(1, 0.02f);
    }
    EXPECT_EQ(qte->numPresses, 0) << "one finger tapping counts nothing";
    // Two fingers are down only at frames 0 and 2, so reaching the target of 2 needs both to
    // count.
    for (int frame = 0; frame < 4 && qte->QTEIsActive(); ++frame) {
        touches = frame % 2 == 0 ? 2 : 0;
        RunFrames(1, 0.02f);
    }
    EXPECT_EQ(qte->GetState(), QTEState::Win);
}

TEST_F(QTE, IdlenessTakesBackOnePressPerCooldownAndNeverBelowNothing) {
    // The event lasts 5 seconds while the test runs 58 frames, 1.16 seconds, so it stays active
    // throughout and Play never stops early.
    qte->StartButtonMashQTE("Mash", 5.0f, 10, true, 0.11f);
    Play(
        [](int frame, Input& input) {
            if (frame == 1 || frame == 3 || frame == 5) input.down.insert("Mash");
        },
        7, -1);
    // The presses are 0.04 seconds apart, less than the cooldown of 0.11, so none is lost between
    // them.
    EXPECT_EQ(qte->numPresses, 3);
    Play([](int, Input&) {}, 11, -1);
    EXPECT_EQ(qte->numPresses, 1) << "0.24 seconds idle after the last press: two cooldowns";
    // 0.8 seconds more would cover seven cooldowns with a single press left to take.
    Play([](int, Input&) {}, 40, -1);
    EXPECT_EQ(qte->numPresses, 0);
}

TEST_F(QTE, ASkippedEventIsWonQuietly) {
    qte->StartHoldKeyQTE("Hold", 1.0f, 2.0f);
    EXPECT_EQ(qte->holdDuration, 1.0f) << "a hold longer than the event is cut to it";
    // Starting has already recorded a begin; dropping it leaves the list to show only what
    // skipping raises.
    events.clear();
    qte->SkipQTE();
    EXPECT_EQ(qte->GetState(), QTEState::Win);
    EXPECT_FALSE(qte->QTEIsActive());
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace KelTest
