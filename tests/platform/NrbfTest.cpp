/*
 * Checks the binary formatter by round trips, by exact byte comparison and by feeding it graphs
 * assembled by hand. The hand-made graphs come from a small chaining byte builder and cover record
 * forms that the writer does not produce, broken input and very deep nesting; a log capture around
 * a read shows whether errors were reported. The library name and version are settings shared by
 * the whole process, so a test that changes one must restore it before the next test runs. Record
 * types defined here are registered during static initialisation, before any test body reads them.
 */
#include "platform/Nrbf.h"
#include "platform/Base64.h"
#include "tests/platform/TestRecords.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>

namespace {

using Ostra::BinaryFormatter;
using namespace KelTest;

// The full assembly name under "Kel" at version 0.0.0.0. It has to match the writer's text
// exactly, since one test compares whole graphs byte for byte.
constexpr std::string_view kelLibrary = "Kel, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Writes under another assembly name for the life of the scope.
class LibraryNamed {
public:
    // The current name is copied into `saved` before the body changes the setting, and the
    // destructor puts it back even when a failed ASSERT leaves the test early.
    explicit LibraryNamed(std::string_view name) : saved(BinaryFormatter::libraryName()) {
        BinaryFormatter::SetLibraryName(name);
    }
    ~LibraryNamed() { BinaryFormatter::SetLibraryName(saved); }

private:
    std::string saved;
};

// Builds graphs byte by byte, for the forms this writer does not produce and for broken data.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& U8(uint8_t v) {
        data.push_back(v);
        return *this;
    }
    // Writes the low byte first: 300 becomes 2C 01 00 00 and -5 becomes FB FF FF FF. The cast to
    // unsigned makes the shifts plain bit moves for negative values.
    Bytes& I32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The length goes first, seven bits per byte with the low bits leading, and the high bit set
    // while more follow. A length of 300 gives AC 02: 300 & 0x7F is 2C, plus 0x80, then 300 >> 7
    // is 2. Lengths below 128 take one byte.
    Bytes& Str(std::string_view s) {
        size_t n = s.size();
        while (n >= 0x80) {
            data.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        data.push_back(static_cast<uint8_t>(n));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // Seventeen bytes: record type 0, the root object's id, a header id of -1, then format version
    // 1.0. Passing another root makes the graph point at an object of that id.
    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    // The default id 2 is the one that the class records in these graphs end with, so a class
    // record needs this record earlier in the stream.
    Bytes& Library(int32_t id = 2) { return U8(12).I32(id).Str(kelLibrary); }
    // A Kel.TestLeaf (objectID: int, data: string) header with types.
    Bytes& LeafClass(int32_t id) {
        // Type codes come for both members first (0 primitive, 1 string), then the extra detail
        // that only the primitive needs (8, Int32), then library id 2. The caller must append the
        // two values next: a raw int without a tag, and a string, reference or null record.
        return U8(5).I32(id).Str("Kel.TestLeaf").I32(2).Str("objectID").Str("data").U8(0).U8(1).U8(8).I32(2);
    }
    Bytes& End() { return U8(11); }
};

bool Contains(const std::vector<uint8_t>& bytes, std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// The offset just past the first occurrence. The text must be present: a failed search yields the
// buffer size plus the text length, which is outside the buffer.
size_t EndOf(const std::vector<uint8_t>& bytes, std::string_view text) {
    auto it = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    return static_cast<size_t>(it - bytes.begin()) + text.size();
}

TEST(BinaryFormatter, RoundTripsEveryMemberKind) {
    TestSample sample = MakeSample();
    LogCapture log;
    auto bytes = BinaryFormatter::Serialize(sample);
    auto read = BinaryFormatter::Deserialize(bytes);
    ASSERT_NE(read, nullptr) << log.Dump();
    EXPECT_EQ(Dump(*read), Dump(sample));
    EXPECT_EQ(log.Count(Ostra::LogType::Error), 0) << log.Dump();

    auto* typed = dynamic_cast<TestSample*>(read.get());
    ASSERT_NE(typed, nullptr);
    // A null list and an empty list are different values, and the format has to keep them apart in
    // both directions.
    EXPECT_FALSE(typed->nothing.has_value());
    EXPECT_TRUE(typed->switches.has_value() && typed->switches->empty());
    EXPECT_TRUE(typed->empty.has_value() && typed->empty->empty());
    // NaN is unequal to itself, so it needs isnan, and the sign bit is checked directly because ==
    // treats -0.0 and 0.0 as the same.
    EXPECT_TRUE(std::isnan((*typed->weights)[3]));
    EXPECT_TRUE(std::signbit((*typed->weights)[0]));
}

TEST(BinaryFormatter, SharedRecordsAreWrittenOnceAndReadBackShared) {
    TestSample sample = MakeSample();
    auto bytes = BinaryFormatter::Serialize(sample);
    auto read = BinaryFormatter::Deserialize(bytes);
    auto* typed = dynamic_cast<TestSample*>(read.get());
    ASSERT_NE(typed, nullptr);
    // These comparisons are on pointers. The same child is reached from two members, from a list
    // slot and from another child's `next`, and each path must lead to one object.
    EXPECT_EQ(typed->child, typed->sameChild);
    EXPECT_EQ((*typed->children)[2], typed->child);
    EXPECT_EQ((*typed->children)[0], (*typed->children)[3]);
    EXPECT_EQ((*typed->children)[0]->next, typed->child);
    // "shared" is both a child's name and an array word: one string record, referenced again.
    auto first = EndOf(bytes, "shared");
    // Searches only the bytes after the first "shared", so a second copy of the string anywhere
    // later fails the test.
    EXPECT_FALSE(
        Contains(std::vector<uint8_t>(bytes.begin() + static_cast<ptrdiff_t>(first), bytes.end()), "shared"));
}

TEST(BinaryFormatter, WritesTheExactRecordsOfASmallGraph) {
    // The builder's Library() writes the Kel assembly name, so the writer must use the same one
    // for the bytes to agree.
    const LibraryNamed kel("Kel");
    TestLeaf leaf(5, "hi");
    Bytes expected;
    // Ids follow the order of use: the leaf is 1, its library 2 and the string "hi" 3. The int 5
    // stands bare because the class record already declared its type.
    expected.Header().Library().LeafClass(1).I32(5).U8(6).I32(3).Str("hi").End();
    EXPECT_EQ(BinaryFormatter::Serialize(leaf), expected.data);
    const std::vector<uint8_t> start = {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                        0x01, 0,    0, 0, 0, 0,    0,    0};
    auto bytes = BinaryFormatter::Serialize(MakeSample());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
}

TEST(BinaryFormatter, WritesListsAndEnumsWithTheRuntimeTypeNames) {
    const LibraryNamed kel("Kel");
    auto bytes = BinaryFormatter::Serialize(MakeSample());
    // The element type's assembly is spelled out inside the list's type name. Record types take
    // the configured library, while String and Int32 below are placed in mscorlib.
    EXPECT_TRUE(Contains(bytes, "System.Collections.Generic.List`1[[Kel.TestChild, Kel, Version=0.0.0.0, "
                                "Culture=neutral, PublicKeyToken=null]]"));
    EXPECT_TRUE(Contains(bytes,
                         "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
                         "Culture=neutral, PublicKeyToken=b77a5c561934e089]]"));
    EXPECT_TRUE(Contains(bytes, "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
                                "Culture=neutral, PublicKeyToken=b77a5c561934e089]]"));
    EXPECT_TRUE(Contains(bytes, "Kel.TestChild[]"));
    EXPECT_TRUE(Contains(bytes, "value__"));
    EXPECT_TRUE(Contains(bytes, "_items"));
}

TEST(BinaryFormatter, TheLibraryNameIsASettingThatReadersIgnore) {
    const std::string neutral = "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    EXPECT_EQ(BinaryFormatter::libraryName(), "Game");
    EXPECT_TRUE(Contains(BinaryFormatter::Serialize(MakeSample()), neutral));
    EXPECT_FALSE(Contains(BinaryFormatter::Serialize(MakeSample()), kelLibrary));

    std::vector<uint8_t> written;
    {
        // The scope ends before the read, so the data names "Kel" while the current setting is
        // "Game" again.
        const LibraryNamed kel("Kel");
        written = BinaryFormatter::Serialize(MakeSample());
        EXPECT_TRUE(Contains(written, kelLibrary));
        EXPECT_FALSE(Contains(written, neutral));
    }
    // A save written under the old name still reads.
    LogCapture log;
    auto read = BinaryFormatter::Deserialize(written);
    ASSERT_NE(read, nullptr) << log.Dump();
    // Writing the read graph again must give the bytes of a fresh sample, which shows that the old
    // assembly name is not carried along in the record.
    EXPECT_EQ(BinaryFormatter::Serialize(*read), BinaryFormatter::Serialize(MakeSample()));

    // Empty text, a comma or equals sign, brackets and a line break are each refused. The earlier
    // name stays in force, and the log is cleared per case so that each refusal must report its
    // own error.
    for (std::string_view bad : {"", "Kel, Version=2.0.0.0", "A=B", "List[x]", "Line\nBreak"}) {
        log.Clear();
        BinaryFormatter::SetLibraryName(bad);
        EXPECT_EQ(BinaryFormatter::libraryName(), "Game") << bad;
        EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "the library name stays 'Game'")) << bad;
    }
}

