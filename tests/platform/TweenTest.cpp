/*
 * Checks the easing curves and the tweens built on them. The curves are compared with a table of
 * sample values; the tweens are started on a box or on no object, advanced by running frames of a
 * fixed length, and judged by the object's transform or by the values their callbacks collect. The
 * expected numbers depend on the sum of the frame times run so far, so adding or removing a frame
 * shifts what follows it in that test.
 */
#include "platform/Tween.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tests/platform/MathPrinters.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Ostra;

TEST(Easing, StandardCurvesAtSamplePoints) {
    struct Case {
        Ease ease;
        float quarter, half, threeQuarters;
    };
    // Hand-computed from the formulas documented in Easing.h.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
        {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
        {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
        {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
        {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
        {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
        {Ease::InQuart, 0.00390625f, 0.0625f, 0.3164062f},
        {Ease::OutQuart, 0.6835938f, 0.9375f, 0.9960938f},
        {Ease::InOutQuart, 0.03125f, 0.5f, 0.96875f},
        {Ease::InQuint, 0.0009765625f, 0.03125f, 0.2373047f},
        {Ease::OutQuint, 0.7626953f, 0.96875f, 0.9990234f},
        {Ease::InOutQuint, 0.015625f, 0.5f, 0.984375f},
        {Ease::InSine, 0.07612047f, 0.2928932f, 0.6173166f},
        {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
        {Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
        {Ease::InExpo, 0.005524272f, 0.03125f, 0.1767767f},
        {Ease::OutExpo, 0.8232233f, 0.96875f, 0.9944757f},
        {Ease::InOutExpo, 0.015625f, 0.5f, 0.984375f},
        {Ease::InCirc, 0.03175416f, 0.1339746f, 0.3385622f},
        {Ease::OutCirc, 0.6614378f, 0.8660254f, 0.9682458f},
        {Ease::InOutCirc, 0.0669873f, 0.5f, 0.9330127f},
        {Ease::InBounce, 0.02734375f, 0.234375f, 0.5273438f},
        {Ease::OutBounce, 0.4726562f, 0.765625f, 0.9726562f},
        {Ease::InOutBounce, 0.1171875f, 0.5f, 0.8828125f},
        {Ease::InBack, -0.06413656f, -0.0876975f, 0.1825903f},
        {Ease::OutBack, 0.8174097f, 1.087697f, 1.064137f},
        {Ease::InOutBack, -0.09968184f, 0.5f, 1.099682f},
        {Ease::InElastic, -0.005524272f, -0.015625f, 0.08838835f},
        {Ease::OutElastic, 0.9116117f, 1.015625f, 1.005524f},
        {Ease::InOutElastic, 0.01196944f, 0.5f, 0.9880306f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly and the inner samples with a tolerance: a tween has to
        // land on its target, while powers, sines and roots round. In between, a curve may leave
        // the range 0 to 1, as OutBack does with 1.087697 at 0.5.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.quarter, 2e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 2e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.75f), c.threeQuarters, 2e-6f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
    }
}

class Tweens : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        box = SceneObject::Create("Box");
        box->transform().SetPosition({1, 2, 3});
    }
    SceneObject* box = nullptr;
};

TEST_F(Tweens, MoveWithDelayEaseAndCompletion) {
    int completed = 0;
    // The tween belongs to the box, so IsTweening can be asked by object, and the setters are
    // chained on the returned handle.
    Tween::Move(box, {5, 2, 3}, 1.0f)->SetDelay(0.5f).SetEase(Ease::InQuad).SetOnComplete([&] {
        ++completed;
    });
    RunFrames(1, 0.25f); // still in the delay
    EXPECT_EQ(box->transform().position(), Vector3(1, 2, 3));
    EXPECT_TRUE(Tween::IsTweening(box));
    box->transform().SetPosition({3, 2, 3}); // the start is taken when the delay ends
    // Now 1.0 s have passed, 0.5 of them after the delay, so the move is halfway: 3 + (5 - 3) *
    // 0.25 = 3.5.
    RunFrames(3, 0.25f);
    EXPECT_EQ(box->transform().position(), Vector3(3.5f, 2, 3)); // InQuad(0.5) = 0.25
    RunFrames(2, 0.25f);
    EXPECT_EQ(box->transform().position(), Vector3(5, 2, 3));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsTweening(box));
    // Frames after the end must not report the completion again.
    RunFrames(2, 0.25f);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, SingleAxisAndLocalKinds) {
    SceneObject* child = SceneObject::Create("Child");
    // Joined without keeping the world pose, so the child's local position starts at zero although
    // the box is at (1, 2, 3).
    child->transform().SetParent(&box->transform(), false);
    // Several tweens run on one object at once and each writes its own part: the box keeps y and
    // z, and the child's move, scale and turn do not disturb one another.
    Tween::MoveX(box, 9.0f, 1.0f);
    Tween::MoveLocalY(child, 4.0f, 1.0f);
    Tween::ScaleZ(child, 3.0f, 1.0f);
    Tween::Rotate(child, {0, 90, 0}, 1.0f);
    RunFrames(2, 0.5f);
    EXPECT_EQ(box->transform().position(), Vector3(9, 2, 3));
    EXPECT_EQ(child->transform().localPosition(), Vector3(0, 4, 0));
    EXPECT_EQ(child->transform().localScale(), Vector3(1, 1, 3));
    // The angle is read back from a rotation, which costs some precision, hence the tolerance.
    EXPECT_NEAR(child->transform().localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(Tweens, RealTimeRunsAtTimeScaleZero) {
    std::vector<float> values;
    // A value tween needs no target object; it just feeds its callback.
    Tween::Value(nullptr, 0.0f, 1.0f, 1.0f)->SetOnUpdate([&](float v) { values.push_back(v); });
    auto real = Tween::Value(nullptr, 10.0f, 20.0f, 1.0f);
    real->SetUseRealTime(true);
    Color last;
    Tween::Value(box, Color::black(), Color::white(), 1.0f)
        ->SetUseRealTime(true)
        .SetOnUpdateColor([&](Color c) { last = c; });
    Time::SetTimeScale(0.0f);
    RunFrames(2, 0.25f);
    // The tween on game time is still updated in both frames, but with its start value as no time
    // passes for it.
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.0f}));
    // Half a second of real time is half the way from black to white; alpha is 1 at both ends.
    EXPECT_EQ(last, Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(Tween::IsTweening(real->id()));
    RunFrames(2, 0.25f);
    EXPECT_FALSE(Tween::IsTweening(real->id()));
    EXPECT_EQ(last, Color::white());
    // The two real-time tweens are over after one second, which leaves the one held by the stopped
    // game time.
    EXPECT_EQ(Tween::activeCount(), 1);
}

TEST_F(Tweens, CancelAndDestroyedTargetsStopSilently) {
    int calls = 0;
    auto byId = Tween::Scale(box, {2, 2, 2}, 1.0f);
    byId->SetOnComplete([&] { ++calls; });
    SceneObject* other = SceneObject::Create("Other");
    Tween::MoveY(other, 5.0f, 1.0f)->SetOnComplete([&] { ++calls; });
    Tween::Value(other, Vector2(0, 0), Vector2(1, 1), 1.0f)->SetOnUpdateVector2([&](Vector2) { ++calls; });
    RunFrames(1, 0.25f);
    // The one call is the vector tween's update in this frame; neither completion is due yet.
    EXPECT_EQ(calls, 1);
    Tween::Cancel(byId->id());
    DestroyImmediate(other);
    // Another 1.25 s would have finished all three tweens, so an unchanged count shows that
    // neither cancelling nor destroying the target reports a completion.
    RunFrames(5, 0.25f);
    EXPECT_EQ(calls, 1);
    // Cancelling leaves the box where the one frame had brought it, a quarter of the way from 1 to
    // 2, and does not jump to either end.
    EXPECT_EQ(box->transform().localScale(), Vector3(1.25f, 1.25f, 1.25f));
    EXPECT_EQ(Tween::activeCount(), 0);

    Tween::Move(box, {0, 0, 0}, 1.0f);
    Tween::Cancel(box);
    EXPECT_FALSE(Tween::IsTweening(box));

    Tween::Move(nullptr, {0, 0, 0}, 1.0f)->SetEase(Ease::OutBack); // refused, still chainable
    EXPECT_TRUE(log.Contains(LogType::Error, "no scene object"));
}

TEST_F(Tweens, PingPongLoops) {
    std::vector<float> values;
    // The two loops are one way there and one way back, two seconds in all. Frames of 0.5 s give
    // 2, 4, 2, 0, and the fifth frame adds nothing because the tween has ended.
    Tween::Value(nullptr, 0.0f, 4.0f, 1.0f)->SetLoops(2, LoopType::PingPong).SetOnUpdate([&](float v) {
        values.push_back(v);
    });
    RunFrames(5, 0.5f);
    EXPECT_EQ(values, (std::vector<float>{2.0f, 4.0f, 2.0f, 0.0f}));
}

} // namespace
