/*
 * Turns a graph of records, or a list of them, into the binary format of .NET's BinaryFormatter,
 * as raw bytes or as Base64 text. A GraphWriter gives objects numeric ids and writes references to
 * them, while the objects themselves wait in a first-in, first-out queue that Finish empties
 * between the stream header and the end marker. Each queued job collects a record's fields through
 * the visitor, writes a class header and then the values, and may queue further objects. The bytes
 * gather in an OutputBuffer, whose written part goes to the raw results and whose whole padded
 * storage goes to Base64. The library name and version are process-wide state read while writing,
 * so they should be set before a serialisation starts.
 */
#include "platform/Nrbf.h"

#include "platform/Base64.h"
#include "platform/Debug.h"
#include "platform/NrbfFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>

namespace Ostra {

namespace {

using namespace Nrbf;

// Joins several lambdas into one callable, so std::visit can pick the branch that matches the type
// held in the variant.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>; // clang 14 does not deduce aggregates

// Maps a C++ element type to its primitive code and its .NET name. Strings have the code None
// because they are written as string records or nulls, not as bare primitive values.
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

// Returns a reference to a function-local static, so the setter can assign through it and later
// calls see the new name.
std::string& LibraryName() {
    static std::string name = "Game";
    return name;
}

// What a .NET library without a version attribute has.
std::string& LibraryVersion() {
    static std::string version = "0.0.0.0";
    return version;
}

std::string LibraryAssemblyName() {
    return LibraryName() + ", Version=" + LibraryVersion() + ", Culture=neutral, PublicKeyToken=null";
}

std::string RecordQualifiedName(std::string_view className) {
    return std::string(className) + ", " + LibraryAssemblyName();
}

template <class T> std::string PlainQualifiedName() {
    return std::string(PlainTraits<T>::systemName) + std::string(systemLibrary);
}

// The capacity of a list filled by adding items one by one.
int32_t ListCapacity(size_t count) {
    // An empty list has no slots; otherwise the capacity starts at 4 and doubles. Counts 1 to 4
    // give 4, 5 gives 8 and 9 gives 16. The result is capped at the largest int32 because the
    // format stores array lengths in that type.
    if (count == 0) return 0;
    size_t capacity = 4;
    while (capacity < count)
        capacity *= 2;
    return static_cast<int32_t>(std::min<size_t>(capacity, std::numeric_limits<int32_t>::max()));
}

// Grows as the runtime's memory stream does, so the padded buffer matches its size.
class OutputBuffer {
public:
    // Appends at length, which counts the bytes written, while bytes.size() is the space allotted.
    // The first write allots at least 256 bytes and later growth at least doubles: with 256
    // allotted and 300 needed, the buffer becomes 512. The resize fills new space with zeros, so
    // the unused tail is zero.
    void Write(const uint8_t* data, size_t size) {
        size_t needed = length + size;
        if (needed > bytes.size()) {
            size_t capacity = std::max<size_t>(needed, 256);
            capacity = std::max(capacity, bytes.size() * 2);
            bytes.resize(capacity);
        }
        // An empty string view may have a null data pointer, which memcpy must not be given even
        // for a size of zero.
        if (size != 0) std::memcpy(bytes.data() + length, data, size);
        length = needed;
    }
    void Byte(uint8_t value) { Write(&value, 1); }
    void Type(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    // Shifting the value out byte by byte gives little-endian order whatever the byte order of the
    // machine.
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
        // The lowest seven bits go first, and the high bit of a byte says that another follows. A
        // length of 300 is written as 0xAC, 0x02: the low bits 0x2C with the flag, then 300 >> 7 =
        // 2. The length counts bytes, not characters.
        uint32_t size = static_cast<uint32_t>(text.size());
        while (size >= 0x80) {
            Byte(static_cast<uint8_t>(size | 0x80));
            size >>= 7;
        }
        Byte(static_cast<uint8_t>(size));
        Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }

    // Copies only the bytes written, without the spare capacity.
    std::vector<uint8_t> Graph() const {
        return {bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length)};
    }
    // Gives the whole storage, including the zeros after the written bytes. The reference is valid
    // only as long as this OutputBuffer lives.
    const std::vector<uint8_t>& Buffer() const { return bytes; }

private:
    std::vector<uint8_t> bytes;
    size_t length = 0;
};

// One visited field, kept so that its type can go into the class header before its value is
// written. The field holds pointers into the record, so the record must outlive it.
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

// Keeps the fields in the order they are visited. That order is also the order of names, types and
// values in the output.
std::vector<Member> CollectMembers(const Record& record) {
    MemberCollector collector;
    // Writers only read through the visitor.
    const_cast<Record&>(record).VisitFields(collector);
    // The member vector is not a local variable itself, so without the explicit move it would be
    // copied.
    return std::move(collector.members);
}

// Writes one graph and is then used up, since Finish moves the buffer out. Ids, known strings and
// known classes belong to this one stream, so each serialisation needs a new writer.
class GraphWriter {
public:
    OutputBuffer WriteRoot(const Record& root) {
        // The counter starts at 1, so the root gets the id that Finish puts in the header; the
        // returned value is therefore not needed. Nothing may take an id before this.
        IdOf(&root);
        return Finish();
    }

    OutputBuffer WriteListRoot(RecordListRef list) {
        // As the first id taken, this is 1, matching the header's root id.
        int32_t id = nextId++;
        pending.push_back([this, list, id] { WriteRecordList(id, list); });
        return Finish();
    }

private:
    // The layout first written for a class name, kept to decide whether a later object can refer
    // back to it.
    struct ClassMetadata {
        // The id of the object whose record carried the full layout. It is negative if that object
        // was an inline value.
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
        // Jobs may append more jobs, so the loop runs until none are left. Following references
        // through a queue rather than by nested calls keeps a long chain of linked records from
        // deepening the call stack.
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
        // Records are identified by address, so two slots that hold the same record share one id.
        // The id is stored before the record is written, which also ends cycles: a record that
        // refers back to itself finds its id here and is not queued again. The queued job keeps
        // the bare address, so the record must stay alive until Finish is done.
        auto it = recordIds.find(record);
        if (it != recordIds.end()) return it->second;
        int32_t id = nextId++;
        recordIds.emplace(record, id);
        pending.push_back([this, record, id] { WriteRecord(id, *record); });
        return id;
    }

    // Value types (value records, enums) are written inline under negative ids, as .NET does.
    int32_t InlineId() { return -(nextId++); }

    // Writes the library record on first use; later calls do nothing. It goes straight to the
    // output, so it must be called before the first byte of a record that mentions libraryId, or
    // it would land inside that record. With a root of id 1, the library takes id 2.
    void EnsureLibrary() {
        if (libraryId != 0) return;
        libraryId = nextId++;
        out.Type(RecordType::BinaryLibrary);
        out.Int32(libraryId);
        out.String(LibraryAssemblyName());
    }

    // The id may belong to an object that is still queued, as the format allows references to
    // point forward.
    void Reference(int32_t id) {
        out.Type(RecordType::MemberReference);
        out.Int32(id);
    }

    // Writes a run of nulls in the shortest form: nothing for 0, a single null record for 1, a
    // one-byte count for 2 to 255 and a four-byte count from 256 up. The multiple forms are used
    // for array elements only; a null member is written as a single ObjectNull.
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
        // Strings are shared by content. The first occurrence is written in place with its own id,
        // and an equal text later becomes a reference to that id.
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

    // Starts an object: its id and either its full layout or a pointer to one already written. The
    // caller must write the member values right after it, in the order of names. The names and
    // types run in parallel and must have the same length.
    void ClassHeader(int32_t id, const std::string& className, const std::vector<std::string>& names,
                     const std::vector<MemberType>& types, bool system) {
        auto known = classes.find(className);
        // The short form is correct only if names and types both match, because a reader decodes
        // the values by the earlier layout. If they differ, the full layout is written again.
        if (known != classes.end() && known->second.names == names && known->second.types == types) {
            out.Type(RecordType::ClassWithId);
            out.Int32(id);
            out.Int32(known->second.metadataId);
            return;
        }
        // A system class needs the library too when a member is of a library class, as with a list
        // of records whose _items is an array of such a class.
        bool needsLibrary = !system || std::any_of(types.begin(), types.end(), [](const MemberType& t) {
            return t.binary == BinaryType::Class;
        });
        // This has to come before the record type byte below, since it may write a record of its
        // own.
        if (needsLibrary) EnsureLibrary();
        out.Type(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        out.Int32(id);
        out.String(className);
        out.Int32(static_cast<int32_t>(names.size()));
        for (const auto& name : names)
            out.String(name);
        // The type codes of the members come first as one block; the extra details follow in a
        // second pass over the same members.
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
            // Strings and string arrays are fully described by their code and have no extra
            // details.
            default:
                break;
            }
        }
        if (!system) out.Int32(libraryId);
        // Only the first layout seen for a class name is remembered. An object with another layout
        // under that name gets its full header and leaves the stored one unchanged.
        if (known == classes.end()) classes.emplace(className, ClassMetadata{id, names, types});
    }

