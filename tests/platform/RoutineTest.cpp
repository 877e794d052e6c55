/*
 * Checks when coroutine routines resume within a frame, how they nest, and what ends them. A
 * routine runs at once up to its first wait, inside StartRoutine, and is then resumed by the
 * frames that RunFrames advances. The tests write entries with the frame number into vectors, so
 * one list shows both the order and the timing. The fixture has already run frame 1, so a routine
 * started in a test body begins there and its first resume falls in frame 2.
 */
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace Ostra;
using ::testing::ElementsAre;

// Records its own Update and LateUpdate, so that routine entries in the same trace can be placed
// between them.
class Runner : public ScriptBehaviour {
public:
    std::vector<std::string> trace;
    void Update() override { trace.push_back("Update" + std::to_string(Time::frameCount())); }
    void LateUpdate() override { trace.push_back("Late" + std::to_string(Time::frameCount())); }
};

class Routines : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runner = SceneObject::Create("Runner")->AddComponent<Runner>();
        RunFrames(1, 0.1f); // frame 1: started
    }
    Runner* runner = nullptr;
};

// Wraps any kind of wait between two entries. The vector is held by reference and must outlive the
// routine; the wait function is a copy that lives in the coroutine itself.
Routine Mark(std::vector<std::string>& out, std::function<Routine()> wait) {
    out.push_back("before" + std::to_string(Time::frameCount()));
    co_await wait();
    out.push_back("after" + std::to_string(Time::frameCount()));
}

Routine WaitNext() {
    co_await NextFrame{};
}
Routine WaitZero() {
    co_await WaitForSeconds(0.0f);
}
Routine WaitScaled() {
    co_await WaitForSeconds(0.25f);
}
Routine WaitReal() {
    co_await WaitForSecondsRealtime(0.25f);
}
Routine WaitEnd() {
    co_await WaitForEndOfFrame{};
}
Routine WaitFixed() {
    co_await WaitForFixedUpdate{};
}
// The co_return makes this a coroutine even though it waits for nothing.
Routine NoWait() {
    co_return;
}

struct WaitCase {
    const char* name;
    std::function<Routine()> wait;
    float timeScale;
    int resumeFrame; // frame in which "after" is written; 0 when never within 6 frames
};

TEST_F(Routines, EachWaitKindResumesAtItsPoint) {
    // With frames of 0.1 s and a start in frame 1, a wait of 0.25 s has seen 0.1 in frame 2, 0.2
    // in frame 3 and 0.3 in frame 4, where it resumes.
    const std::vector<WaitCase> cases = {
        {"no wait runs through at once", NoWait, 1.0f, 1},
        {"next frame", WaitNext, 1.0f, 2},
        {"zero seconds still waits a frame", WaitZero, 1.0f, 2},
        {"scaled seconds", WaitScaled, 1.0f, 4},
        {"scaled seconds frozen at time scale 0", WaitScaled, 0.0f, 0},
        {"next frame ignores time scale 0", WaitNext, 0.0f, 2},
        {"real seconds ignore time scale 0", WaitReal, 0.0f, 4},
        {"end of frame", WaitEnd, 1.0f, 2},
        {"fixed update", WaitFixed, 1.0f, 2},
        {"fixed update never comes at time scale 0", WaitFixed, 0.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the frame count over, so that resumeFrame can be an absolute number in each case.
        Engine::Reset();
        auto* r = SceneObject::Create("R")->AddComponent<Runner>();
        RunFrames(1, 0.1f);
        // Set after the first frame, so the runner starts normally and the scale affects just the
        // wait.
        Time::SetTimeScale(c.timeScale);
        std::vector<std::string> out;
        r->StartRoutine(Mark(out, c.wait));
        // Frames 2 to 6, enough for the slowest case, which ends in frame 4.
        RunFrames(5, 0.1f);
        if (c.resumeFrame == 0)
            EXPECT_THAT(out, ElementsAre("before1"));
        else
            EXPECT_THAT(out, ElementsAre("before1", "after" + std::to_string(c.resumeFrame)));
    }
}

TEST_F(Routines, ResumeAfterUpdateAndBeforeLateUpdateInSuspensionOrder) {
    // A coroutine lambda reads its captures from the lambda object, so that object must outlive
    // the routines; a named local does. The name is a parameter and is copied into each routine.
    auto tag = [this](std::string name) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await NextFrame{};
            runner->trace.push_back(name + std::to_string(Time::frameCount()));
        }
    };
    // Removes what the set-up frame recorded.
    runner->trace.clear();
    runner->StartRoutine(tag("a"));
    runner->StartRoutine(tag("b"));
    RunFrames(2, 0.1f);
    EXPECT_THAT(runner->trace, ElementsAre("Update2", "a2", "b2", "Late2", "Update3", "a3", "b3", "Late3"));
}

