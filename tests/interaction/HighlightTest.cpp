/*
 * Steps a highlight through fades, flashes and pulses and checks its intensity, state and material
 * colour. Two scales are in play: intensity runs from 0 to 1, while the curve and MinHighlight
 * hold a brightness factor in which 1 means off, so a factor is 1 plus the intensity. Each test
 * starts from a new object whose original colour is known.
 */
#include "tests/support/kel/KelFixture.h"

#include "interaction/Highlight.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::HighlightState;

// A highlight on an object with one material, driven frame by frame as the state handler would.
class HighlightTest : public KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        Ostra::SceneObject* object = Ostra::SceneObject::Create("Lamp");
        material = std::make_shared<Ostra::Material>();
        // An alpha other than 1 shows whether brightening leaves it alone.
        material->SetColor(Ostra::Color(0.4f, 0.2f, 0.1f, 0.5f));
        object->AddComponent<Ostra::MeshRenderer>()->SetMaterial(material);
        highlight = object->AddComponent<Kel::Highlight>();
    }

    // Runs the highlight for a number of 0.05 s steps and records the intensity after each.
    std::vector<float> Steps(int count) {
        std::vector<float> values;
        for (int i = 0; i < count; ++i) {
            RunFrames(1, 0.05f);
            // Called after the frame has set the time step, so each round moves the fade by 0.05
            // s.
            highlight->_Update();
            values.push_back(highlight->GetHighlightIntensity());
        }
        return values;
    }

    std::shared_ptr<Ostra::Material> material;
    Kel::Highlight* highlight = nullptr;
};

TEST_F(HighlightTest, RisesToFullAndBrightensTheMaterialKeepingItsAlpha) {
    highlight->HighlightOn();
    const std::vector<float> values = Steps(8);
    // Each step adds 1/6, as 0.05 s is a sixth of a 0.3 s fade. The third value is thus 0.5, the
    // sixth is 1, and the last two show that it stops there.
    EXPECT_NEAR(values[2], 0.5f, 1e-4f) << "half way after half the fade time";
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    EXPECT_EQ(highlight->GetState(), HighlightState::On);
    const Ostra::Color color = material->color();
    // Full intensity doubles the colour: 0.4 becomes 0.8 and 0.2 becomes 0.4.
    EXPECT_NEAR(color.r, 0.8f, 1e-5f);
    EXPECT_NEAR(color.g, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);

    highlight->HighlightOffInstant();
    // No step runs in between, so the call itself has to restore the colour.
    EXPECT_NEAR(material->color().r, 0.4f, 1e-5f);
    EXPECT_EQ(highlight->GetState(), HighlightState::None);
}

TEST_F(HighlightTest, SwitchingOnDuringAFallContinuesFromTheCurrentIntensity) {
    highlight->HighlightOn();
    Steps(7);
    highlight->HighlightOff();
    const float afterFall = Steps(2).back();
    highlight->HighlightOn();
    const float next = Steps(1).back();
    EXPECT_GT(next, afterFall) << "rising again";
    EXPECT_LT(next, 1.0f) << "not restarted from the top";
    // One rising step adds its usual 1/6 to whatever the fall left, so there is no jump when the
    // direction changes.
    EXPECT_NEAR(next - afterFall, 1.0f / 6.0f, 1e-4f);
}

TEST_F(HighlightTest, FlashesAndPulses) {
    struct Case {
        std::string name;
        float holdTime;
        bool pulse;
        HighlightState endState;
    };
    const std::vector<Case> cases = {
        {"a flash without hold rises, falls and ends", 0.0f, false, HighlightState::None},
        {"a flash with a hold ends too", 0.1f, false, HighlightState::None},
        {"a pulse never ends by itself", 0.0f, true, HighlightState::Pulse},
    };
    for (const Case& c : cases) {
        // Ends whatever the previous case left running, so that each one starts from idle.
        highlight->HighlightOffInstant();
        Steps(1);
        highlight->flashHoldTime = c.holdTime;
        if (c.pulse)
            highlight->Pulse();
        else
            highlight->Flash();
        // Forty steps are 2 s, well beyond the 0.3 s rise and the longest hold of 0.1 s, so a
        // flash has time to fall and end.
        const std::vector<float> values = Steps(40);
        EXPECT_FLOAT_EQ(*std::max_element(values.begin(), values.end()), 1.0f) << c.name;
        EXPECT_EQ(highlight->GetState(), c.endState) << c.name;
    }
}

TEST_F(HighlightTest, MinimumIntensityIsTheCurvesFirstValue) {
    highlight->SetMinHighlight(0.25f);
    // The setter takes an intensity and the getter returns the factor, so 0.25 reads back as 1.25.
    EXPECT_FLOAT_EQ(highlight->MinHighlight(), 1.25f);
    Steps(1);
    EXPECT_FLOAT_EQ(highlight->GetHighlightIntensity(), 0.25f) << "an idle highlight rests at the minimum";
    // A negative minimum is raised to 0, which reads back as a factor of 1.
    highlight->SetMinHighlight(-3.0f);
    EXPECT_FLOAT_EQ(highlight->MinHighlight(), 1.0f);
}

TEST_F(HighlightTest, AMinimumSetOnACurveWithoutKeysReadsBack) {
    // An empty curve has no first key to change, so setting a minimum has to create one, here with
    // the value 1.5.
    highlight->highlightCurve = Ostra::AnimationCurve();
    EXPECT_FLOAT_EQ(highlight->MinHighlight(), 1.0f) << "no keys: off is 1";
    highlight->SetMinHighlight(0.5f);
    EXPECT_FLOAT_EQ(highlight->MinHighlight(), 1.5f)
        << "the setting goes through the property, which adds the key";
    Steps(1);
    EXPECT_FLOAT_EQ(highlight->GetHighlightIntensity(), 0.5f);
}

} // namespace
} // namespace KelTest