TEST(BinaryFormatter, TheLibraryVersionIsASettingThatReadersIgnore) {
    EXPECT_EQ(BinaryFormatter::libraryVersion(), "0.0.0.0");
    std::vector<uint8_t> written;
    BinaryFormatter::SetLibraryVersion("1.0.0.0");
    written = BinaryFormatter::Serialize(MakeSample());
    // Restored right after writing and before any ASSERT that could leave the test, because no
    // scope object guards the version.
    BinaryFormatter::SetLibraryVersion("0.0.0.0");
    EXPECT_TRUE(Contains(written, "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"));
    // Saves written before the version became a setting still read.
    LogCapture log;
    auto read = BinaryFormatter::Deserialize(written);
    ASSERT_NE(read, nullptr) << log.Dump();
    EXPECT_EQ(BinaryFormatter::Serialize(*read), BinaryFormatter::Serialize(MakeSample()));

    // A valid version is four dot-separated numbers. The cases break that with too few or too many
    // parts, an empty part in the middle or at the end, a letter, and trailing assembly text.
    for (std::string_view bad :
         {"", "1.0.0", "1.0.0.0.0", "1..0.0", "1.0.0.", "1.0.0.x", "1.0.0.0, Culture=x"}) {
        log.Clear();
        BinaryFormatter::SetLibraryVersion(bad);
        EXPECT_EQ(BinaryFormatter::libraryVersion(), "0.0.0.0") << bad;
        EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "the version stays '0.0.0.0'")) << bad;
    }
}

