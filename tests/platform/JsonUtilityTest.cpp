/*
 * Checks how records turn into JSON text and back. Writing walks the fields a record reports
 * through VisitFields; reading fills an existing record in place, changing the fields whose keys
 * appear. Text that is malformed or nested too deeply is refused with an error and leaves the
 * record as it was, while a single value of the wrong type is skipped with a warning and the rest
 * is still read. The last tests cover curves and event listeners, whose targets are live scene
 * objects, and so use the engine fixture.
 */
#include "platform/JsonUtility.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/PersistentEvent.h"
#include "platform/SceneObject.h"
#include "tests/platform/TestRecords.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <string>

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
    // JSON has no number for NaN or infinity, so those are written as strings; negative zero stays
    // a number and keeps its sign.
    sample.weights = std::vector<float>{0.3f, -0.0f, std::numeric_limits<float>::quiet_NaN(),
                                        -std::numeric_limits<float>::infinity()};
    // The ordered type keeps keys as they were written; the plain json type would sort them and
    // hide the field order.
    auto json = nlohmann::ordered_json::parse(JsonUtility::ToJson(sample));
    // 0.1f is not exactly 0.1, so printing it as a double would show extra digits; the text is the
    // shortest that reads back as the same float.
    EXPECT_EQ(json["ratio"].dump(), "0.1");
    EXPECT_EQ(json["weights"].dump(), R"([0.3,-0.0,"NaN","-Infinity"])");
    EXPECT_EQ(json.begin().key(), "flag");
    EXPECT_NE(JsonUtility::ToJson(sample, true).find("\n    \"count\": 0"), std::string::npos);

    TestSample read;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(JsonUtility::ToJson(sample), read));
    // NaN is unequal to itself and -0.0 equals 0.0, so plain comparison could not check these two.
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
    // The keys missing from the text leave label and numbers alone, and the unknown key is passed
    // over. The string given for flag is not a boolean, so it costs a warning but the call still
    // succeeds.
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
    // One case sets count before its stray closing brace, and count must still be 9, so no field
    // may be written until the whole text has parsed. The array and the bare number are valid JSON
    // but no record.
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
    // 4294967296 is 2^32, which would wrap to 0 in 32 bits, so it is skipped. One bad element
    // rejects the whole list, leaving {3} and not {1}. With leaf that makes three warnings, one
    // per key.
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
    // Breaks the cycle of shared pointers, which would otherwise keep the record alive after the
    // test.
    loop->next.reset();
}

// A chain of records `links` deep below the top one.
std::shared_ptr<TestChild> Chain(int links) {
    auto top = std::make_shared<TestChild>();
    TestChild* last = top.get();
    // The top record keeps its own id and the record i links down gets id i, so a lost or swapped
    // level would show in the written text. With 0 links the top record stands alone.
    for (int i = 1; i <= links; ++i) {
        last->next = std::make_shared<TestChild>();
        last = last->next.get();
        last->id = i;
    }
    return top;
}

std::string NestedText(int levels, const std::string& open, const std::string& inner,
                       const std::string& close) {
    // For example, 2 levels of '[' and ']' around nothing give '[[]]'.
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

TEST(JsonUtility, ReadsAsDeepAsItWritesAndNoDeeper) {
    const int limit = JsonUtility::maxDepth;
    LogCapture log;
    // The deepest record that can be written reads back and is written again unchanged.
    const std::string deepest = JsonUtility::ToJson(*Chain(limit));
    ASSERT_NE(deepest, "") << log.Dump();
    TestChild read;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(deepest, read)) << log.Dump();
    EXPECT_EQ(JsonUtility::ToJson(read), deepest);
    EXPECT_EQ(log.Count(Ostra::LogType::Error), 0) << log.Dump();

    // One level more is refused both ways, so a load and a save cannot lose it.
    EXPECT_EQ(JsonUtility::ToJson(*Chain(limit + 1)), "");
    EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "nested more than 64 deep")) << log.Dump();
    struct Case {
        const char* name;
        std::string text;
    };
    // The outer object is depth 0 and the repeated ones are depths 1 to 64, so the innermost '{}'
    // is at 65, one too many. Objects count even under an unknown key or inside a list. Three of
    // the texts set id to 9 first, yet the record must keep 5, so the refusal has to come before a
    // field is set.
    const std::vector<Case> cases = {
        {"one record too deep", "{\"id\":9,\"next\":" + NestedText(limit, "{\"next\":", "{}", "}") + "}"},
        {"deep unknown key", "{\"id\":9,\"unknown\":" + NestedText(limit, "{\"a\":", "{}", "}") + "}"},
        {"records in lists", "{\"id\":9,\"next\":" + NestedText(limit, "{\"x\":[", "{}", "]}") + "}"},
        {"thousands of levels", NestedText(100000, "{\"next\":", "{}", "}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestChild record;
        record.id = 5;
        log.Clear();
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(c.text, record));
        EXPECT_EQ(record.id, 5);
        EXPECT_EQ(record.next, nullptr);
        EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "nests records more than 64 deep")) << log.Dump();
    }
    // Arrays alone add no record level.
    TestChild flat;
    EXPECT_TRUE(JsonUtility::FromJsonOverwrite("{\"unknown\":" + NestedText(200, "[", "", "]") + "}", flat));
}