// Stopping cannot interrupt code that is already running: the body goes on to its next co_await
// and is never resumed from there.
TEST_F(Routines, StopAllFromInsideRunsOnToTheNextWaitThenDrops) {
    std::vector<std::string> out;
    auto body = [&]() -> Routine {
        out.push_back("start");
        runner->StopAllRoutines();
        out.push_back("still running");
        co_await NextFrame{};
        out.push_back("never");
    };
    auto other = [&]() -> Routine {
        co_await NextFrame{};
        out.push_back("other never");
    };
    // Started first, so it is already suspended when the body stops everything.
    runner->StartRoutine(other());
    RoutineHandle h = runner->StartRoutine(body());
    // The body stopped itself while StartRoutine was still running it, so the returned handle is
    // finished from the beginning.
    EXPECT_FALSE(h.IsRunning());
    RunFrames(3, 0.1f);
    EXPECT_THAT(out, ElementsAre("start", "still running"));
}

TEST_F(Routines, StopOneLeavesTheOthers) {
    std::vector<std::string> out;
    auto loop = [&](std::string name) -> Routine {
        while (true) {
            co_await NextFrame{};
            out.push_back(name);
        }
    };
    RoutineHandle a = runner->StartRoutine(loop("a"));
    runner->StartRoutine(loop("b"));
    RunFrames(1, 0.1f);
    runner->StopRoutine(a);
    RunFrames(1, 0.1f);
    // Frame 2 gives "a" and "b", and frame 3, after the stop, gives "b" alone.
    EXPECT_THAT(out, ElementsAre("a", "b", "b"));
    EXPECT_FALSE(a.IsRunning());
}

// A finished inner routine resumes its waiter in the same frame, whether it was awaited directly
// or through a handle. That is why "inner done2" is followed by "outer2", and "inner done3" by
// "outer after handle3".
TEST_F(Routines, NestedRoutinesAndWaitingForAStartedOne) {
    std::vector<std::string> out;
    auto inner = [&]() -> Routine {
        out.push_back("inner" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        out.push_back("inner done" + std::to_string(Time::frameCount()));
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        out.push_back("outer" + std::to_string(Time::frameCount()));
        // Runs the second inner at once up to its wait, so "inner2" is written before the handle
        // is awaited.
        RoutineHandle other = runner->StartRoutine(inner());
        co_await other;
        out.push_back("outer after handle" + std::to_string(Time::frameCount()));
    };
    runner->StartRoutine(outer());
    RunFrames(3, 0.1f);
    EXPECT_THAT(
        out, ElementsAre("inner1", "inner done2", "outer2", "inner2", "inner done3", "outer after handle3"));
}

TEST_F(Routines, EndWithTheirOwnersDeactivationOrDestruction) {
    std::vector<std::string> out;
    auto loop = [&](std::string name) -> Routine {
        while (true) {
            co_await NextFrame{};
            out.push_back(name);
        }
    };
    auto* other = SceneObject::Create("Other")->AddComponent<Runner>();
    runner->StartRoutine(loop("deactivated"));
    other->StartRoutine(loop("destroyed"));
    runner->SetEnabled(false);
    RunFrames(1, 0.1f);
    EXPECT_THAT(out, ElementsAre("deactivated", "destroyed"))
        << "disabling the component alone keeps routines";
    runner->sceneObject().SetActive(false);
    // Destruction takes effect later in the next frame, so this loop resumes once more and writes
    // a second "destroyed". Deactivation, by contrast, ends its routine immediately.
    Destroy(&other->sceneObject());
    RunFrames(3, 0.1f);
    EXPECT_THAT(out, ElementsAre("deactivated", "destroyed", "destroyed"));

    runner->sceneObject().SetActive(true);
    // The component is still disabled here; for starting a routine it matters that the object is
    // active.
    EXPECT_TRUE(runner->StartRoutine(loop("again")).IsRunning());
    runner->sceneObject().SetActive(false);
    EXPECT_FALSE(runner->StartRoutine(loop("refused")).IsRunning());
    EXPECT_TRUE(log.Contains(LogType::Error, "is inactive"));
}

TEST_F(Routines, TimeReadsZeroInTheFirstFrameAndTheFixedStepInsideFixedUpdate) {
    struct Probe : ScriptBehaviour {
        std::vector<float> updateTimes, fixedDeltas;
        void Update() override { updateTimes.push_back(Time::time()); }
        void FixedUpdate() override { fixedDeltas.push_back(Time::deltaTime()); }
    };
    // Discards the frame run by the fixture, so that the probe's first update falls in frame 1 at
    // time 0.
    Engine::Reset();
    auto* p = SceneObject::Create("P")->AddComponent<Probe>();
    // A frame of 0.05 s is not a whole number of 0.02 s steps. The first leaves 0.01 over, which
    // makes 0.06 and so three steps in the second.
    RunFrames(3, 0.05f);
    EXPECT_THAT(p->updateTimes, ElementsAre(0.0f, 0.05f, 0.1f));
    EXPECT_EQ(Time::frameCount(), 3);
    // Outside FixedUpdate the delta is the frame's own; inside it, deltaTime reads the fixed step.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
    ASSERT_FALSE(p->fixedDeltas.empty());
    for (float d : p->fixedDeltas)
        EXPECT_FLOAT_EQ(d, Time::fixedDeltaTime());
    // Steps of 0.02 s: 2, 3 and 2 in the three frames; the first frame's run before Start.
    EXPECT_EQ(p->fixedDeltas.size(), 5u);
}

} // namespace