TEST(BinaryFormatter, ListArraysGrowByDoublingFromFour) {
    // A list of 5 ints: _items is an int array of capacity 8.
    TestSample sample;
    sample.numbers = std::vector<int32_t>{1, 2, 3, 4, 5};
    auto bytes = BinaryFormatter::Serialize(sample);
    // Find "ArraySinglePrimitive, any id, length 8, Int32".
    bool found = false;
    // The pattern is ten bytes long: type at i, id at i+1 to i+4 (not compared), length at i+5 to
    // i+8 in little-endian order, element type at i+9. The bound i + 10 keeps the last access
    // inside the buffer. Five values do not fit a capacity of 4, so the length sought is 8.
    for (size_t i = 0; i + 10 <= bytes.size(); ++i) {
        if (bytes[i] == 15 && bytes[i + 5] == 8 && bytes[i + 6] == 0 && bytes[i + 7] == 0 &&
            bytes[i + 8] == 0 && bytes[i + 9] == 8)
            found = true;
    }
    EXPECT_TRUE(found);
    auto read = BinaryFormatter::Deserialize(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Dump(*read), Dump(sample));
}

TEST(BinaryFormatter, ReadsTheFormsOtherWritersUse) {
    // Root without member types (values as typed primitives), a class by id, forward references,
    // an object array with a null run, and a list holding value records.
    Bytes graph;
    // Record type 3 gives member names but no types, so each primitive value carries its own tag:
    // 8, 8, 77 is an Int32 of 77. Objects 20 and 5 are referenced before they appear. Object 5 is
    // a type 1 record: it gives its own id and then id 1, whose class name and member list it
    // reuses, so only its values follow.
    graph.Header()
        .Library()
        .U8(3)
        .I32(1)
        .Str("Kel.TestChild")
        .I32(4)
        .Str("id")
        .Str("name")
        .Str("mood")
        .Str("next")
        .I32(2)
        .U8(8)
        .U8(8)
        .I32(77) // id: MemberPrimitiveTyped Int32
        .U8(9)
        .I32(20) // name: forward reference to a string
        .U8(8)
        .U8(2)
        .U8(1) // mood: a Byte 1 where the enum is expected
        .U8(9)
        .I32(5) // next: forward reference
        .U8(1)
        .I32(5)
        .I32(1) // ClassWithId: same metadata as object 1
        .U8(8)
        .U8(8)
        .I32(78)
        .U8(10)
        .U8(8)
        .U8(8)
        .I32(7)
        .U8(10)
        .U8(6)
        .I32(20)
        .Str("forward")
        .End();
    LogCapture log;
    auto read = BinaryFormatter::Deserialize(graph.data);
    auto* child = dynamic_cast<TestChild*>(read.get());
    ASSERT_NE(child, nullptr) << log.Dump();
    EXPECT_EQ(child->id, 77);
    EXPECT_EQ(child->name, "forward");
    EXPECT_EQ(child->mood, Mood::Angry);
    ASSERT_NE(child->next, nullptr);
    EXPECT_EQ(child->next->id, 78);
    EXPECT_FALSE(child->next->name.has_value());
    // Object 5 stores its mood as an Int32 7, while the root stored a Byte 1; the enum member has
    // to accept both widths.
    EXPECT_EQ(child->next->mood, Mood::Sleepy);

    // A List<TestLeaf> root whose items are an ArraySingleObject with a null-free run of values.
    Bytes list;
    // The array declares four slots: one full leaf record, one that reuses its metadata, and a run
    // of two nulls (1 + 1 + 2 = 4). The leaves have the negative ids -4 and -5, and the second
    // finds its class through -4. `_size` is 2, so the two trailing nulls are spare capacity and
    // must not become list elements.
    list.Header()
        .Library()
        .U8(4)
        .I32(1)
        .Str("System.Collections.Generic.List`1[[Kel.TestLeaf, Kel]]")
        .I32(3)
        .Str("_items")
        .Str("_size")
        .Str("_version")
        .U8(2)
        .U8(0)
        .U8(0)
        .U8(8)
        .U8(8)
        .U8(9)
        .I32(3)
        .I32(2)
        .I32(0)
        .U8(16)
        .I32(3)
        .I32(4)
        .LeafClass(-4)
        .I32(1)
        .U8(10)
        .U8(1)
        .I32(-5)
        .I32(-4)
        .I32(2)
        .U8(6)
        .I32(6)
        .Str("b")
        .U8(13)
        .U8(2)
        .End();
    Ostra::NullableList<TestLeaf> leaves;
    ASSERT_TRUE(BinaryFormatter::DeserializeList(list.data, Ostra::RecordListRef(leaves)));
    ASSERT_TRUE(leaves.has_value());
    ASSERT_EQ(leaves->size(), 2u);
    EXPECT_EQ((*leaves)[0].objectID, 1);
    EXPECT_FALSE((*leaves)[0].data.has_value());
    EXPECT_EQ((*leaves)[1].data, "b");

    // An untyped system list of class records: typed primitives for the counts, the library
    // record placed just before the first record that needs it, and a long null run.
    Bytes untyped;
    // The array has 301 slots: 299 nulls in one run with a four-byte count, the reference to
    // object 4, and one more null. `_size` is 300, so the record is the last element, at index
    // 299, and the final null is dropped. The class record for object 4 lists only `id`, so a
    // record with fewer members than the type must be accepted too.
    untyped.Header()
        .U8(2)
        .I32(1)
        .Str("System.Collections.Generic.List`1[[Kel.TestChild, Kel]]")
        .I32(3)
        .Str("_items")
        .Str("_size")
        .Str("_version")
        .U8(9)
        .I32(3)
        .U8(8)
        .U8(8)
        .I32(300)
        .U8(8)
        .U8(8)
        .I32(0)
        .U8(16)
        .I32(3)
        .I32(301)
        .U8(14)
        .I32(299)
        .U8(9)
        .I32(4)
        .U8(10)
        .Library()
        .U8(5)
        .I32(4)
        .Str("Kel.TestChild")
        .I32(1)
        .Str("id")
        .U8(0)
        .U8(8)
        .I32(2)
        .I32(31)
        .End();
    Ostra::NullableList<Ostra::RecordPtr<TestChild>> children;
    ASSERT_TRUE(BinaryFormatter::DeserializeList(untyped.data, Ostra::RecordListRef(children))) << log.Dump();
    ASSERT_EQ(children->size(), 300u);
    EXPECT_EQ((*children)[0], nullptr);
    ASSERT_NE((*children)[299], nullptr);
    EXPECT_EQ((*children)[299]->id, 31);
}

