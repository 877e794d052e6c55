#include "samples/SampleTranslations.h"
#include "core/References.h"
#include "platform/Resources.h"
#include "samples/SampleGame.h"
#include "samples/SampleSound.h"
#include "speech/SpeechLine.h"
#include "speech/SpeechManager.h"
#include "tests/support/kel/KelFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using SampleTranslations = KelTest::KelTest;

// A text is translated by its line's ID: two lines of one ID would show one's words for the other.
TEST_F(SampleTranslations, EachLineHasAnIDOfItsOwn) {
    Samples::RegisterSampleGame();
    const auto references = Ostra::Resources::Load<Kel::References>("References");
    ASSERT_TRUE(references && references->speechManager);
    std::set<int> ids;
    for (const Kel::SpeechLine& line : references->speechManager->lines)
        EXPECT_TRUE(ids.insert(line.lineID).second) << "'" << line.text << "' shares ID " << line.lineID;
}

TEST_F(SampleTranslations, TheVoicedLineKeepsItsIDAndGainsItsGerman) {
    Samples::RegisterSampleGame();
    const auto references = Ostra::Resources::Load<Kel::References>("References");
    ASSERT_TRUE(references && references->speechManager);
    const Kel::SpeechLine* voiced = references->speechManager->GetLine(Samples::detectiveLineID);
    ASSERT_NE(voiced, nullptr);
    EXPECT_EQ(voiced->text, "The hall should be just through here.");
    EXPECT_EQ(Samples::SampleLineID(voiced->text), Samples::detectiveLineID);
    EXPECT_EQ(voiced->GetTranslation(voiced->text, 7), "Die Halle müsste gleich hier durch sein.");
    EXPECT_EQ(Samples::SampleLineID("Not a text of the sample"), -1);
}

} // namespace
