#include "platform/Nrbf.h"

#include "platform/Base64.h"
#include "platform/Debug.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace Ostra {

namespace {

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
// Deeper nesting than this is taken as hostile input; real records nest a handful of levels.
constexpr int maxDepth = 64;

template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>; // clang 14 does not deduce aggregates

template <class T> struct PlainTraits;
template <> struct PlainTraits<bool> {
    static constexpr PrimitiveType type = PrimitiveType::Boolean;
    static constexpr std::string_view systemName = "System.Boolean";
};
template <> struct PlainTraits<int32_t> {
    static constexpr PrimitiveType type = PrimitiveType::Int32;
    static constexpr std::string_view systemName = "System.Int32";
};
template <> struct PlainTraits<int64_t> {
    static constexpr PrimitiveType type = PrimitiveType::Int64;
    static constexpr std::string_view systemName = "System.Int64";
};
template <> struct PlainTraits<float> {
    static constexpr PrimitiveType type = PrimitiveType::Single;
    static constexpr std::string_view systemName = "System.Single";
};
template <> struct PlainTraits<double> {
    static constexpr PrimitiveType type = PrimitiveType::Double;
    static constexpr std::string_view systemName = "System.Double";
};
template <> struct PlainTraits<NullableString> {
    static constexpr PrimitiveType type = PrimitiveType::None;
    static constexpr std::string_view systemName = "System.String";
};

std::string ListClassName(std::string_view elementAssemblyQualifiedName) {
    return std::string(listClassPrefix) + "[[" + std::string(elementAssemblyQualifiedName) + "]]";
}

std::string RecordQualifiedName(std::string_view className) {
    return std::string(className) + ", " + std::string(BinaryFormatter::libraryName);
}

template <class T> std::string PlainQualifiedName() {
    return std::string(PlainTraits<T>::systemName) + std::string(systemLibrary);
}

// The capacity of a list filled by adding items one by one.
int32_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    size_t capacity = 4;
    while (capacity < count)
        capacity *= 2;
    return static_cast<int32_t>(std::min<size_t>(capacity, std::numeric_limits<int32_t>::max()));
}

struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string className;
    int32_t libraryId = 0;

    bool operator==(const MemberType&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Writing

// Grows as the runtime's memory stream does, so the padded buffer matches its size.
class OutputBuffer {
public:
    void Write(const uint8_t* data, size_t size) {
        size_t needed = length + size;
        if (needed > bytes.size()) {
            size_t capacity = std::max<size_t>(needed, 256);
            capacity = std::max(capacity, bytes.size() * 2);
            bytes.resize(capacity);
        }
        if (size != 0) std::memcpy(bytes.data() + length, data, size);
        length = needed;
    }
    void Byte(uint8_t value) { Write(&value, 1); }
    void Type(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    void UInt32(uint32_t value) {
        uint8_t b[4];
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<uint8_t>(value >> (8 * i));
        Write(b, 4);
    }
    void UInt64(uint64_t value) {
        uint8_t b[8];
        for (int i = 0; i < 8; ++i)
            b[i] = static_cast<uint8_t>(value >> (8 * i));
        Write(b, 8);
    }
    void Int32(int32_t value) { UInt32(static_cast<uint32_t>(value)); }
    // A length-prefixed UTF-8 string: the length in 7-bit groups, byte by byte, then the text.
    void String(std::string_view text) {
        uint32_t size = static_cast<uint32_t>(text.size());
        while (size >= 0x80) {
            Byte(static_cast<uint8_t>(size | 0x80));
            size >>= 7;
        }
        Byte(static_cast<uint8_t>(size));
        Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }

    std::vector<uint8_t> Graph() const {
        return {bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length)};
    }
    const std::vector<uint8_t>& Buffer() const { return bytes; }

private:
    std::vector<uint8_t> bytes;
    size_t length = 0;
};

struct Member {
    std::string name;
    FieldRef field;
    int32_t enumValue = 0; // the enum's value, read while visiting (the visitor's copy dies after)
};

class MemberCollector : public FieldVisitor {
public:
    std::vector<Member> members;
    void Visit(std::string_view name, const FieldRef& field) override {
        Member member{std::string(name), field, 0};
        if (const auto* e = std::get_if<EnumRef>(&field)) member.enumValue = *e->value;
        members.push_back(std::move(member));
    }
};

std::vector<Member> CollectMembers(const Record& record) {
    MemberCollector collector;
    // Writers only read through the visitor.
    const_cast<Record&>(record).VisitFields(collector);
    return std::move(collector.members);
}

class GraphWriter {
public:
    OutputBuffer WriteRoot(const Record& root) {
        IdOf(&root);
        return Finish();
    }

    OutputBuffer WriteListRoot(RecordListRef list) {
        int32_t id = nextId++;
        pending.push_back([this, list, id] { WriteRecordList(id, list); });
        return Finish();
    }

private:
    struct ClassMetadata {
        int32_t metadataId;
        std::vector<std::string> names;
        std::vector<MemberType> types;
    };

    OutputBuffer Finish() {
        out.Type(RecordType::SerializedStreamHeader);
        out.Int32(1);  // root id: the first object numbered
        out.Int32(-1); // header id
        out.Int32(1);  // major version
        out.Int32(0);  // minor version
        while (!pending.empty()) {
            auto job = std::move(pending.front());
            pending.pop_front();
            job();
        }
        out.Type(RecordType::MessageEnd);
        return std::move(out);
    }

    // Class records are written once, after the record that first refers to them.
    int32_t IdOf(const Record* record) {
        auto it = recordIds.find(record);
        if (it != recordIds.end()) return it->second;
        int32_t id = nextId++;
        recordIds.emplace(record, id);
        pending.push_back([this, record, id] { WriteRecord(id, *record); });
        return id;
    }

    // Value types (value records, enums) are written inline under negative ids, as .NET does.
    int32_t InlineId() { return -(nextId++); }

    void EnsureLibrary() {
        if (libraryId != 0) return;
        libraryId = nextId++;
        out.Type(RecordType::BinaryLibrary);
        out.Int32(libraryId);
        out.String(BinaryFormatter::libraryName);
    }

    void Reference(int32_t id) {
        out.Type(RecordType::MemberReference);
        out.Int32(id);
    }

    void Nulls(int32_t count) {
        if (count == 0) return;
        if (count == 1) {
            out.Type(RecordType::ObjectNull);
        } else if (count < 256) {
            out.Type(RecordType::ObjectNullMultiple256);
            out.Byte(static_cast<uint8_t>(count));
        } else {
            out.Type(RecordType::ObjectNullMultiple);
            out.Int32(count);
        }
    }

    void StringValue(const std::string& text) {
        auto it = stringIds.find(text);
        if (it != stringIds.end()) {
            Reference(it->second);
            return;
        }
        int32_t id = nextId++;
        stringIds.emplace(text, id);
        out.Type(RecordType::BinaryObjectString);
        out.Int32(id);
        out.String(text);
    }

    void ClassHeader(int32_t id, const std::string& className, const std::vector<std::string>& names,
                     const std::vector<MemberType>& types, bool system) {
        auto known = classes.find(className);
        if (known != classes.end() && known->second.names == names && known->second.types == types) {
            out.Type(RecordType::ClassWithId);
            out.Int32(id);
            out.Int32(known->second.metadataId);
            return;
        }
        bool needsLibrary = !system || std::any_of(types.begin(), types.end(), [](const MemberType& t) {
            return t.binary == BinaryType::Class;
        });
        if (needsLibrary) EnsureLibrary();
        out.Type(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        out.Int32(id);
        out.String(className);
        out.Int32(static_cast<int32_t>(names.size()));
        for (const auto& name : names)
            out.String(name);
        for (const auto& type : types)
            out.Byte(static_cast<uint8_t>(type.binary));
        for (const auto& type : types) {
            switch (type.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                out.Byte(static_cast<uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                out.String(type.className);
                break;
            case BinaryType::Class:
                out.String(type.className);
                out.Int32(libraryId);
                break;
            default:
                break;
            }
        }
        if (!system) out.Int32(libraryId);
        if (known == classes.end()) classes.emplace(className, ClassMetadata{id, names, types});
    }

    static MemberType TypeOf(const FieldRef& field) {
        return std::visit(
            Overloaded{
                [](bool*) {
                    return MemberType{BinaryType::Primitive, PrimitiveType::Boolean, {}, 0};
                },
                [](int32_t*) {
                    return MemberType{BinaryType::Primitive, PrimitiveType::Int32, {}, 0};
                },
                [](int64_t*) {
                    return MemberType{BinaryType::Primitive, PrimitiveType::Int64, {}, 0};
                },
                [](float*) {
                    return MemberType{BinaryType::Primitive, PrimitiveType::Single, {}, 0};
                },
                [](double*) {
                    return MemberType{BinaryType::Primitive, PrimitiveType::Double, {}, 0};
                },
                [](NullableString*) {
                    return MemberType{BinaryType::String, PrimitiveType::None, {}, 0};
                },
                [](const EnumRef& e) {
                    return MemberType{BinaryType::Class, PrimitiveType::None, std::string(e.typeName), 0};
                },
                [](const ValueRecord& v) {
                    return MemberType{BinaryType::Class, PrimitiveType::None,
                                      std::string(v.record->ClassName()), 0};
                },
                [](const RecordSlot& s) {
                    return MemberType{BinaryType::Class, PrimitiveType::None,
                                      std::string(s.DeclaredClassName()), 0};
                },
                [](const RecordListRef& l) {
                    return MemberType{BinaryType::SystemClass, PrimitiveType::None,
                                      ListClassName(RecordQualifiedName(l.ElementClassName())), 0};
                },
                []<class T>(const PlainList<T>&) {
                    return MemberType{BinaryType::SystemClass, PrimitiveType::None,
                                      ListClassName(PlainQualifiedName<T>()), 0};
                },
                []<class T>(const PlainArray<T>&) {
                    if constexpr (std::is_same_v<T, NullableString>)
                        return MemberType{BinaryType::StringArray, PrimitiveType::None, {}, 0};
                    else
                        return MemberType{BinaryType::PrimitiveArray, PlainTraits<T>::type, {}, 0};
                },
            },
            field);
    }

    void WriteRecord(int32_t id, const Record& record) {
        std::vector<Member> members = CollectMembers(record);
        std::vector<std::string> names;
        std::vector<MemberType> types;
        for (const auto& member : members) {
            names.push_back(member.name);
            types.push_back(TypeOf(member.field));
        }
        ClassHeader(id, std::string(record.ClassName()), names, types, false);
        for (const auto& member : members) {
            std::visit([&](const auto& field) { WriteValue(field, member); }, member.field);
        }
    }

    void WriteValue(bool* v, const Member&) { out.Byte(*v ? 1 : 0); }
    void WriteValue(int32_t* v, const Member&) { out.Int32(*v); }
    void WriteValue(int64_t* v, const Member&) { out.UInt64(static_cast<uint64_t>(*v)); }
    void WriteValue(float* v, const Member&) { out.UInt32(std::bit_cast<uint32_t>(*v)); }
    void WriteValue(double* v, const Member&) { out.UInt64(std::bit_cast<uint64_t>(*v)); }
    void WriteValue(NullableString* v, const Member&) {
        if (!*v)
            out.Type(RecordType::ObjectNull);
        else
            StringValue(**v);
    }
    void WriteValue(const EnumRef& e, const Member& member) {
        ClassHeader(InlineId(), std::string(e.typeName), {"value__"},
                    {MemberType{BinaryType::Primitive, PrimitiveType::Int32, {}, 0}}, false);
        out.Int32(member.enumValue);
    }
    void WriteValue(const ValueRecord& v, const Member&) { WriteRecord(InlineId(), *v.record); }
    void WriteValue(const RecordSlot& s, const Member&) {
        std::shared_ptr<Record> target = s.Get();
        if (!target)
            out.Type(RecordType::ObjectNull);
        else
            Reference(IdOf(target.get()));
    }
    void WriteValue(const RecordListRef& l, const Member&) {
        if (l.IsNull()) {
            out.Type(RecordType::ObjectNull);
            return;
        }
        int32_t id = nextId++;
        pending.push_back([this, l, id] { WriteRecordList(id, l); });
        Reference(id);
    }
    template <class T> void WriteValue(const PlainList<T>& l, const Member&) {
        if (!*l.items) {
            out.Type(RecordType::ObjectNull);
            return;
        }
        int32_t id = nextId++;
        pending.push_back([this, items = l.items, id] { WritePlainList<T>(id, **items); });
        Reference(id);
    }
    template <class T> void WriteValue(const PlainArray<T>& a, const Member&) {
        if (!*a.items) {
            out.Type(RecordType::ObjectNull);
            return;
        }
        int32_t id = nextId++;
        pending.push_back([this, items = a.items, id] {
            WritePlainArray<T>(id, **items, static_cast<int32_t>((*items)->size()));
        });
        Reference(id);
    }

    void ListHeader(int32_t id, const std::string& className, MemberType itemsType) {
        ClassHeader(id, className, {"_items", "_size", "_version"},
                    {std::move(itemsType), MemberType{BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
                     MemberType{BinaryType::Primitive, PrimitiveType::Int32, {}, 0}},
                    true);
    }

    void WriteRecordList(int32_t id, RecordListRef list) {
        std::string element(list.ElementClassName());
        size_t count = list.Size();
        ListHeader(id, ListClassName(RecordQualifiedName(element)),
                   MemberType{BinaryType::Class, PrimitiveType::None, element + "[]", 0});
        int32_t itemsId = nextId++;
        Reference(itemsId);
        out.Int32(static_cast<int32_t>(count));
        out.Int32(static_cast<int32_t>(count)); // version: one change per item added
        pending.push_back([this, list, itemsId] { WriteRecordArray(itemsId, list); });
    }

    void WriteRecordArray(int32_t id, RecordListRef list) {
        std::string element(list.ElementClassName());
        size_t count = list.Size();
        int32_t capacity = ListCapacity(count);
        EnsureLibrary();
        out.Type(RecordType::BinaryArray);
        out.Int32(id);
        out.Byte(static_cast<uint8_t>(ArrayShape::Single));
        out.Int32(1);
        out.Int32(capacity);
        out.Byte(static_cast<uint8_t>(BinaryType::Class));
        out.String(element);
        out.Int32(libraryId);
        if (list.HoldsValues()) {
            for (size_t i = 0; i < count; ++i)
                WriteRecord(InlineId(), *list.At(i));
            // The unused slots of an array of value types hold default values.
            if (static_cast<size_t>(capacity) > count) {
                std::shared_ptr<Record> blank = list.Create();
                for (size_t i = count; i < static_cast<size_t>(capacity); ++i)
                    WriteRecord(InlineId(), *blank);
            }
            return;
        }
        int32_t nulls = 0;
        for (size_t i = 0; i < count; ++i) {
            const Record* item = list.At(i);
            if (item == nullptr) {
                ++nulls;
                continue;
            }
            Nulls(nulls);
            nulls = 0;
            Reference(IdOf(item));
        }
        Nulls(nulls + capacity - static_cast<int32_t>(count));
    }

    template <class T> void WritePlainList(int32_t id, const std::vector<T>& items) {
        MemberType itemsType = std::is_same_v<T, NullableString>
                                   ? MemberType{BinaryType::StringArray, PrimitiveType::None, {}, 0}
                                   : MemberType{BinaryType::PrimitiveArray, PlainTraits<T>::type, {}, 0};
        ListHeader(id, ListClassName(PlainQualifiedName<T>()), itemsType);
        int32_t itemsId = nextId++;
        Reference(itemsId);
        out.Int32(static_cast<int32_t>(items.size()));
        out.Int32(static_cast<int32_t>(items.size()));
        pending.push_back(
            [this, &items, itemsId] { WritePlainArray<T>(itemsId, items, ListCapacity(items.size())); });
    }

    template <class T> void WritePlainArray(int32_t id, const std::vector<T>& items, int32_t length) {
        if constexpr (std::is_same_v<T, NullableString>) {
            out.Type(RecordType::ArraySingleString);
            out.Int32(id);
            out.Int32(length);
            int32_t nulls = 0;
            for (const auto& item : items) {
                if (!item) {
                    ++nulls;
                    continue;
                }
                Nulls(nulls);
                nulls = 0;
                StringValue(*item);
            }
            Nulls(nulls + length - static_cast<int32_t>(items.size()));
        } else {
            out.Type(RecordType::ArraySinglePrimitive);
            out.Int32(id);
            out.Int32(length);
            out.Byte(static_cast<uint8_t>(PlainTraits<T>::type));
            for (int32_t i = 0; i < length; ++i) {
                T item = static_cast<size_t>(i) < items.size() ? items[static_cast<size_t>(i)] : T{};
                if constexpr (std::is_same_v<T, bool>)
                    out.Byte(item ? 1 : 0);
                else if constexpr (std::is_same_v<T, int32_t>)
                    out.Int32(item);
                else if constexpr (std::is_same_v<T, int64_t>)
                    out.UInt64(static_cast<uint64_t>(item));
                else if constexpr (std::is_same_v<T, float>)
                    out.UInt32(std::bit_cast<uint32_t>(item));
                else
                    out.UInt64(std::bit_cast<uint64_t>(item));
            }
        }
    }

    OutputBuffer out;
    int32_t nextId = 1;
    int32_t libraryId = 0;
    std::unordered_map<const Record*, int32_t> recordIds;
    std::unordered_map<std::string, int32_t> stringIds;
    std::map<std::string, ClassMetadata> classes;
    std::deque<std::function<void()>> pending;
};

// ---------------------------------------------------------------------------------------------
// Reading, first pass: the records into a table of objects by id.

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

bool IsValidPrimitive(uint8_t type) {
    return type >= 1 && type <= 16 && type != 4;
}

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

class GraphParser {
public:
    explicit GraphParser(std::span<const uint8_t> bytes) : data(bytes), budget(bytes.size() * 8 + 65536) {}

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
            if (!ReadObject(static_cast<RecordType>(type), 0, id)) return false;
        }
        result.valueCount = valuesRead;
        return true;
    }

    const std::string& Error() const { return error; }

private:
    static bool IsObjectRecord(uint8_t type) {
        return (type >= 1 && type <= 7) || (type >= 15 && type <= 17);
    }

    bool Fail(const std::string& message) {
        if (error.empty()) error = message + " (at byte " + std::to_string(position) + ")";
        return false;
    }

    size_t Remaining() const { return data.size() - position; }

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

    bool ReadCount(int32_t& value, std::string_view what) {
        if (!ReadInt32(value)) return false;
        if (value < 0) return Fail("negative " + std::string(what) + " " + std::to_string(value));
        return true;
    }

    bool ReadString(std::string& text) {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = 0;
            if (!ReadByte(b)) return false;
            if (shift == 28 && b > 0x07) return Fail("a string length is out of range");
            length |= uint32_t{static_cast<uint8_t>(b & 0x7F)} << shift;
            if ((b & 0x80) == 0) break;
        }
        const uint8_t* bytes = nullptr;
        if (!Take(length, bytes)) return false;
        text.assign(reinterpret_cast<const char*>(bytes), length);
        return true;
    }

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

    bool ReadPrimitiveType(PrimitiveType& type) {
        uint8_t raw = 0;
        if (!ReadByte(raw)) return false;
        if (!IsValidPrimitive(raw)) return Fail("unknown primitive type " + std::to_string(raw));
        type = static_cast<PrimitiveType>(raw);
        return true;
    }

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

    bool AddNode(int32_t id, Node node) {
        if (graph->nodes.contains(id)) return Fail("object id " + std::to_string(id) + " is used twice");
        graph->nodes.emplace(id, std::move(node));
        return true;
    }

    bool ReadClassInfo(ClassInfo& info, int32_t& id) {
        int32_t count = 0;
        if (!ReadInt32(id) || !ReadString(info.name) || !ReadCount(count, "member count")) return false;
        if (static_cast<size_t>(count) > Remaining())
            return Fail("member count " + std::to_string(count) + " is too large");
        info.memberNames.resize(static_cast<size_t>(count));
        for (auto& name : info.memberNames)
            if (!ReadString(name)) return false;
        return true;
    }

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

    bool ReadObject(RecordType type, int depth, int32_t& id) {
        if (depth > maxDepth) return Fail("records are nested too deeply");
        switch (type) {
        case RecordType::ClassWithId: {
            int32_t metadataId = 0;
            if (!ReadInt32(id) || !ReadInt32(metadataId)) return false;
            auto known = classByObject.find(metadataId);
            if (known == classByObject.end())
                return Fail("object " + std::to_string(id) + " refers to unknown class metadata " +
                            std::to_string(metadataId));
            return ReadMembers(id, known->second, depth);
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
            if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
                int32_t libraryId = 0;
                if (!ReadInt32(libraryId) || !CheckLibrary(libraryId)) return false;
            }
            size_t index = graph->classes.size();
            graph->classes.push_back(std::move(info));
            classByObject[id] = index;
            return ReadMembers(id, index, depth);
        }
        case RecordType::BinaryObjectString: {
            Node node;
            node.kind = NodeKind::String;
            if (!ReadInt32(id) || !ReadString(node.text)) return false;
            return AddNode(id, std::move(node));
        }
        case RecordType::BinaryArray:
            return ReadBinaryArray(id, depth);
        case RecordType::ArraySinglePrimitive: {
            int32_t length = 0;
            MemberType element{BinaryType::Primitive, PrimitiveType::None, {}, 0};
            if (!ReadInt32(id) || !ReadCount(length, "array length") || !ReadPrimitiveType(element.primitive))
                return false;
            return ReadArrayItems(id, length, element, depth);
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
            return ReadArrayItems(id, length, element, depth);
        }
        default:
            return Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
        }
    }

    bool ReadMembers(int32_t id, size_t classIndex, int depth) {
        const ClassInfo& info = graph->classes[classIndex]; // a deque: stays valid while more are added
        Node node;
        node.kind = NodeKind::Class;
        node.classIndex = classIndex;
        if (!Spend(info.memberNames.size())) return false;
        node.values.resize(info.memberNames.size());
        for (size_t i = 0; i < node.values.size(); ++i) {
            if (!ReadValue(info.typed ? &info.types[i] : nullptr, depth, node.values[i], nullptr))
                return false;
        }
        return AddNode(id, std::move(node));
    }

    bool ReadBinaryArray(int32_t& id, int depth) {
        uint8_t shape = 0;
        int32_t rank = 0;
        if (!ReadInt32(id) || !ReadByte(shape) || !ReadInt32(rank)) return false;
        if (shape > static_cast<uint8_t>(ArrayShape::RectangularOffset))
            return Fail("unknown array shape " + std::to_string(shape));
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
        return ReadArrayItems(id, length, element, depth);
    }

    bool ReadArrayItems(int32_t id, int32_t length, const MemberType& element, int depth) {
        size_t count = static_cast<size_t>(length);
        Node node;
        node.kind = NodeKind::Array;
        if (element.binary == BinaryType::Primitive) {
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
        node.values.reserve(std::min(count, Remaining()));
        while (node.values.size() < count) {
            Value value;
            int32_t nulls = 0;
            if (!ReadValue(nullptr, depth, value, &nulls)) return false;
            if (nulls > 0) {
                if (static_cast<size_t>(nulls) > count - node.values.size())
                    return Fail("a run of " + std::to_string(nulls) + " nulls overruns its array");
                node.values.resize(node.values.size() + static_cast<size_t>(nulls));
            } else {
                node.values.push_back(value);
            }
        }
        return AddNode(id, std::move(node));
    }

    // One member or array item. `nulls` is given for array items, which may be runs of nulls.
    bool ReadValue(const MemberType* type, int depth, Value& value, int32_t* nulls) {
        if (type != nullptr && type->binary == BinaryType::Primitive) {
            value.kind = Value::Kind::Primitive;
            return ReadPrimitive(type->primitive, value.primitive);
        }
        uint8_t raw = 0;
        while (true) {
            if (!ReadByte(raw)) return false;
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
            if (nulls == nullptr) return Fail("a run of nulls outside an array");
            if (static_cast<RecordType>(raw) == RecordType::ObjectNullMultiple256) {
                uint8_t count = 0;
                if (!ReadByte(count)) return false;
                *nulls = count;
            } else if (!ReadInt32(*nulls)) {
                return false;
            }
            if (*nulls <= 0) return Fail("a run of " + std::to_string(*nulls) + " nulls");
            value.kind = Value::Kind::Null;
            return true;
        }
        default:
            if (!IsObjectRecord(raw))
                return Fail("unexpected record type " + std::to_string(raw) + " as a value");
            value.kind = Value::Kind::Reference;
            return ReadObject(static_cast<RecordType>(raw), depth + 1, value.id);
        }
    }

    std::span<const uint8_t> data;
    size_t position = 0;
    size_t budget;
    size_t valuesRead = 0;
    Graph* graph = nullptr;
    std::unordered_set<int32_t> libraries;
    std::unordered_map<int32_t, size_t> classByObject;
    std::string error;
};