TEST(BinaryFormatter, ListRootsRoundTrip) {
    auto a = std::make_shared<TestChild>();
    a->id = 1;
    // Holding `a` twice with a null between them checks sharing and null elements together in a
    // list that is itself the root.
    Ostra::NullableList<Ostra::RecordPtr<TestChild>> list =
        std::vector<Ostra::RecordPtr<TestChild>>{a, nullptr, a};
    auto bytes = BinaryFormatter::SerializeList(Ostra::RecordListRef(list));
    Ostra::NullableList<Ostra::RecordPtr<TestChild>> read;
    ASSERT_TRUE(BinaryFormatter::DeserializeList(bytes, Ostra::RecordListRef(read)));
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[0]->id, 1);
    EXPECT_EQ((*read)[1], nullptr);
    EXPECT_EQ((*read)[0], (*read)[2]);

    Ostra::NullableList<Ostra::RecordPtr<TestChild>> empty = std::vector<Ostra::RecordPtr<TestChild>>{};
    std::string text = BinaryFormatter::SerializeListToBase64(Ostra::RecordListRef(empty));
    // `read` still holds the three elements from before, so this also shows that reading replaces
    // the target's contents instead of appending to them.
    ASSERT_TRUE(BinaryFormatter::DeserializeListFromBase64(text, Ostra::RecordListRef(read)));
    EXPECT_TRUE(read.has_value() && read->empty());
}

// A small record, so that the growth cases are easy to reach.
struct Numbers : Ostra::Record {
    static constexpr std::string_view recordClassName = "Kel.TestNumbers";
    Ostra::NullableString note;
    Ostra::NullableList<int32_t> values;
    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& v) override {
        v.Field("note", note);
        v.ArrayField("values", values);
    }
};
// Runs before main as a side effect of initialising the constant; the test asserts the result
// before it relies on reading the class back.
const bool numbersRegistered = Ostra::RecordRegistry::Register<Numbers>();