// A record with a curve and an event, as a component's settings hold them.
struct Timed : Ostra::Record {
    static constexpr std::string_view recordClassName = "Test.Timed";
    std::string_view ClassName() const override { return recordClassName; }
    // The same visit serves writing and reading, so a field left out here is neither saved nor
    // loaded.
    void VisitFields(Ostra::FieldVisitor& visitor) override {
        Ostra::CurveField(visitor, "curve", curve);
        Ostra::EventField(visitor, "onDone", onDone);
    }
    Ostra::AnimationCurve curve;
    Ostra::PersistentEvent onDone;
};

class Bell : public Ostra::ScriptBehaviour {
public:
    // Returning true marks the message as handled; a name other than Ring is left to the base
    // class.
    bool OnMessage(std::string_view name, const std::any& arg) override {
        if (name != "Ring") return ScriptBehaviour::OnMessage(name, arg);
        ++rings;
        return true;
    }
    int rings = 0;
};

class JsonMembers : public EngineTest {};

TEST_F(JsonMembers, CurvesAndEventListenersRoundTrip) {
    Ostra::SceneObject& hall = *Ostra::SceneObject::Create("Hall");
    auto* bell = hall.AddComponent<Bell>();
    Timed timed;
    timed.curve = Ostra::AnimationCurve{Ostra::Keyframe(0.0f, 1.0f, 0.5f, 2.0f),
                                        Ostra::Keyframe(1.5f, -1.0f, 3.0f, 4.0f)};
    timed.curve.preWrapMode = Ostra::WrapMode::Loop;
    timed.curve.postWrapMode = Ostra::WrapMode::PingPong;
    timed.onDone.AddPersistentListener(bell, "Ring");
    const std::string json = JsonUtility::ToJson(timed);
    const auto parsed = nlohmann::ordered_json::parse(json);
    EXPECT_EQ(parsed["curve"]["keys"][1].dump(),
              R"({"time":1.5,"value":-1.0,"inTangent":3.0,"outTangent":4.0})");
    EXPECT_EQ(parsed["curve"]["preWrapMode"], 2);
    EXPECT_EQ(parsed["curve"]["postWrapMode"], 4);
    // The target is stored as an instance id, so it can be found again only while that object is
    // alive.
    EXPECT_EQ(parsed["onDone"]["persistentCalls"][0]["target"], bell->GetInstanceID());
    EXPECT_EQ(parsed["onDone"]["persistentCalls"][0]["methodName"], "Ring");

    Timed read;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(json, read));
    ASSERT_EQ(read.curve.length(), 2);
    EXPECT_EQ(read.curve[0].outTangent, 2.0f);
    EXPECT_EQ(read.curve[1].inTangent, 3.0f);
    EXPECT_EQ(read.curve.preWrapMode, Ostra::WrapMode::Loop);
    EXPECT_EQ(read.curve.postWrapMode, Ostra::WrapMode::PingPong);
    ASSERT_EQ(read.onDone.GetPersistentEventCount(), 1u);
    EXPECT_EQ(read.onDone.GetPersistentMethodName(0), "Ring");
    // Ringing the original bell shows that the id led back to the same component, not to a copy.
    read.onDone.Invoke();
    EXPECT_EQ(bell->rings, 1);

    // A listener whose target is gone is kept as none and passed over.
    Ostra::DestroyImmediate(&hall);
    Timed orphan;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(json, orphan));
    EXPECT_EQ(orphan.onDone.GetPersistentTarget(0), nullptr);
    orphan.onDone.Invoke();
}

TEST_F(JsonMembers, AListenerThatIsNoMethodOfItsTargetIsWarnedAbout) {
    auto* bell = Ostra::SceneObject::Create("Hall")->AddComponent<Bell>();
    Ostra::PersistentEvent event;
    // Bell itself answers only to Ring, so this listener rings nothing. It is kept when added,
    // warned about when invoked, and does not stop the run-time listener.
    event.AddPersistentListener(bell, "Chime");
    int heard = 0;
    event.runtimeListeners.Add([&heard] { ++heard; });
    event.Invoke();
    EXPECT_EQ(bell->rings, 0);
    EXPECT_EQ(heard, 1) << "the run-time listeners follow";
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "'Chime'"));
}

} // namespace
