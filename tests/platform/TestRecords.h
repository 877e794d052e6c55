/*
 * Defines three record types that describe themselves to a field visitor: a leaf held by value, a
 * child held by pointer that can form chains, and a sample combining both with scalars, lists and
 * arrays. Each type gives its class name through ClassName and hands its members to the visitor by
 * name in VisitFields. A new member therefore has to be added in both the struct and its
 * VisitFields, or the visitor will not see it.
 */
#pragma once

#include "platform/Serializable.h"
#include "tests/support/RecordDump.h"

#include <cstdint>
#include <string>
#include <string_view>

// Records with every kind of member, shared by the serialiser tests.
namespace KelTest {

// The values have a gap, so Sleepy is 7 but sits at index 2 of the table below; code that mixes up
// value and position fails. Keep both lists in step.
enum class Mood : int32_t { Calm = 0, Angry = 1, Sleepy = 7 };
inline constexpr Ostra::EnumMember moodMembers[] = {{0, "Calm"}, {1, "Angry"}, {7, "Sleepy"}};

// A value record (a .NET struct).
struct TestLeaf : Ostra::Record {
    static constexpr std::string_view recordClassName = "Kel.TestLeaf";
    int32_t objectID = 0;
    Ostra::NullableString data;

    TestLeaf() = default;
    TestLeaf(int32_t id, Ostra::NullableString text) : objectID(id), data(std::move(text)) {}
    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& v) override {
        v.Field("objectID", objectID);
        v.Field("data", data);
    }
};

// A class record.
struct TestChild : Ostra::Record {
    static constexpr std::string_view recordClassName = "Kel.TestChild";
    int32_t id = 0;
    Ostra::NullableString name;
    Mood mood = Mood::Calm;
    Ostra::RecordPtr<TestChild> next;

    TestChild() = default;
    // Declaring the copies and the destructor suppresses the implicit moves, so moving a TestChild
    // copies it.
    TestChild(const TestChild&) = default;
    TestChild& operator=(const TestChild&) = default;
    // A long chain is released link by link rather than by recursion.
    ~TestChild() override {
        // The link after next is moved out before next is released, so the released node has no
        // chain left to destroy. The loop stops at a node someone else also holds, because
        // emptying it would cut the chain that holder still uses.
        while (next && next.use_count() == 1)
            next = std::move(next->next);
    }

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& v) override {
        v.Field("id", id);
        v.Field("name", name);
        // An enum is passed with its type name and its table of members.
        v.Field("mood", "Kel.Mood", mood, moodMembers);
        v.Field("next", next);
    }
};

struct TestSample : Ostra::Record {
    static constexpr std::string_view recordClassName = "Kel.TestSample";
    bool flag = false;
    int32_t count = 0;
    int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    Ostra::NullableString label;
    Ostra::NullableString empty;
    Mood mood = Mood::Calm;
    TestLeaf leaf;
    Ostra::RecordPtr<TestChild> child;
    Ostra::RecordPtr<TestChild> sameChild;
    Ostra::NullableList<Ostra::RecordPtr<TestChild>> children;
    Ostra::NullableList<TestLeaf> leaves;
    Ostra::NullableList<int32_t> numbers;
    Ostra::NullableList<Ostra::NullableString> names;
    Ostra::NullableList<bool> switches;
    // MakeSample leaves this unset, which covers a list that is null and not just empty.
    Ostra::NullableList<double> nothing;
    Ostra::NullableList<int32_t> ids;
    Ostra::NullableList<Ostra::NullableString> words;
    Ostra::NullableList<float> weights;
    Ostra::NullableList<int64_t> stamps;

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& v) override {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("big", big);
        v.Field("ratio", ratio);
        v.Field("precise", precise);
        v.Field("label", label);
        v.Field("empty", empty);
        v.Field("mood", "Kel.Mood", mood, moodMembers);
        v.Field("leaf", leaf);
        v.Field("child", child);
        v.Field("sameChild", sameChild);
        v.Field("children", children);
        v.Field("leaves", leaves);
        v.Field("numbers", numbers);
        v.Field("names", names);
        v.Field("switches", switches);
        v.Field("nothing", nothing);
        // words has the same C++ type as names, so only the call to ArrayField tells an array from
        // a list.
        v.ArrayField("ids", ids);
        v.ArrayField("words", words);
        v.ArrayField("weights", weights);
        v.ArrayField("stamps", stamps);
    }
};

// A record filled with a value of every kind, including nulls, empties and shared children.
TestSample MakeSample();

} // namespace KelTest