// The Base64 text covers the whole growable buffer: 256 bytes at first, then, at each write that
// needs more, the larger of the size needed and twice the capacity.
TEST(BinaryFormatter, Base64CoversThePaddedBuffer) {
    ASSERT_TRUE(numbersRegistered);
    struct Case {
        const char* what;
        size_t values;       // ints, written one by one
        size_t noteSize;     // a note, written in one piece
        size_t graphAtLeast; // the case is only meaningful from this graph size up
        size_t graphAtMost;
    };
    // 45 ints take 180 bytes and 150 take 600, and class metadata comes on top. The size bounds
    // are asserted in the loop, so a change in the metadata's length cannot silently move a case
    // to another growth step.
    const Case cases[] = {
        {"small graph", 0, 0, 0, 256},
        {"just over 256", 45, 0, 257, 512},
        {"over 512", 150, 0, 513, 1024},
        {"one write larger than twice the capacity", 0, 1000, 1000, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Numbers record;
        record.values = std::vector<int32_t>(c.values, 0x01010101);
        if (c.noteSize > 0) record.note = std::string(c.noteSize, 'x');
        auto graph = BinaryFormatter::Serialize(record);
        ASSERT_GE(graph.size(), c.graphAtLeast);
        ASSERT_LE(graph.size(), c.graphAtMost);
        auto buffer = Ostra::Base64::Decode(BinaryFormatter::SerializeToBase64(record));
        ASSERT_TRUE(buffer.has_value());
        size_t expected = 256;
        // If the note ended at byte 1200, its single write would need more than twice the 256
        // available, so the capacity would become 1200 and the next write would raise it to 2400.
        if (c.noteSize > 0) {
            // The note's write sets the capacity to exactly the size needed; the next write doubles it.
            expected = 2 * EndOf(graph, std::string(c.noteSize, 'x'));
        } else {
            // Small writes never need more than double the capacity, so the buffer passes through
            // 256, 512 and 1024 until the graph fits: 700 bytes would end at 1024.
            while (expected < graph.size())
                expected *= 2;
        }
        EXPECT_EQ(buffer->size(), expected) << "graph size " << graph.size();
        EXPECT_TRUE(std::equal(graph.begin(), graph.end(), buffer->begin()));
        // Everything after the graph must be zero; leftover buffer contents would make the text
        // differ between runs. The read below shows that the reader accepts this tail.
        EXPECT_TRUE(std::all_of(buffer->begin() + static_cast<ptrdiff_t>(graph.size()), buffer->end(),
                                [](uint8_t b) { return b == 0; }));
        auto read = BinaryFormatter::DeserializeFromBase64(BinaryFormatter::SerializeToBase64(record));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(Dump(*read), Dump(record));
    }
}

struct Malformed {
    std::string what;
    std::vector<uint8_t> bytes;
};

// Each case pairs a label with bytes that must be refused. Most start from a valid prefix, so that
// the reader gets as far as the part the label names.
std::vector<Malformed> MalformedGraphs() {
    std::vector<Malformed> cases;
    // Supplies everything up to the values of a TestLeaf with object id 1. The tail then writes
    // `objectID`, `data` and, where wanted, the message end.
    auto leaf = [](auto&& tail) {
        Bytes b;
        b.Header().Library().LeafClass(1);
        tail(b);
        return b.data;
    };
    cases.push_back({"empty input", {}});
    // A zero first byte is also the header's record type, so this input starts like a real header
    // but then gives version 0.0.
    cases.push_back({"padding only", std::vector<uint8_t>(256, 0)});
    cases.push_back({"wrong version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().data});
    cases.push_back({"bad record type", Bytes().Header().U8(0x63).End().data});
    // The leaf is complete with 5 and null, yet the closing record is absent, so a finished root
    // alone is not enough.
    cases.push_back({"no message end", leaf([](Bytes& b) { b.I32(5).U8(10); })});
    // FF FF FF FF 07 decodes to 0x7FFFFFFF: four groups of seven one-bits, then 7 shifted left by
    // 28. It is a valid length with no text behind it.
    cases.push_back({"huge string length",
                     Bytes().Header().U8(12).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).data});
    // The fifth byte may add only a few bits to a 32-bit length. 7F sets seven more from bit 28
    // upwards, which no longer fits.
    cases.push_back({"overlong string length",
                     Bytes().Header().U8(12).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).data});
    cases.push_back({"negative member count",
                     Bytes().Header().Library().U8(5).I32(1).Str("Kel.TestLeaf").I32(-1).End().data});
    cases.push_back({"huge member count",
                     Bytes().Header().Library().U8(5).I32(1).Str("Kel.TestLeaf").I32(0x7FFFFFFF).End().data});
    cases.push_back({"negative array length", Bytes().Header().U8(15).I32(1).I32(-5).U8(8).End().data});
    // Type 9 is Int64, so the declared length means 2147483647 * 8 = 17179869176 bytes, more than
    // a 32-bit size can hold.
    cases.push_back(
        {"huge primitive array", Bytes().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(9).End().data});
    // The null run covers exactly the declared length, so the two counts agree although only a few
    // bytes back them up.
    cases.push_back({"huge object array",
                     Bytes().Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().data});
    cases.push_back(
        {"null run past the array end", Bytes().Header().U8(17).I32(1).I32(2).U8(13).U8(3).End().data});
    // A run of zero fills no slot, so a reader that accepted it would consume input without
    // getting nearer to the end of the array.
    cases.push_back({"zero null run", Bytes().Header().U8(17).I32(1).I32(2).U8(13).U8(0).End().data});
    // Null runs stand for array elements. Here one takes the place of `data`, a single member that
    // has room for one value only.
    cases.push_back({"null run as a member", leaf([](Bytes& b) { b.I32(5).U8(13).U8(2).End(); })});
    cases.push_back({"bad primitive type", Bytes().Header().U8(15).I32(1).I32(1).U8(4).U8(0).End().data});
    cases.push_back({"bad member type", Bytes()
                                            .Header()
                                            .Library()
                                            .U8(5)
                                            .I32(1)
                                            .Str("Kel.TestLeaf")
                                            .I32(1)
                                            .Str("objectID")
                                            .U8(9)
                                            .End()
                                            .data});
    cases.push_back(
        {"unknown library", Bytes().Header().U8(5).I32(1).Str("Kel.TestLeaf").I32(0).I32(2).End().data});
    cases.push_back({"unknown metadata id", Bytes().Header().U8(1).I32(1).I32(99).End().data});
    // The string claims id 1, which the leaf holding it already has, so a reference to 1 would be
    // ambiguous.
    cases.push_back({"duplicate object id", leaf([](Bytes& b) { b.I32(5).U8(6).I32(1).Str("x").End(); })});
    cases.push_back({"reference to a missing id", leaf([](Bytes& b) { b.I32(5).U8(9).I32(42).End(); })});
    cases.push_back({"root id missing", Bytes().Header(7).Library().LeafClass(1).I32(5).U8(10).End().data});
    // Id 1 exists but is the leaf itself, so the reference resolves and only the kind of object is
    // wrong for a string member.
    cases.push_back({"string member holds a class", leaf([](Bytes& b) { b.I32(5).U8(9).I32(1).End(); })});
    cases.push_back({"unknown class",
                     Bytes().Header().Library().U8(5).I32(1).Str("Kel.Nobody").I32(0).I32(2).End().data});
    cases.push_back(
        {"rank 2 array", Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(0).U8(8).End().data});
    // Declares `objectID` as type 6, a Double, and supplies its eight bytes. The stream is
    // consistent in itself but does not match the record's int member.
    cases.push_back({"primitive of the wrong type", Bytes()
                                                        .Header()
                                                        .Library()
                                                        .U8(5)
                                                        .I32(1)
                                                        .Str("Kel.TestLeaf")
                                                        .I32(2)
                                                        .Str("objectID")
                                                        .Str("data")
                                                        .U8(0)
                                                        .U8(1)
                                                        .U8(6)
                                                        .I32(2)
                                                        .U8(0)
                                                        .U8(0)
                                                        .U8(0)
                                                        .U8(0)
                                                        .U8(0)
                                                        .U8(0)
                                                        .U8(0)
                                                        .U8(0)
                                                        .U8(10)
                                                        .End()
                                                        .data});
    {
        // A list member whose count exceeds its array.
        Bytes b;
        // `_size` says 9 while the `_items` array, object 4, holds only the two ints 1 and 2.
        // Taking the count at its word would read beyond the array.
        b.Header()
            .Library()
            .U8(5)
            .I32(1)
            .Str("Kel.TestSample")
            .I32(1)
            .Str("numbers")
            .U8(3)
            .Str("System.Collections.Generic.List`1[[System.Int32, mscorlib]]")
            .I32(2)
            .U8(9)
            .I32(3)
            .U8(4)
            .I32(3)
            .Str("System.Collections.Generic.List`1[[System.Int32, mscorlib]]")
            .I32(2)
            .Str("_items")
            .Str("_size")
            .U8(7)
            .U8(0)
            .U8(8)
            .U8(8)
            .U8(9)
            .I32(4)
            .I32(9)
            .U8(15)
            .I32(4)
            .I32(2)
            .U8(8)
            .I32(1)
            .I32(2)
            .End();
        cases.push_back({"list count beyond its array", b.data});
    }
    {
        // Inline class records nested far deeper than any record.
        Bytes b;
        b.Header().Library();
        // Objects 10 to 109 each hold the next one in their only member, and the last holds null.
        // Depth as such is not refused: the chain tests below read nesting of 100000.
        for (int i = 0; i < 100; ++i)
            b.U8(5).I32(i + 10).Str("Kel.Deep").I32(1).Str("inner").U8(2).I32(2);
        b.U8(10);
        b.End();
        cases.push_back({"deep nesting", b.data});
    }
    return cases;
}

TEST(BinaryFormatter, RejectsMalformedGraphsWithALoggedError) {
    for (const auto& c : MalformedGraphs()) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(BinaryFormatter::Deserialize(c.bytes), nullptr);
        // Only the reporter's name is matched, so this shows that an error was logged but not
        // which one. The capture is created anew per case, so an earlier error cannot satisfy it.
        EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "BinaryFormatter")) << log.Dump();
    }
}