    // Derives the member type from the kind of field, not from whether it holds anything, so a
    // null list or an empty slot is declared as a filled one would be. This lets objects of one
    // class share a layout.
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
                    // Uses the slot's declared class rather than that of the record in it, so the
                    // layout does not change with the contents.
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
                    // String arrays have a type code of their own; the other element types share
                    // one code and are told apart by their primitive type.
                    if constexpr (std::is_same_v<T, NullableString>)
                        return MemberType{BinaryType::StringArray, PrimitiveType::None, {}, 0};
                    else
                        return MemberType{BinaryType::PrimitiveArray, PlainTraits<T>::type, {}, 0};
                },
            },
            field);
    }

    // Writes a complete record, header first and then the values. It serves queued records with
    // positive ids as well as value records written inline with negative ids.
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
            // The variant's current type selects the WriteValue overload. The member is passed
            // along because the enum overload takes its number from there.
            std::visit([&](const auto& field) { WriteValue(field, member); }, member.field);
        }
    }

    // Plain numbers and booleans are written as bare bytes without a record type, because the
    // class header has already declared their types.
    void WriteValue(bool* v, const Member&) { out.Byte(*v ? 1 : 0); }
    void WriteValue(int32_t* v, const Member&) { out.Int32(*v); }
    void WriteValue(int64_t* v, const Member&) { out.UInt64(static_cast<uint64_t>(*v)); }
    // Writes the float's bit pattern, so negative zero and NaN values keep their exact bits.
    void WriteValue(float* v, const Member&) { out.UInt32(std::bit_cast<uint32_t>(*v)); }
    void WriteValue(double* v, const Member&) { out.UInt64(std::bit_cast<uint64_t>(*v)); }
    // A null string and an empty one stay distinct: null becomes a null record, while empty text
    // is written as a string of length 0.
    void WriteValue(NullableString* v, const Member&) {
        if (!*v)
            out.Type(RecordType::ObjectNull);
        else
            StringValue(**v);
    }
    // An enum is written as a small class with the single int member value__. If the next id is 7,
    // the object gets -7 and the counter moves to 8. Further values of the same enum type use the
    // short header.
    void WriteValue(const EnumRef& e, const Member& member) {
        ClassHeader(InlineId(), std::string(e.typeName), {"value__"},
                    {MemberType{BinaryType::Primitive, PrimitiveType::Int32, {}, 0}}, false);
        out.Int32(member.enumValue);
    }
    // The nested record is written in full at this point, between its owner's other values,
    // instead of being queued and referred to.
    void WriteValue(const ValueRecord& v, const Member&) { WriteRecord(InlineId(), *v.record); }
    // IdOf only assigns an id and queues the record if it is new, so the reference is the only
    // thing written here.
    void WriteValue(const RecordSlot& s, const Member&) {
        std::shared_ptr<Record> target = s.Get();
        if (!target)
            out.Type(RecordType::ObjectNull);
        else
            Reference(IdOf(target.get()));
    }
    // Lists are not looked up by address as records are. Each non-null list field takes a new id,
    // so two fields that refer to one list produce two lists in the output.
    void WriteValue(const RecordListRef& l, const Member&) {
        if (l.IsNull()) {
            out.Type(RecordType::ObjectNull);
            return;
        }
        int32_t id = nextId++;
        // The job holds a copy of the list reference, which is read when the job runs; the list it
        // refers to must remain unchanged until then.
        pending.push_back([this, l, id] { WriteRecordList(id, l); });
        Reference(id);
    }
    template <class T> void WriteValue(const PlainList<T>& l, const Member&) {
        if (!*l.items) {
            out.Type(RecordType::ObjectNull);
            return;
        }
        int32_t id = nextId++;
        // The job keeps the pointer from the field, not a copy of the items, so the field's
        // storage must last until Finish has run the job.
        pending.push_back([this, items = l.items, id] { WritePlainList<T>(id, **items); });
        Reference(id);
    }
    // Unlike a list, an array has no wrapper object and no spare slots, so the length written is
    // exactly its number of items.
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

    // Declares the three fields of a .NET list. The caller then writes the reference to the items
    // array, the size and the version, in that order.
    void ListHeader(int32_t id, const std::string& className, MemberType itemsType) {
        ClassHeader(id, className, {"_items", "_size", "_version"},
                    {std::move(itemsType), MemberType{BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
                     MemberType{BinaryType::Primitive, PrimitiveType::Int32, {}, 0}},
                    true);
    }

    // Writes the list object itself and queues its backing array under a separate id. A list of 3
    // records gets size 3 and version 3, and its array then has 4 slots.
    void WriteRecordList(int32_t id, RecordListRef list) {
        std::string element(list.ElementClassName());
        size_t count = list.Size();
        ListHeader(id, ListClassName(RecordQualifiedName(element)),
                   MemberType{BinaryType::Class, PrimitiveType::None, element + "[]", 0});
        // The array's id is taken now so that the reference can be written before the array is.
        int32_t itemsId = nextId++;
        Reference(itemsId);
        out.Int32(static_cast<int32_t>(count));
        out.Int32(static_cast<int32_t>(count)); // version: one change per item added
        pending.push_back([this, list, itemsId] { WriteRecordArray(itemsId, list); });
    }

    // Writes the backing array with as many slots as the list's capacity, of which the first count
    // hold items.
    void WriteRecordArray(int32_t id, RecordListRef list) {
        std::string element(list.ElementClassName());
        size_t count = list.Size();
        int32_t capacity = ListCapacity(count);
        // It may write a record of its own, so it must come before the array's type byte; the
        // element type below also needs the library id.
        EnsureLibrary();
        out.Type(RecordType::BinaryArray);
        out.Int32(id);
        out.Byte(static_cast<uint8_t>(ArrayShape::Single));
        // The number of dimensions, followed by the length of the only one.
        out.Int32(1);
        out.Int32(capacity);
        out.Byte(static_cast<uint8_t>(BinaryType::Class));
        out.String(element);
        out.Int32(libraryId);
        // Elements of a value type are written whole inside the array and cannot be null, so each
        // item is dereferenced without a check.
        if (list.HoldsValues()) {
            for (size_t i = 0; i < count; ++i)
                WriteRecord(InlineId(), *list.At(i));
            // The unused slots of an array of value types hold default values.
            if (static_cast<size_t>(capacity) > count) {
                // One default record is created and written once per free slot, each time under a
                // new inline id. With 5 items and a capacity of 8, it is written 3 times.
                std::shared_ptr<Record> blank = list.Create();
                for (size_t i = count; i < static_cast<size_t>(capacity); ++i)
                    WriteRecord(InlineId(), *blank);
            }
            return;
        }
        // Nulls are counted and written as one run just before the next item. For A, null, null,
        // B, C with a capacity of 8, the output is A, a run of 2, B, C and a run of 3.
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
        // Nulls at the end of the list join the unused slots in one run. Three null items with a
        // capacity of 4 give 3 + 4 - 3 = 4.
        Nulls(nulls + capacity - static_cast<int32_t>(count));
    }

    // Follows the same scheme as a list of records: the list object now, its array later. Strings
    // need the string array code, since they have no primitive type.
    template <class T> void WritePlainList(int32_t id, const std::vector<T>& items) {
        MemberType itemsType = std::is_same_v<T, NullableString>
                                   ? MemberType{BinaryType::StringArray, PrimitiveType::None, {}, 0}
                                   : MemberType{BinaryType::PrimitiveArray, PlainTraits<T>::type, {}, 0};
        ListHeader(id, ListClassName(PlainQualifiedName<T>()), itemsType);
        int32_t itemsId = nextId++;
        Reference(itemsId);
        out.Int32(static_cast<int32_t>(items.size()));
        out.Int32(static_cast<int32_t>(items.size()));
        // The job refers to the caller's vector instead of copying it, so the vector must outlive
        // this call and stay unchanged until the array is written.
        pending.push_back(
            [this, &items, itemsId] { WritePlainArray<T>(itemsId, items, ListCapacity(items.size())); });
    }

    // The length is the number of slots to write and must not be less than the number of items.
    // Arrays pass their exact size and lists their capacity.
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
            // As with records, nulls at the end and unused slots form a single run.
            Nulls(nulls + length - static_cast<int32_t>(items.size()));
        } else {
            out.Type(RecordType::ArraySinglePrimitive);
            out.Int32(id);
            out.Int32(length);
            out.Byte(static_cast<uint8_t>(PlainTraits<T>::type));
            for (int32_t i = 0; i < length; ++i) {
                // Slots beyond the items get the type's zero value, so 3 ints with a length of 4
                // are followed by one 0.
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
    // One counter serves records, lists, arrays, strings, the library and, negated, inline values,
    // so no number is used twice in a stream.
    int32_t nextId = 1;
    // Zero means that the library record has not been written yet; the counter starts at 1, so
    // zero is not a real id.
    int32_t libraryId = 0;
    std::unordered_map<const Record*, int32_t> recordIds;
    std::unordered_map<std::string, int32_t> stringIds;
    std::map<std::string, ClassMetadata> classes;
    std::deque<std::function<void()>> pending;
};

} // namespace