// ---------------------------------------------------------------------------------------------
// Reading, second pass: the object table into records.

template <class T> std::string_view PlainName() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "long";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else
        return "string";
}

bool IsSigned(PrimitiveType type) {
    return type == PrimitiveType::SByte || type == PrimitiveType::Int16 || type == PrimitiveType::Int32 ||
           type == PrimitiveType::Int64;
}

bool IsUnsigned(PrimitiveType type) {
    return type == PrimitiveType::Byte || type == PrimitiveType::UInt16 || type == PrimitiveType::UInt32 ||
           type == PrimitiveType::UInt64;
}

// Converts without loss; false when the stored value does not fit the member.
template <class T> bool ConvertPrimitive(const Primitive& p, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (p.type != PrimitiveType::Boolean) return false;
        out = p.bits != 0;
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (IsSigned(p.type)) {
            auto v = static_cast<int64_t>(p.bits);
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (IsUnsigned(p.type)) {
            if (p.bits > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(p.bits);
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, float>) {
        if (p.type != PrimitiveType::Single) return false;
        out = std::bit_cast<float>(static_cast<uint32_t>(p.bits));
        return true;
    } else {
        if (p.type == PrimitiveType::Double) {
            out = std::bit_cast<double>(p.bits);
            return true;
        }
        if (p.type == PrimitiveType::Single) {
            out = static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(p.bits)));
            return true;
        }
        return false;
    }
}