TEST(BinaryFormatter, RejectsEveryTruncationOfAValidGraph) {
    auto bytes = BinaryFormatter::Serialize(MakeSample());
    // Stops one short of the full size, since the whole graph is valid; even losing just the final
    // message end byte must fail. Each prefix must log exactly one error, so one failure may not
    // set off a second report.
    for (size_t size = 0; size < bytes.size(); ++size) {
        LogCapture log;
        std::span<const uint8_t> prefix(bytes.data(), size);
        ASSERT_EQ(BinaryFormatter::Deserialize(prefix), nullptr) << "prefix of " << size;
        ASSERT_EQ(log.Count(Ostra::LogType::Error), 1) << log.Dump();
    }
}

TEST(BinaryFormatter, RejectsReferenceCycles) {
    TestSample sample;
    sample.child = std::make_shared<TestChild>();
    auto second = std::make_shared<TestChild>();
    sample.child->next = second;
    second->next = sample.child;
    // The writer can express a cycle, because an object already written is only referenced again.
    // Refusing it is left to the reader.
    auto bytes = BinaryFormatter::Serialize(sample);
    second->next.reset(); // break the cycle so the test does not leak
    LogCapture log;
    EXPECT_EQ(BinaryFormatter::Deserialize(bytes), nullptr);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "cycle")) << log.Dump();
}

// At this depth, one nested call per level would be likely to exhaust an ordinary thread's stack,
// so the reader, the writer and the release of records all have to cope without that.
constexpr int32_t deepChain = 100000;