// The refused characters are those that separate or enclose the parts of an assembly-qualified
// type name; a comma in the name would split it in the wrong place. A refused name is logged and
// the current one kept.
void BinaryFormatter::SetLibraryName(std::string_view name) {
    const bool usable = !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        // The cast matters where char is signed: the bytes of non-ASCII UTF-8 text would be
        // negative and wrongly count as control characters.
        return c == ',' || c == '=' || c == '[' || c == ']' || static_cast<unsigned char>(c) < 0x20 ||
               c == 0x7F;
    });
    if (!usable) {
        Debug::LogError("BinaryFormatter: an assembly name must be non-empty, without commas, '=', brackets "
                        "or control characters; the library name stays '" +
                        LibraryName() + "'.");
        return;
    }
    LibraryName() = name;
}

// Returns the live setting, so a reference kept by the caller shows later changes.
const std::string& BinaryFormatter::libraryName() {
    return LibraryName();
}

void BinaryFormatter::SetLibraryVersion(std::string_view version) {
    // Four numbers joined by dots, as an assembly version is written.
    int parts = 0;
    // Tells whether the current part has a digit yet, which rules out empty parts: "1..2.3" fails
    // at its second dot.
    bool digitSeen = false;
    bool usable = !version.empty();
    for (char c : version) {
        if (c == '.') {
            usable = usable && digitSeen;
            ++parts;
            digitSeen = false;
        } else if (c >= '0' && c <= '9') {
            digitSeen = true;
        } else {
            usable = false;
        }
    }
    if (!usable || !digitSeen || parts != 3) {
        Debug::LogError("BinaryFormatter: an assembly version must be four numbers joined by dots; the "
                        "version stays '" +
                        LibraryVersion() + "'.");
        return;
    }
    LibraryVersion() = version;
}

