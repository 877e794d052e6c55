/*
 * Registers the three test record classes during static initialisation and builds the filled
 * sample that the serialiser tests share. The sample mixes nulls, empties, extreme numbers and
 * children reached by several paths.
 */
#include "tests/platform/TestRecords.h"

#include <limits>
#include <memory>

namespace KelTest {

namespace {

// The chain stops at the first registration that returns false, so the later classes would then
// stay unregistered.
const bool registered = Ostra::RecordRegistry::Register<TestSample>() &&
                        Ostra::RecordRegistry::Register<TestChild>() &&
                        Ostra::RecordRegistry::Register<TestLeaf>();

} // namespace

TestSample MakeSample() {
    TestSample s;
    s.flag = true;
    s.count = -123456;
    // Needs all 64 bits: a detour through double would round the 7 away.
    s.big = std::numeric_limits<int64_t>::min() + 7;
    s.ratio = 0.1f;
    s.precise = -1.0 / 3.0;
    s.label = "Caf\xc3\xa9 | *COLON* : \xe2\x82\xac";
    s.empty = "";
    s.mood = Mood::Sleepy;
    s.leaf = TestLeaf(42, "leaf data");
    auto shared = std::make_shared<TestChild>();
    shared->id = 9;
    shared->name = "shared";
    shared->mood = Mood::Angry;
    // One object is reached through child, sameChild, the children list and other->next, so copies
    // made per reference would show.
    s.child = shared;
    s.sameChild = shared;
    auto other = std::make_shared<TestChild>();
    other->id = 10;
    other->next = shared;
    s.children = std::vector<Ostra::RecordPtr<TestChild>>{other, nullptr, shared, other,
                                                          std::make_shared<TestChild>()};
    s.leaves = std::vector<TestLeaf>{TestLeaf(1, "a"), TestLeaf(2, std::nullopt), TestLeaf(3, "")};
    s.numbers = std::vector<int32_t>{1, -2, 2147483647};
    s.names = std::vector<Ostra::NullableString>{"x", std::nullopt, "", "x"};
    s.switches = std::vector<bool>{};
    s.ids = std::vector<int32_t>{5, 6, 7};
    s.words = std::vector<Ostra::NullableString>{"one", std::nullopt, "shared"};
    s.weights = std::vector<float>{-0.0f,
                                   std::numeric_limits<float>::denorm_min(),
                                   std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN(),
                                   3.4028235e38f,
                                   16777217.0f};
    s.stamps = std::vector<int64_t>{};
    return s;
}

} // namespace KelTest