// A Kel.TestChild chain nested inline, each record the `next` member of the one before: ids 1..n
// with id members 0..n-1. `tail` ends the innermost record's `next`.
std::vector<uint8_t> InlineChain(int32_t n, const std::function<void(Bytes&)>& tail) {
    Bytes b;
    b.Header().Library();
    // The first record carries the metadata that all the others reuse. `id` is a primitive (0,
    // detail 8) and `next` a class (4), whose detail is the class name and library id on the
    // following line. That line ends with the record's own library id and the first `id` value, 0.
    b.U8(5).I32(1).Str("Kel.TestChild").I32(2).Str("id").Str("next").U8(0).U8(4).U8(8);
    b.Str("Kel.TestChild").I32(2).I32(2).I32(0);
    // Each link takes 13 bytes: type 1, its object id k, the metadata id 1 and the value k - 1.
    // Its `next` is left open, so the following record becomes that member's value. With n = 3,
    // objects 1, 2 and 3 hold 0, 1 and 2, and the tail closes object 3.
    for (int32_t k = 2; k <= n; ++k)
        b.U8(1).I32(k).I32(1).I32(k - 1);
    tail(b);
    return b.data;
}

std::shared_ptr<TestChild> MakeChain(int32_t n) {
    auto first = std::make_shared<TestChild>();
    // A plain pointer is enough to extend the chain, since each link is owned by the one before it
    // and `first` keeps them all alive.
    TestChild* last = first.get();
    for (int32_t k = 1; k < n; ++k) {
        last->next = std::make_shared<TestChild>();
        last = last->next.get();
        last->id = k;
    }
    last->name = "far end";
    return first;
}

// Walks a read chain: its length and its last link.
std::pair<int32_t, const TestChild*> ChainEnd(const TestChild& first) {
    int32_t length = 1;
    const TestChild* link = &first;
    for (; link->next; link = link->next.get())
        ++length;
    return {length, link};
}

TEST(BinaryFormatter, ReadsAChainOfClassRecordsAHundredThousandDeep) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* farName;
    };
    // The two layouts stress the reader differently: hand-made records sit inside one another,
    // while the second case takes whatever order the writer uses. Only the second names its far
    // end, so the first expects a null name there.
    const Case cases[] = {
        {"nested inline", InlineChain(deepChain, [](Bytes& b) { b.U8(10).End(); }), nullptr},
        {"as this writer writes it", BinaryFormatter::Serialize(*MakeChain(deepChain)), "far end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto read = BinaryFormatter::Deserialize(c.bytes);
        auto* first = dynamic_cast<TestChild*>(read.get());
        ASSERT_NE(first, nullptr) << log.Dump();
        auto [length, last] = ChainEnd(*first);
        EXPECT_EQ(length, deepChain);
        EXPECT_EQ(last->id, deepChain - 1);
        EXPECT_EQ(last->name, c.farName ? Ostra::NullableString(c.farName) : std::nullopt);
        EXPECT_EQ(log.Count(Ostra::LogType::Error), 0) << log.Dump();
    }
}

// A value record holding a list of its own kind: each level a List`1, its item array and an
// inline record.
struct TestBranch : Ostra::Record {
    static constexpr std::string_view recordClassName = "Kel.TestBranch";
    int32_t level = 0;
    Ostra::NullableList<TestBranch> branches;

    // Declaring the destructor suppresses the implicit moves, and declaring the moves would delete
    // the copies, so all are defaulted explicitly. The work list in the destructor depends on
    // cheap moves.
    TestBranch() = default;
    TestBranch(const TestBranch&) = default;
    TestBranch(TestBranch&&) = default;
    TestBranch& operator=(const TestBranch&) = default;
    TestBranch& operator=(TestBranch&&) = default;
    // Deep nesting is released from a work list rather than by recursion.
    ~TestBranch() override {
        std::vector<TestBranch> rest;
        if (branches) std::move(branches->begin(), branches->end(), std::back_inserter(rest));
        // By now the children's own lists have been moved into `rest`, so destroying the elements
        // left here has nothing deeper to release.
        branches.reset();
        while (!rest.empty()) {
            // Each branch hands its children to the list before it goes out of scope. Its own
            // destructor then finds no list, so destruction never goes more than a level or so
            // deep, whatever the depth of the data.
            TestBranch branch = std::move(rest.back());
            rest.pop_back();
            if (branch.branches)
                std::move(branch.branches->begin(), branch.branches->end(), std::back_inserter(rest));
            branch.branches.reset();
        }
    }

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& v) override {
        v.Field("level", level);
        v.Field("branches", branches);
    }
};
const bool branchRegistered = Ostra::RecordRegistry::Register<TestBranch>();

TEST(BinaryFormatter, WritesAndReadsListsNestedAHundredThousandDeep) {
    ASSERT_TRUE(branchRegistered);
    TestBranch root;
    TestBranch* level = &root;
    for (int32_t k = 1; k < deepChain; ++k) {
        // `emplace(1)` creates a list with one default branch. The pointer then moves to that
        // element and stays valid, because no list gets a second element that could make it
        // reallocate.
        level->branches.emplace(1);
        level = &level->branches->front();
        level->level = k;
    }
    LogCapture log;
    auto bytes = BinaryFormatter::Serialize(root);
    auto read = BinaryFormatter::Deserialize(bytes);
    auto* branch = dynamic_cast<TestBranch*>(read.get());
    ASSERT_NE(branch, nullptr) << log.Dump();
    int32_t depth = 1;
    for (; branch->branches && !branch->branches->empty(); branch = &branch->branches->front())
        ++depth;
    EXPECT_EQ(depth, deepChain);
    EXPECT_EQ(branch->level, deepChain - 1);
    // The innermost branch never received a list, so it must read back as null, not as an empty
    // list.
    EXPECT_FALSE(branch->branches.has_value());
    EXPECT_EQ(log.Count(Ostra::LogType::Error), 0) << log.Dump();
}