class GraphBuilder {
public:
    explicit GraphBuilder(const Graph& graph) : graph(graph), budget(graph.valueCount * 4 + 1024) {}

    std::unique_ptr<Record> BuildRoot() {
        const Node* node = Find(graph.rootId, NodeKind::Class, "the root object");
        if (node == nullptr) return nullptr;
        const std::string& className = graph.classes[node->classIndex].name;
        std::unique_ptr<Record> root = RecordRegistry::Create(className);
        if (!root) {
            Fail("the root object's class '" + className + "' is not a known record class");
            return nullptr;
        }
        if (!Fill(graph.rootId, *node, *root)) return nullptr;
        return root;
    }

    bool BuildRootList(RecordListRef list) {
        Value root;
        root.kind = Value::Kind::Reference;
        root.id = graph.rootId;
        return Assign("the root", list, root);
    }

    const std::string& Error() const { return error; }

private:
    friend class MemberReader;

    bool Fail(const std::string& message) {
        if (error.empty()) error = message;
        return false;
    }

    bool Spend() {
        if (budget == 0) return Fail("the graph expands to more values than its size allows");
        --budget;
        return true;
    }

    const Node* Find(int32_t id, NodeKind kind, std::string_view what) {
        auto it = graph.nodes.find(id);
        if (it == graph.nodes.end()) {
            Fail(std::string(what) + " refers to object id " + std::to_string(id) +
                 ", which is not in the data");
            return nullptr;
        }
        if (it->second.kind != kind) {
            static constexpr std::string_view kinds[] = {"a string", "a class record", "an array"};
            Fail(std::string(what) + " should be " + std::string(kinds[static_cast<int>(kind)]) + " but is " +
                 std::string(kinds[static_cast<int>(it->second.kind)]));
            return nullptr;
        }
        return &it->second;
    }

