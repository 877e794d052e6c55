/*
 * Turns a serialised byte stream into a table of nodes keyed by object id, without recursion and
 * without resolving references between them. Control alternates between two steps: one reads an
 * object record up to its values, the other reads the values of whatever objects are still open,
 * kept on an explicit stack. Both share a read position, a budget for values, and the sets of
 * known libraries and class layouts, so records have to be read strictly in stream order. A node
 * enters the table only once all its values are present. Failures travel up as false, with the
 * first message kept for the final log line.
 */
#include "platform/NrbfFormat.h"

#include "platform/Debug.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace Ostra::Nrbf {

namespace {

// The valid codes run from 1 to 16 with a gap at 4, and 0 stands for no type, so a plain range
// check would let through a code that has no enumerator.
bool IsValidPrimitive(uint8_t type) {
    return type >= 1 && type <= 16 && type != 4;
}

// The fewest bytes one value can take in the stream, used to bound array lengths before anything
// is allocated. Char and Decimal have variable length, so they fall under the default of 1, which
// is a lower bound and not their real size. It must never return 0, because the caller divides by
// it.
size_t MinimumSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 1;
    }
}

// Holds the state of one pass over one buffer. The span is not copied, so the bytes have to
// outlive the parser; the strings placed in the graph are copies and do not depend on them.
class GraphParser {
public:
    // The budget caps how many values the graph may hold in proportion to the input: 100 bytes
    // allow 100 * 8 + 65536 = 66336 values. A cap is needed because a run of nulls, or a short
    // record reusing a class with many members, can ask for far more values than it has bytes.
    explicit GraphParser(std::span<const uint8_t> bytes) : data(bytes), budget(bytes.size() * 8 + 65536) {}

    // Fills `result` as it goes and does not clear it first, so ids already in the table would
    // count as duplicates. After a failure the graph holds whatever was completed up to that
    // point, and valueCount is not set.
    bool Parse(Graph& result) {
        graph = &result;
        uint8_t type = 0;
        if (!ReadByte(type)) return false;
        if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            return Fail("the data does not start with a serialisation header");
        int32_t headerId = 0, major = 0, minor = 0;
        if (!ReadInt32(result.rootId) || !ReadInt32(headerId) || !ReadInt32(major) || !ReadInt32(minor))
            return false;
        if (major != 1 || minor != 0)
            return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        // Each turn handles one record at the outermost level. The end record is the only
        // successful way out, so data that merely stops is an error, and bytes after the end
        // record are not looked at.
        while (true) {
            if (!ReadByte(type)) return false;
            if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
            if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
                if (!ReadLibrary()) return false;
                continue;
            }
            if (!IsObjectRecord(type))
                return Fail("unexpected record type " + std::to_string(type) + " between objects");
            int32_t id = 0;
            // An object's values follow its record directly, so they must be drained before the
            // next outer record byte is read. For a string or a primitive array the stack is empty
            // and the second call returns at once.
            if (!ReadObject(static_cast<RecordType>(type), id) || !ReadOpenObjects()) return false;
        }
        result.valueCount = valuesRead;
        return true;
    }

    // Empty until something fails. Every path that returns false goes through Fail, so it is set
    // whenever Parse returns false.
    const std::string& Error() const { return error; }