TEST(BinaryFormatter, ReadsPastObjectArraysNestedAHundredThousandDeep) {
    // A member no record reads, holding arrays within arrays; the record's own member follows it.
    Bytes b;
    b.Header().Library();
    // `junk` is declared as an object and `id` as an Int32, in that order, so the value of `id`
    // can be found only after everything inside `junk` has been consumed.
    b.U8(5).I32(1).Str("Kel.TestChild").I32(2).Str("junk").Str("id").U8(2).U8(0).U8(8).I32(2);
    // Every array has two slots: a null, then the next array. The string fills the second slot of
    // the innermost one, which completes all 100000 at once, and the following 321 is `id`. The
    // array ids start at 10, clear of the ids 1, 2 and 5 used elsewhere.
    for (int32_t k = 0; k < deepChain; ++k)
        b.U8(16).I32(k + 10).I32(2).U8(10);
    b.U8(6).I32(5).Str("innermost");
    b.I32(321).End();
    LogCapture log;
    auto read = BinaryFormatter::Deserialize(b.data);
    auto* child = dynamic_cast<TestChild*>(read.get());
    ASSERT_NE(child, nullptr) << log.Dump();
    EXPECT_EQ(child->id, 321);
}

TEST(BinaryFormatter, RefusesBrokenChainsAtDepthWithOneClearError) {
    auto looped = MakeChain(deepChain);
    auto [length, last] = ChainEnd(*looped);
    // The const_cast is allowed because the links were created non-const; ChainEnd only returns a
    // const view. From here the chain owns itself, so it has to be serialised and then opened
    // again below.
    const_cast<TestChild*>(last)->next = looped;
    auto cycle = BinaryFormatter::Serialize(*looped);
    const_cast<TestChild*>(last)->next.reset(); // break the cycle so the test does not leak

    auto truncated = InlineChain(deepChain, [](Bytes& b) { b.U8(10).End(); });
    // Keeps three quarters of the bytes. Nearly all of them are 13-byte links, so the cut falls
    // deep inside the chain with many records still open.
    truncated.resize(truncated.size() * 3 / 4);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // The cycles come in both layouts: as the writer emits one, and as a reference from the
    // innermost inline record back to object 1, which is still being read at that point.
    const Case cases[] = {
        {"a cycle through the whole chain", cycle, "contains itself (a reference cycle)"},
        {"a reference to a missing id at the far end",
         InlineChain(deepChain, [](Bytes& b) { b.U8(9).I32(999999999).End(); }),
         "refers to object id 999999999, which is not in the data"},
        {"a truncated stream", truncated, "the data ends too early"},
        {"a cycle in the inline chain", InlineChain(deepChain, [](Bytes& b) { b.U8(9).I32(1).End(); }),
         "object id 1 contains itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(BinaryFormatter::Deserialize(c.bytes), nullptr);
        EXPECT_TRUE(log.Contains(Ostra::LogType::Error, c.error)) << log.Dump();
        // One error in total, however many records were open when the fault was found, so
        // unwinding must not add a message per level.
        EXPECT_EQ(log.Count(Ostra::LogType::Error), 1) << log.Dump();
    }
}

TEST(BinaryFormatter, RejectsARecordOfTheWrongClassInAMember) {
    // The child member holds a TestLeaf record where a TestChild is declared.
    Bytes b;
    // The sample declares `child` as a Kel.TestChild and refers ahead to object 3, which turns out
    // to be a leaf. Each record is valid alone, so the mismatch can be seen only once the
    // reference is resolved.
    b.Header()
        .Library()
        .U8(5)
        .I32(1)
        .Str("Kel.TestSample")
        .I32(1)
        .Str("child")
        .U8(4)
        .Str("Kel.TestChild")
        .I32(2)
        .I32(2)
        .U8(9)
        .I32(3)
        .LeafClass(3)
        .I32(1)
        .U8(10)
        .End();
    LogCapture log;
    EXPECT_EQ(BinaryFormatter::Deserialize(b.data), nullptr);
    // The message has to name the class that was actually found, not just the one that was
    // declared.
    EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "Kel.TestLeaf")) << log.Dump();
}

TEST(BinaryFormatter, RejectsBadBase64AndNullLists) {
    LogCapture log;
    // A character after the `=` padding makes the text invalid, so the failure is reported as a
    // Base64 error before any graph is read.
    EXPECT_EQ(BinaryFormatter::DeserializeFromBase64("AAE=x"), nullptr);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "Base64"));
    Ostra::NullableList<TestLeaf> none;
    // A null list has no root object to write, so the result is no bytes and an error. An empty
    // list is different and round-trips in the list root test above.
    EXPECT_TRUE(BinaryFormatter::SerializeList(Ostra::RecordListRef(none)).empty());
    EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "null list"));
}

} // namespace