    const Node* FindReferenced(const Value& value, NodeKind kind, std::string_view what) {
        if (value.kind != Value::Kind::Reference) {
            Fail(std::string(what) + " holds a " + (value.kind == Value::Kind::Null ? "null" : "primitive") +
                 " where an object was expected");
            return nullptr;
        }
        return Find(value.id, kind, what);
    }

    // Marks an object as being built: meeting it again before it is done is a cycle.
    bool Enter(int32_t id) {
        if (depth >= maxDepth) return Fail("records are nested too deeply");
        if (!inProgress.insert(id).second)
            return Fail("object id " + std::to_string(id) + " contains itself (a reference cycle)");
        ++depth;
        return true;
    }

    void Leave(int32_t id) {
        inProgress.erase(id);
        --depth;
    }

    bool Fill(int32_t id, const Node& node, Record& target);

    static std::string Quoted(std::string_view name) { return "member '" + std::string(name) + "'"; }

    template <class T> bool Assign(std::string_view name, T* target, const Value& value) {
        if (!Spend()) return false;
        if (value.kind != Value::Kind::Primitive || !ConvertPrimitive(value.primitive, *target))
            return Fail(Quoted(name) + " does not hold a value of type " + std::string(PlainName<T>()));
        return true;
    }

    bool Assign(std::string_view name, NullableString* target, const Value& value) {
        if (!Spend()) return false;
        if (value.kind == Value::Kind::Null) {
            target->reset();
            return true;
        }
        const Node* node = FindReferenced(value, NodeKind::String, Quoted(name));
        if (node == nullptr) return false;
        *target = node->text;
        return true;
    }

