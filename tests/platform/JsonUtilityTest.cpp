#include "platform/JsonUtility.h"
#include "tests/platform/TestRecords.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using Ostra::JsonUtility;
using namespace KelTest;

TEST(JsonUtility, RoundTripsARecord) {
    TestSample sample = MakeSample();
    (*sample.weights)[3] = 1.5f; // NaN has no JSON number; checked separately below
    sample.names = std::vector<Ostra::NullableString>{"x", "", "y"};
    sample.children = std::vector<Ostra::RecordPtr<TestChild>>{(*sample.children)[0], (*sample.children)[2]};
    (*sample.children)[0]->name = "other";
    (*sample.words)[1] = "w";
    std::string json = JsonUtility::ToJson(sample);
    TestSample read;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(json, read));
    // The engine's JSON has no null text or list: a null text reads back as "", a null list as
    // empty. Shared records come back as copies.
    TestSample expected = sample;
    (*expected.leaves)[1].data = "";
    expected.nothing = std::vector<double>{};
    EXPECT_EQ(Dump(read), Dump(expected));
    EXPECT_NE(read.child, read.sameChild);
}

TEST(JsonUtility, WritesFieldsInOrderWithShortestFloats) {
    TestLeaf leaf(3, std::nullopt);
    EXPECT_EQ(JsonUtility::ToJson(leaf), R"({"objectID":3,"data":""})");
    TestChild child;
    child.mood = Mood::Sleepy;
    EXPECT_EQ(JsonUtility::ToJson(child), R"({"id":0,"name":"","mood":7,"next":null})");
    TestSample sample;
    sample.ratio = 0.1f;
    sample.weights = std::vector<float>{0.3f, -0.0f, std::numeric_limits<float>::quiet_NaN(),
                                        -std::numeric_limits<float>::infinity()};
    auto json = nlohmann::ordered_json::parse(JsonUtility::ToJson(sample));
    EXPECT_EQ(json["ratio"].dump(), "0.1");
    EXPECT_EQ(json["weights"].dump(), R"([0.3,-0.0,"NaN","-Infinity"])");
    EXPECT_EQ(json.begin().key(), "flag");
    EXPECT_NE(JsonUtility::ToJson(sample, true).find("\n    \"count\": 0"), std::string::npos);

    TestSample read;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(JsonUtility::ToJson(sample), read));
    EXPECT_TRUE(std::isnan((*read.weights)[2]));
    EXPECT_EQ((*read.weights)[3], -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::signbit((*read.weights)[1]));
}

TEST(JsonUtility, OverwritesOnlyTheKeysGiven) {
    TestSample record;
    record.count = 5;
    record.label = "keep";
    record.numbers = std::vector<int32_t>{1};
    LogCapture log;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(
        R"({"count":7,"unknown":{"a":1},"child":{"id":4},"leaves":[{"objectID":2}],"mood":1,"flag":"yes"})",
        record));
    EXPECT_EQ(record.count, 7);
    EXPECT_EQ(record.label, "keep");
    EXPECT_EQ(record.numbers, std::vector<int32_t>{1});
    ASSERT_NE(record.child, nullptr);
    EXPECT_EQ(record.child->id, 4);
    ASSERT_EQ(record.leaves->size(), 1u);
    EXPECT_EQ((*record.leaves)[0].objectID, 2);
    EXPECT_EQ(record.mood, Mood::Angry);
    EXPECT_FALSE(record.flag);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "'flag'"));
}

TEST(JsonUtility, RejectsMalformedJsonAndKeepsTheRecord) {
    const char* bad[] = {"", "{", "{\"count\":}", "[1,2]", "12", "{\"count\":1}}", "\xff"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        TestSample record;
        record.count = 9;
        LogCapture log;
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(text, record));
        EXPECT_EQ(record.count, 9);
        EXPECT_EQ(log.Count(Ostra::LogType::Error), 1);
    }
}

TEST(JsonUtility, TypeMismatchesAndOutOfRangeNumbersAreSkipped) {
    TestSample record;
    record.count = 1;
    record.numbers = std::vector<int32_t>{3};
    LogCapture log;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"count":4294967296,"numbers":[1,"2"],"leaf":5})", record));
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(record.numbers, std::vector<int32_t>{3});
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 3);
}

TEST(JsonUtility, RefusesARecordThatContainsItself) {
    TestChild child;
    auto loop = std::make_shared<TestChild>();
    loop->next = loop;
    child.next = loop;
    LogCapture log;
    EXPECT_EQ(JsonUtility::ToJson(child), "");
    EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "contains itself"));
    loop->next.reset();
}

} // namespace