const std::string& BinaryFormatter::libraryVersion() {
    return LibraryVersion();
}

// Returns exactly the stream, without the padding that the Base64 form includes.
std::vector<uint8_t> BinaryFormatter::Serialize(const Record& root) {
    return GraphWriter().WriteRoot(root).Graph();
}

std::vector<uint8_t> BinaryFormatter::SerializeList(RecordListRef list) {
    // A null list has no object to be the root, so it is logged and yields an empty result instead
    // of a stream.
    if (list.IsNull()) {
        Debug::LogError("BinaryFormatter: cannot serialise a null list.");
        return {};
    }
    return GraphWriter().WriteListRoot(list).Graph();
}

std::string BinaryFormatter::SerializeToBase64(const Record& root) {
    // Encodes the whole buffer, at least 256 bytes, with the zeros after the end marker. The
    // buffer belongs to a temporary that lives until the end of this statement, so the encoding
    // has to happen within it.
    return Base64::Encode(GraphWriter().WriteRoot(root).Buffer());
}

std::string BinaryFormatter::SerializeListToBase64(RecordListRef list) {
    if (list.IsNull()) {
        Debug::LogError("BinaryFormatter: cannot serialise a null list.");
        return {};
    }
    return Base64::Encode(GraphWriter().WriteListRoot(list).Buffer());
}

} // namespace Ostra