    bool Assign(std::string_view name, const EnumRef& target, const Value& value) {
        if (!Spend()) return false;
        if (value.kind == Value::Kind::Primitive) return Assign(name, target.value, value);
        const Node* node = FindReferenced(value, NodeKind::Class, Quoted(name));
        if (node == nullptr) return false;
        const ClassInfo& info = graph.classes[node->classIndex];
        if (info.name != target.typeName)
            return Fail(Quoted(name) + " holds a '" + info.name + "' where the enum '" +
                        std::string(target.typeName) + "' was expected");
        auto member = std::find(info.memberNames.begin(), info.memberNames.end(), "value__");
        if (member == info.memberNames.end()) return Fail(Quoted(name) + " is an enum without 'value__'");
        return Assign(name, target.value,
                      node->values[static_cast<size_t>(member - info.memberNames.begin())]);
    }

    bool Assign(std::string_view name, const ValueRecord& target, const Value& value) {
        if (!Spend()) return false;
        const Node* node = FindReferenced(value, NodeKind::Class, Quoted(name));
        return node != nullptr && Fill(value.id, *node, *target.record);
    }

    template <class Create>
    bool Shared(std::string_view what, std::string_view declared, Create create, const Value& value,
                std::shared_ptr<Record>& result) {
        if (!Spend()) return false;
        if (value.kind == Value::Kind::Null) {
            result.reset();
            return true;
        }
        if (value.kind == Value::Kind::Reference) {
            auto done = built.find(value.id);
            if (done != built.end()) {
                result = done->second;
                return true;
            }
        }
        const Node* node = FindReferenced(value, NodeKind::Class, what);
        if (node == nullptr) return false;
        const std::string& className = graph.classes[node->classIndex].name;
        std::shared_ptr<Record> record = className == declared ? create() : RecordRegistry::Create(className);
        if (!record) return Fail(std::string(what) + " holds an unknown record class '" + className + "'");
        if (!Fill(value.id, *node, *record)) return false;
        built.emplace(value.id, record);
        result = std::move(record);
        return true;
    }

