#pragma once

// Private to the binary formatter's sources: the record kinds of the format and the object table
// that the parser fills and the builder reads.

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ostra::Nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

enum class ArrayShape : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

constexpr std::string_view listClassPrefix = "System.Collections.Generic.List`1";
constexpr std::string_view systemLibrary =
    ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string className;
    int32_t libraryId = 0;

    bool operator==(const MemberType&) const = default;
};

// The object table, filled by the first reading pass.

struct Primitive {
    PrimitiveType type = PrimitiveType::None;
    uint64_t bits = 0; // integers sign- or zero-extended, floats as their bit patterns
};

struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    Primitive primitive;
    int32_t id = 0;
};

struct ClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<MemberType> types; // empty for class records without member types
    bool typed = false;
};

enum class NodeKind : uint8_t { String, Class, Array };

struct Node {
    NodeKind kind = NodeKind::String;
    std::string text;          // strings
    size_t classIndex = 0;     // class records
    std::vector<Value> values; // class members or array items
};

struct Graph {
    int32_t rootId = 0;
    std::deque<ClassInfo> classes;
    std::unordered_map<int32_t, Node> nodes;
    size_t valueCount = 0;
};

// The records of `bytes` into `graph`; false, with a logged error, when they do not form a graph.
bool ParseGraph(std::span<const uint8_t> bytes, Graph& graph);

} // namespace Ostra::Nrbf