private:
    // Records that define an object with an id of its own. The remaining kinds (header, typed
    // primitive, reference, nulls, end, library) are either handled by the callers or are errors
    // where they appear.
    static bool IsObjectRecord(uint8_t type) {
        return (type >= 1 && type <= 7) || (type >= 15 && type <= 17);
    }

    // Returns false so that callers can write `return Fail(...)`. Only the first message is kept,
    // and the position it reports is the one after the bytes already consumed, not the start of
    // the faulty record.
    bool Fail(const std::string& message) {
        if (error.empty()) error = message + " (at byte " + std::to_string(position) + ")";
        return false;
    }

    size_t Remaining() const { return data.size() - position; }

    // The one place that advances the position. Comparing against the remaining size, not adding
    // to the position first, keeps a huge count from wrapping around. A count of 0 succeeds even
    // at the end of the data.
    bool Take(size_t count, const uint8_t*& bytes) {
        if (count > Remaining()) return Fail("the data ends too early");
        bytes = data.data() + position;
        position += count;
        return true;
    }

    bool ReadByte(uint8_t& value) {
        const uint8_t* b = nullptr;
        if (!Take(1, b)) return false;
        value = b[0];
        return true;
    }

    // Assembles little-endian bytes whatever the byte order of the host: 2C 01 gives 0x2C + (0x01
    // << 8) = 300. The size must be at most 8, since a larger one would shift past the width of
    // the result.
    bool ReadBits(size_t size, uint64_t& value) {
        const uint8_t* b = nullptr;
        if (!Take(size, b)) return false;
        value = 0;
        for (size_t i = 0; i < size; ++i)
            value |= uint64_t{b[i]} << (8 * i);
        return true;
    }

    bool ReadInt32(int32_t& value) {
        uint64_t bits = 0;
        if (!ReadBits(4, bits)) return false;
        value = static_cast<int32_t>(static_cast<uint32_t>(bits));
        return true;
    }

    // For counts that are later cast to size_t: a negative one would become an enormous size, so
    // it is refused here. Zero is accepted.
    bool ReadCount(int32_t& value, std::string_view what) {
        if (!ReadInt32(value)) return false;
        if (value < 0) return Fail("negative " + std::string(what) + " " + std::to_string(value));
        return true;
    }

    // The length prefix holds seven bits per byte, lowest first, and the high bit says that
    // another byte follows: AC 02 gives 0x2C + (2 << 7) = 300.
    bool ReadString(std::string& text) {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = 0;
            if (!ReadByte(b)) return false;
            // The fifth byte may add only three bits, which keeps the length within 31 bits. The
            // test also rejects a set continuation bit, so the loop cannot go on to a sixth byte
            // and an invalid shift.
            if (shift == 28 && b > 0x07) return Fail("a string length is out of range");
            length |= uint32_t{static_cast<uint8_t>(b & 0x7F)} << shift;
            if ((b & 0x80) == 0) break;
        }
        const uint8_t* bytes = nullptr;
        if (!Take(length, bytes)) return false;
        text.assign(reinterpret_cast<const char*>(bytes), length);
        return true;
    }

    // Must be called before memory is set aside for the values. It charges the full declared count
    // at once, so a run of nulls inside an array needs no further charge.
    bool Spend(size_t count) {
        if (count > budget) return Fail("the graph holds more values than its size allows");
        budget -= count;
        valuesRead += count;
        return true;
    }

    bool ReadPrimitive(PrimitiveType type, Primitive& value) {
        value.type = type;
        uint64_t bits = 0;
        switch (type) {
        case PrimitiveType::Boolean:
            if (!ReadBits(1, bits)) return false;
            value.bits = bits != 0 ? 1 : 0;
            return true;
        case PrimitiveType::Byte:
            return ReadBits(1, value.bits);
        case PrimitiveType::SByte:
            if (!ReadBits(1, bits)) return false;
            // Signed types are narrowed to their own width first and then widened, so that the
            // sign fills the upper bits: the byte FF becomes -1, stored as 64 set bits. Casting
            // the raw bits straight to 64 bits would store 255.
            value.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(bits)));
            return true;
        case PrimitiveType::Int16:
            if (!ReadBits(2, bits)) return false;
            value.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(bits)));
            return true;
        case PrimitiveType::UInt16:
            return ReadBits(2, value.bits);
        case PrimitiveType::Int32:
            if (!ReadBits(4, bits)) return false;
            value.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(bits)));
            return true;
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return ReadBits(4, value.bits);
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return ReadBits(8, value.bits);
        case PrimitiveType::Char: {
            uint8_t lead = 0;
            if (!ReadByte(lead)) return false;
            size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
            const uint8_t* rest = nullptr;
            if (!Take(extra, rest)) return false;
            value.bits = lead;
            return true;
        }
        case PrimitiveType::Decimal: {
            std::string text;
            return ReadString(text);
        }
        default:
            return Fail("unknown primitive type " + std::to_string(static_cast<int>(type)));
        }
    }

    // Rejects unknown codes before the cast, so ReadPrimitive and MinimumSize only receive types
    // that the stream may really use.
    bool ReadPrimitiveType(PrimitiveType& type) {
        uint8_t raw = 0;
        if (!ReadByte(raw)) return false;
        if (!IsValidPrimitive(raw)) return Fail("unknown primitive type " + std::to_string(raw));
        type = static_cast<PrimitiveType>(raw);
        return true;
    }

    // Only the id is remembered, because later records merely need to name a library that has been
    // declared. The name is read to move past it.
    bool ReadLibrary() {
        int32_t id = 0;
        std::string name;
        if (!ReadInt32(id) || !ReadString(name)) return false;
        if (!libraries.insert(id).second)
            return Fail("library id " + std::to_string(id) + " is defined twice");
        return true;
    }

    bool CheckLibrary(int32_t id) {
        if (!libraries.contains(id)) return Fail("unknown library id " + std::to_string(id));
        return true;
    }

    // Ids are unique across the whole graph. As nodes are added on completion, a duplicate id on a
    // class or an array of records is reported only after its values have been read.
    bool AddNode(int32_t id, Node node) {
        if (graph->nodes.contains(id)) return Fail("object id " + std::to_string(id) + " is used twice");
        graph->nodes.emplace(id, std::move(node));
        return true;
    }

    bool ReadClassInfo(ClassInfo& info, int32_t& id) {
        int32_t count = 0;
        if (!ReadInt32(id) || !ReadString(info.name) || !ReadCount(count, "member count")) return false;
        // Every member name takes at least its length byte, so a count above the remaining bytes
        // cannot be genuine. Checking before the resize prevents a few bytes from causing a huge
        // allocation.
        if (static_cast<size_t>(count) > Remaining())
            return Fail("member count " + std::to_string(count) + " is too large");
        info.memberNames.resize(static_cast<size_t>(count));
        for (auto& name : info.memberNames)
            if (!ReadString(name)) return false;
        return true;
    }

    // The stream stores all the type bytes first and the details afterwards, hence two loops. An
    // Int32 member followed by a String member is stored as 0, 1, 8: the two kinds, then the Int32
    // code for the first, and nothing for the second.
    bool ReadMemberTypes(ClassInfo& info) {
        info.typed = true;
        info.types.resize(info.memberNames.size());
        for (auto& type : info.types) {
            uint8_t raw = 0;
            if (!ReadByte(raw)) return false;
            if (raw > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                return Fail("unknown member type " + std::to_string(raw));
            type.binary = static_cast<BinaryType>(raw);
        }
        for (auto& type : info.types)
            if (!ReadTypeDetail(type)) return false;
        return true;
    }

    // Consumes just what each kind carries after its type byte. Kinds under the default have no
    // detail, and reading anything for them would shift every later read.
    bool ReadTypeDetail(MemberType& type) {
        switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return ReadPrimitiveType(type.primitive);
        case BinaryType::SystemClass:
            return ReadString(type.className);
        case BinaryType::Class:
            return ReadString(type.className) && ReadInt32(type.libraryId) && CheckLibrary(type.libraryId);
        default:
            return true;
        }
    }

    // Reads an object's record up to its values: strings and primitive arrays are read whole,
    // class records and other arrays are left open for ReadOpenObjects.
    bool ReadObject(RecordType type, int32_t& id) {
        switch (type) {
        case RecordType::ClassWithId: {
            int32_t metadataId = 0;
            if (!ReadInt32(id) || !ReadInt32(metadataId)) return false;
            // Looks up the object whose record spelled the class out. Objects created through this
            // case are not registered themselves, so a later record has to name the defining
            // object and not another reuse of it.
            auto known = classByObject.find(metadataId);
            if (known == classByObject.end())
                return Fail("object " + std::to_string(id) + " refers to unknown class metadata " +
                            std::to_string(metadataId));
            return OpenMembers(id, known->second);
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            ClassInfo info;
            if (!ReadClassInfo(info, id)) return false;
            bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                         type == RecordType::ClassWithMembersAndTypes;
            if (typed && !ReadMemberTypes(info)) return false;
            // The library id comes after the member types, so it can only be read here. System
            // classes carry none.
            if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
                int32_t libraryId = 0;
                if (!ReadInt32(libraryId) || !CheckLibrary(libraryId)) return false;
            }
            size_t index = graph->classes.size();
            graph->classes.push_back(std::move(info));
            // Registered before the members are read, so an object nested inside this one can
            // already reuse the class.
            classByObject[id] = index;
            return OpenMembers(id, index);
        }
        case RecordType::BinaryObjectString: {
            Node node;
            node.kind = NodeKind::String;
            if (!ReadInt32(id) || !ReadString(node.text)) return false;
            return AddNode(id, std::move(node));
        }
        case RecordType::BinaryArray:
            return ReadBinaryArray(id);
        case RecordType::ArraySinglePrimitive: {
            int32_t length = 0;
            MemberType element{BinaryType::Primitive, PrimitiveType::None, {}, 0};
            if (!ReadInt32(id) || !ReadCount(length, "array length") || !ReadPrimitiveType(element.primitive))
                return false;
            return ReadArrayItems(id, length, element);
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            int32_t length = 0;
            if (!ReadInt32(id) || !ReadCount(length, "array length")) return false;
            MemberType element{type == RecordType::ArraySingleString ? BinaryType::String
                                                                     : BinaryType::Object,
                               PrimitiveType::None,
                               {},
                               0};
            return ReadArrayItems(id, length, element);
        }
        default:
            return Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
        }
    }

    // Pushes a class object with room for its members, which ReadOpenObjects then fills. A class
    // without members is pushed too and is closed on the next turn without reading a byte.
    bool OpenMembers(int32_t id, size_t classIndex) {
        const ClassInfo& info = graph->classes[classIndex]; // a deque: stays valid while more are added
        if (!Spend(info.memberNames.size())) return false;
        OpenObject& object = open.emplace_back(OpenObject{id, {}, info.memberNames.size(), &info});
        object.node.kind = NodeKind::Class;
        object.node.classIndex = classIndex;
        object.node.values.reserve(object.count);
        return true;
    }

    bool ReadBinaryArray(int32_t& id) {
        uint8_t shape = 0;
        int32_t rank = 0;
        if (!ReadInt32(id) || !ReadByte(shape) || !ReadInt32(rank)) return false;
        if (shape > static_cast<uint8_t>(ArrayShape::RectangularOffset))
            return Fail("unknown array shape " + std::to_string(shape));
        // With the rank fixed at 1 there is exactly one length and at most one lower bound, so the
        // shape matters only for whether that bound is present.
        if (rank != 1) return Fail("arrays of rank " + std::to_string(rank) + " are not supported");
        int32_t length = 0;
        if (!ReadCount(length, "array length")) return false;
        auto arrayShape = static_cast<ArrayShape>(shape);
        if (arrayShape == ArrayShape::SingleOffset || arrayShape == ArrayShape::JaggedOffset ||
            arrayShape == ArrayShape::RectangularOffset) {
            int32_t lowerBound = 0;
            if (!ReadInt32(lowerBound)) return false;
            if (lowerBound != 0) return Fail("arrays that do not start at index 0 are not supported");
        }
        MemberType element;
        uint8_t raw = 0;
        if (!ReadByte(raw)) return false;
        if (raw > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            return Fail("unknown array item type " + std::to_string(raw));
        element.binary = static_cast<BinaryType>(raw);
        if (!ReadTypeDetail(element)) return false;
        return ReadArrayItems(id, length, element);
    }

    // Primitive items are packed without record bytes, so they are read here in one go and the
    // node is complete. Other items are records that may contain objects, so the array goes on the
    // stack.
    bool ReadArrayItems(int32_t id, int32_t length, const MemberType& element) {
        size_t count = static_cast<size_t>(length);
        Node node;
        node.kind = NodeKind::Array;
        if (element.binary == BinaryType::Primitive) {
            // Dividing the remaining bytes avoids the overflow that multiplying the count could
            // cause. With 10 bytes left, an Int32 array may have at most 10 / 4 = 2 items, so a
            // length of 3 fails before the resize.
            if (count > Remaining() / MinimumSize(element.primitive))
                return Fail("array length " + std::to_string(length) + " exceeds the data");
            if (!Spend(count)) return false;
            node.values.resize(count);
            for (auto& value : node.values) {
                value.kind = Value::Kind::Primitive;
                if (!ReadPrimitive(element.primitive, value.primitive)) return false;
            }
            return AddNode(id, std::move(node));
        }
        if (!Spend(count)) return false;
        // Only a hint for the allocation: without runs of nulls each item takes at least one byte.
        // A run can push the real count above it, and the vector then grows.
        node.values.reserve(std::min(count, Remaining()));
        open.push_back(OpenObject{id, std::move(node), count, nullptr});
        return true;
    }

    // Reads the values of the open objects, innermost first, until all are complete. An object
    // record met as a value is opened on top, so nesting costs no call depth.
    bool ReadOpenObjects() {
        while (!open.empty()) {
            OpenObject& top = open.back();
            // Tested before reading, so empty arrays and classes close at once, and the type
            // lookup below stays within the member list.
            if (top.node.values.size() == top.count) {
                // The object is moved out before the pop destroys its slot. Inner objects finish
                // first, so they enter the table ahead of the one that holds them.
                OpenObject done = std::move(top);
                open.pop_back();
                if (!AddNode(done.id, std::move(done.node))) return false;
                continue;
            }
            const MemberType* type = nullptr;
            // Arrays and class records without member types leave this null, and each value then
            // has to announce itself with a record byte.
            if (top.info != nullptr && top.info->typed) type = &top.info->types[top.node.values.size()];
            Value value;
            int32_t nulls = 0;
            std::optional<RecordType> inner;
            if (!ReadValue(type, value, top.info == nullptr ? &nulls : nullptr, inner)) return false;
            if (nulls > 0) {
                // The run must fit in the slots still open: with 2 of 5 items read, 3 nulls are
                // accepted and 4 are refused. The resize then adds default values, whose kind is
                // Null.
                if (static_cast<size_t>(nulls) > top.count - top.node.values.size())
                    return Fail("a run of " + std::to_string(nulls) + " nulls overruns its array");
                top.node.values.resize(top.node.values.size() + static_cast<size_t>(nulls));
                continue;
            }
            top.node.values.push_back(value);
            if (!inner) continue;
            // Reading the inner object may push onto `open` and move its elements, which would
            // leave `top` dangling. The holder is therefore remembered by index and looked up
            // again afterwards.
            size_t holder = open.size() - 1;
            int32_t id = 0;
            if (!ReadObject(*inner, id)) return false;
            // The reference was stored before the inner object's id was known, so the id is filled
            // in now. The inner object itself may still be open on top of the holder.
            open[holder].node.values.back().id = id;
        }
        return true;
    }

    // One member or array item. `nulls` is given for array items, which may be runs of nulls.
    // An object record as the value is left in `inner` for the caller to read.
    bool ReadValue(const MemberType* type, Value& value, int32_t* nulls, std::optional<RecordType>& inner) {
        // Only members declared as primitive lack a record byte. All other declared types still
        // start with one, so the declared type is not compared with the record found.
        if (type != nullptr && type->binary == BinaryType::Primitive) {
            value.kind = Value::Kind::Primitive;
            return ReadPrimitive(type->primitive, value.primitive);
        }
        uint8_t raw = 0;
        while (true) {
            if (!ReadByte(raw)) return false;
            // Library records may precede a value, since a nested class record can name a library
            // not declared before. They are not values themselves, so reading goes on until
            // another kind turns up.
            if (raw != static_cast<uint8_t>(RecordType::BinaryLibrary)) break;
            if (!ReadLibrary()) return false;
        }
        switch (static_cast<RecordType>(raw)) {
        case RecordType::ObjectNull:
            value.kind = Value::Kind::Null;
            return true;
        case RecordType::MemberReference:
            value.kind = Value::Kind::Reference;
            return ReadInt32(value.id);
        case RecordType::MemberPrimitiveTyped: {
            PrimitiveType primitive = PrimitiveType::None;
            value.kind = Value::Kind::Primitive;
            return ReadPrimitiveType(primitive) && ReadPrimitive(primitive, value.primitive);
        }
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            // A class member is a single slot, so a run of nulls makes sense only for array items,
            // where the caller passes a counter.
            if (nulls == nullptr) return Fail("a run of nulls outside an array");
            if (static_cast<RecordType>(raw) == RecordType::ObjectNullMultiple256) {
                uint8_t count = 0;
                if (!ReadByte(count)) return false;
                *nulls = count;
            } else if (!ReadInt32(*nulls)) {
                return false;
            }
            // A run of 0 has to fail: the caller takes a zero count to mean that there was no run
            // and would store one null that the data does not contain.
            if (*nulls <= 0) return Fail("a run of " + std::to_string(*nulls) + " nulls");
            value.kind = Value::Kind::Null;
            return true;
        }
        default:
            if (!IsObjectRecord(raw))
                return Fail("unexpected record type " + std::to_string(raw) + " as a value");
            value.kind = Value::Kind::Reference;
            inner = static_cast<RecordType>(raw);
            return true;
        }
    }

    // An object whose values are still being read.
    struct OpenObject {
        // Kept beside the node because Node has no id field; it becomes the key in the table on
        // completion.
        int32_t id = 0;
        Node node;
        size_t count = 0;                // the values it holds
        const ClassInfo* info = nullptr; // class records; null for arrays
    };

    std::span<const uint8_t> data;
    // Never exceeds the size of the data, which is what keeps Remaining from wrapping around.
    size_t position = 0;
    size_t budget;
    // The sum of the declared value counts, with nulls included. Strings add nothing to it.
    size_t valuesRead = 0;
    Graph* graph = nullptr;
    std::unordered_set<int32_t> libraries;
    // Maps the id of the object that spelled out a class to the index of that class in the graph.
    std::unordered_map<int32_t, size_t> classByObject;
    // The innermost object is at the back. References into this vector do not survive a push.
    std::vector<OpenObject> open;
    std::string error;
};

} // namespace

// The caller should discard the graph when this returns false, as it may be partly filled and can
// hold references to nodes that were never added.
bool ParseGraph(std::span<const uint8_t> bytes, Graph& graph) {
    GraphParser parser(bytes);
    if (parser.Parse(graph)) return true;
    Debug::LogError("BinaryFormatter: the data is not a readable object graph: " + parser.Error() + ".");
    return false;
}

} // namespace Ostra::Nrbf