    bool Assign(std::string_view name, const RecordSlot& target, const Value& value) {
        std::shared_ptr<Record> record;
        if (!Shared(
                Quoted(name), target.DeclaredClassName(), [&] { return target.Create(); }, value, record))
            return false;
        if (!target.Set(record))
            return Fail(Quoted(name) + " holds a '" + std::string(record->ClassName()) + "' where a '" +
                        std::string(target.DeclaredClassName()) + "' was expected");
        return true;
    }

    // The items of a List`1 object: the first _size entries of its _items array.
    struct ListItems {
        int32_t listId = 0;
        int32_t arrayId = 0;
        std::span<const Value> items;
    };

    bool FindList(std::string_view name, const Value& value, ListItems& list) {
        const Node* node = FindReferenced(value, NodeKind::Class, Quoted(name));
        if (node == nullptr) return false;
        const ClassInfo& info = graph.classes[node->classIndex];
        if (!info.name.starts_with(listClassPrefix))
            return Fail(Quoted(name) + " holds a '" + info.name + "' where a list was expected");
        auto member = [&](std::string_view memberName) -> const Value* {
            auto it = std::find(info.memberNames.begin(), info.memberNames.end(), memberName);
            return it == info.memberNames.end()
                       ? nullptr
                       : &node->values[static_cast<size_t>(it - info.memberNames.begin())];
        };
        const Value* items = member("_items");
        const Value* sizeValue = member("_size");
        if (items == nullptr || sizeValue == nullptr)
            return Fail(Quoted(name) + " is a list without items or size");
        int32_t size = 0;
        if (sizeValue->kind != Value::Kind::Primitive || !ConvertPrimitive(sizeValue->primitive, size) ||
            size < 0)
            return Fail(Quoted(name) + " has a bad item count");
        list.listId = value.id;
        if (items->kind == Value::Kind::Null) {
            if (size != 0) return Fail(Quoted(name) + " counts items but has no item array");
            list.arrayId = list.listId;
            list.items = {};
            return true;
        }
        const Node* array = FindReferenced(*items, NodeKind::Array, Quoted(name));
        if (array == nullptr) return false;
        if (static_cast<size_t>(size) > array->values.size())
            return Fail(Quoted(name) + " counts " + std::to_string(size) + " items but its array holds " +
                        std::to_string(array->values.size()));
        list.arrayId = items->id;
        list.items = std::span<const Value>(array->values).first(static_cast<size_t>(size));
        return true;
    }

    // Runs `body` with the list and its array marked as being built.
    template <class Body> bool WithList(std::string_view name, const Value& value, Body body) {
        ListItems list;
        if (!FindList(name, value, list) || !Enter(list.listId)) return false;
        bool ok = true;
        if (list.arrayId != list.listId) ok = Enter(list.arrayId);
        if (ok) {
            ok = body(list.items);
            if (list.arrayId != list.listId) Leave(list.arrayId);
        }
        Leave(list.listId);
        return ok;
    }

    bool Assign(std::string_view name, const RecordListRef& target, const Value& value) {
        if (!Spend()) return false;
        if (value.kind == Value::Kind::Null) {
            target.SetNull();
            return true;
        }
        return WithList(name, value, [&](std::span<const Value> items) {
            target.Reset();
            for (const Value& item : items) {
                if (target.HoldsValues()) {
                    if (!Assign(name, ValueRecord{&target.AppendValue()}, item)) return false;
                    continue;
                }
                std::shared_ptr<Record> record;
                if (!Shared(
                        Quoted(name), target.ElementClassName(), [&] { return target.Create(); }, item,
                        record))
                    return false;
                if (!target.AppendShared(record))
                    return Fail(Quoted(name) + " holds a '" + std::string(record->ClassName()) +
                                "' in a list of '" + std::string(target.ElementClassName()) + "'");
            }
            return true;
        });
    }

    template <class T>
    bool AssignItems(std::string_view name, std::span<const Value> items, NullableList<T>& target) {
        std::vector<T> result;
        result.reserve(items.size());
        for (const Value& item : items) {
            T slot{};
            if (!Assign(name, &slot, item)) return false;
            result.push_back(std::move(slot));
        }
        target = std::move(result);
        return true;
    }

    template <class T> bool Assign(std::string_view name, const PlainList<T>& target, const Value& value) {
        if (!Spend()) return false;
        if (value.kind == Value::Kind::Null) {
            target.items->reset();
            return true;
        }
        return WithList(name, value, [&](std::span<const Value> items) {
            return AssignItems(name, items, *target.items);
        });
    }

    template <class T> bool Assign(std::string_view name, const PlainArray<T>& target, const Value& value) {
        if (!Spend()) return false;
        if (value.kind == Value::Kind::Null) {
            target.items->reset();
            return true;
        }
        const Node* array = FindReferenced(value, NodeKind::Array, Quoted(name));
        return array != nullptr && AssignItems(name, array->values, *target.items);
    }

    const Graph& graph;
    size_t budget;
    int depth = 0;
    std::unordered_set<int32_t> inProgress;
    std::unordered_map<int32_t, std::shared_ptr<Record>> built;
    std::string error;
};

// Fills a record's members from a class object; members missing from the data keep their values.
class MemberReader : public FieldVisitor {
public:
    MemberReader(GraphBuilder& builder, const ClassInfo& info, const Node& node)
        : builder(builder), info(info), node(node) {}

    bool ok = true;

    void Visit(std::string_view name, const FieldRef& field) override {
        if (!ok) return;
        auto it = std::find(info.memberNames.begin(), info.memberNames.end(), name);
        if (it == info.memberNames.end()) return;
        const Value& value = node.values[static_cast<size_t>(it - info.memberNames.begin())];
        ok = std::visit([&](const auto& target) { return builder.Assign(name, target, value); }, field);
    }

private:
    GraphBuilder& builder;
    const ClassInfo& info;
    const Node& node;
};

bool GraphBuilder::Fill(int32_t id, const Node& node, Record& target) {
    const ClassInfo& info = graph.classes[node.classIndex];
    if (info.name != target.ClassName())
        return Fail("object id " + std::to_string(id) + " is a '" + info.name + "' where a '" +
                    std::string(target.ClassName()) + "' was expected");
    if (!Enter(id)) return false;
    MemberReader reader(*this, info, node);
    target.VisitFields(reader);
    Leave(id);
    return reader.ok;
}

bool ParseGraph(std::span<const uint8_t> bytes, Graph& graph) {
    GraphParser parser(bytes);
    if (parser.Parse(graph)) return true;
    Debug::LogError("BinaryFormatter: the data is not a readable object graph: " + parser.Error() + ".");
    return false;
}

void LogBuildError(const GraphBuilder& builder) {
    Debug::LogError("BinaryFormatter: the object graph cannot be read into records: " + builder.Error() +
                    ".");
}

std::optional<std::vector<uint8_t>> DecodeText(std::string_view text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) Debug::LogError("BinaryFormatter: the text is not valid Base64.");
    return bytes;
}

} // namespace

std::vector<uint8_t> BinaryFormatter::Serialize(const Record& root) {
    return GraphWriter().WriteRoot(root).Graph();
}

std::vector<uint8_t> BinaryFormatter::SerializeList(RecordListRef list) {
    if (list.IsNull()) {
        Debug::LogError("BinaryFormatter: cannot serialise a null list.");
        return {};
    }
    return GraphWriter().WriteListRoot(list).Graph();
}

std::unique_ptr<Record> BinaryFormatter::Deserialize(std::span<const uint8_t> bytes) {
    Graph graph;
    if (!ParseGraph(bytes, graph)) return nullptr;
    GraphBuilder builder(graph);
    std::unique_ptr<Record> root = builder.BuildRoot();
    if (!root) LogBuildError(builder);
    return root;
}

bool BinaryFormatter::DeserializeList(std::span<const uint8_t> bytes, RecordListRef list) {
    Graph graph;
    if (!ParseGraph(bytes, graph)) {
        list.SetNull();
        return false;
    }
    GraphBuilder builder(graph);
    if (builder.BuildRootList(list)) return true;
    list.SetNull();
    LogBuildError(builder);
    return false;
}

std::string BinaryFormatter::SerializeToBase64(const Record& root) {
    return Base64::Encode(GraphWriter().WriteRoot(root).Buffer());
}

std::string BinaryFormatter::SerializeListToBase64(RecordListRef list) {
    if (list.IsNull()) {
        Debug::LogError("BinaryFormatter: cannot serialise a null list.");
        return {};
    }
    return Base64::Encode(GraphWriter().WriteListRoot(list).Buffer());
}

std::unique_ptr<Record> BinaryFormatter::DeserializeFromBase64(std::string_view text) {
    auto bytes = DecodeText(text);
    return bytes ? Deserialize(*bytes) : nullptr;
}

bool BinaryFormatter::DeserializeListFromBase64(std::string_view text, RecordListRef list) {
    auto bytes = DecodeText(text);
    return bytes && DeserializeList(*bytes, list);
}

} // namespace Ostra
