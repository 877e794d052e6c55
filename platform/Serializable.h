#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Ostra {

class FieldVisitor;

// A record the serialisers can write and read. It names its .NET class ("Game.Settings") and
// describes its serialised members, in order, through a FieldVisitor. Writers only read through
// the visitor; readers assign through it.
class Record {
public:
    virtual ~Record() = default;
    virtual std::string_view ClassName() const = 0;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

// A record class usable as a nested or listed member: it states its class name statically so a
// serialiser can describe the member even when it is null or the list is empty.
template <class T>
concept RecordClass = std::derived_from<T, Record> && requires {
    { T::recordClassName } -> std::convertible_to<std::string_view>;
};

// A text that may be null; null and "" are different values.
using NullableString = std::optional<std::string>;
// A list or array that may be null; null and empty are different values.
template <class T> using NullableList = std::optional<std::vector<T>>;
// A nested record of a class type: possibly null, possibly shared by several members.
template <class T> using RecordPtr = std::shared_ptr<T>;

// The element types of lists and arrays of plain values.
template <class T>
concept PlainValue = std::same_as<T, bool> || std::same_as<T, int32_t> || std::same_as<T, int64_t> ||
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, NullableString>;

// One named value of an enumeration, for the text formats that write enums by name.
struct EnumMember {
    int32_t value;
    std::string_view name;
};

// An enum member: its .NET type name ("Game.Difficulty") and its int32 value.
struct EnumRef {
    std::string_view typeName;
    int32_t* value;
    std::span<const EnumMember> members; // may be empty: text formats then write the number
};

// A record held by value and always present (a .NET struct): written inline, never shared.
class ValueRecord {
public:
    template <RecordClass T>
    explicit ValueRecord(T& value)
        : record(&value), create([]() -> std::shared_ptr<Record> { return std::make_shared<T>(); }),
          take([](Record* target, Record& built) {
              *static_cast<T*>(target) = std::move(static_cast<T&>(built));
          }) {}

    Record* record;
    // A new default record of the member's class, for readers that build it apart.
    std::shared_ptr<Record> Create() const { return create(); }
    // Moves `built`, a record made by Create, into the member.
    void Take(Record& built) const { take(record, built); }

private:
    std::shared_ptr<Record> (*create)();
    void (*take)(Record*, Record&);
};

// A member of type RecordPtr<T>, without the T.
class RecordSlot {
public:
    template <RecordClass T>
    explicit RecordSlot(RecordPtr<T>& target)
        : target(&target), declared(T::recordClassName),
          get([](void* p) -> std::shared_ptr<Record> { return *static_cast<RecordPtr<T>*>(p); }),
          set([](void* p, std::shared_ptr<Record> value) {
              auto typed = std::dynamic_pointer_cast<T>(value);
              if (value && !typed) return false;
              *static_cast<RecordPtr<T>*>(p) = std::move(typed);
              return true;
          }),
          create([]() -> std::shared_ptr<Record> { return std::make_shared<T>(); }) {}

    std::string_view DeclaredClassName() const { return declared; }
    std::shared_ptr<Record> Get() const { return get(target); }
    // False (and no change) when the value is not a record of the declared class.
    bool Set(std::shared_ptr<Record> value) const { return set(target, std::move(value)); }
    std::shared_ptr<Record> Create() const { return create(); }

private:
    void* target;
    std::string_view declared;
    std::shared_ptr<Record> (*get)(void*);
    bool (*set)(void*, std::shared_ptr<Record>);
    std::shared_ptr<Record> (*create)();
};

// A list of records, without the element type: either NullableList<T> of value records (written
// inline) or NullableList<RecordPtr<T>> of class records (written by reference, items may be null).
class RecordListRef {
public:
    template <RecordClass T>
    explicit RecordListRef(NullableList<T>& list) : target(&list), ops(&ValueOps<T>) {}
    template <RecordClass T>
    explicit RecordListRef(NullableList<RecordPtr<T>>& list) : target(&list), ops(&SharedOps<T>) {}

    std::string_view ElementClassName() const { return ops->elementClassName; }
    bool HoldsValues() const { return ops->holdsValues; }
    bool IsNull() const { return ops->isNull(target); }
    size_t Size() const { return ops->size(target); }
    void SetNull() const { ops->setNull(target); }
    // Makes the list present and empty.
    void Reset() const { ops->reset(target); }
    // The item at i; nullptr for a null item of a class-record list.
    Record* At(size_t i) const { return ops->at(target, i); }
    // Class-record lists: the item itself (for sharing).
    std::shared_ptr<Record> SharedAt(size_t i) const { return ops->sharedAt(target, i); }
    // Value-record lists: appends a default item and returns it.
    Record& AppendValue() const { return ops->appendValue(target); }
    // Class-record lists: false (and no change) when the item is not of the element class.
    bool AppendShared(std::shared_ptr<Record> item) const {
        return ops->appendShared(target, std::move(item));
    }
    // Value-record lists: appends `item`, a record made by Create, moved in. False (and no change)
    // for class-record lists.
    bool AppendMoved(Record& item) const { return ops->appendMoved(target, item); }
    // A new default item.
    std::shared_ptr<Record> Create() const { return ops->create(); }

private:
    struct Ops {
        std::string_view elementClassName;
        bool holdsValues;
        bool (*isNull)(void*);
        size_t (*size)(void*);
        void (*setNull)(void*);
        void (*reset)(void*);
        Record* (*at)(void*, size_t);
        std::shared_ptr<Record> (*sharedAt)(void*, size_t);
        Record& (*appendValue)(void*);
        bool (*appendShared)(void*, std::shared_ptr<Record>);
        bool (*appendMoved)(void*, Record&);
        std::shared_ptr<Record> (*create)();
    };

    template <class T> static NullableList<T>& As(void* p) { return *static_cast<NullableList<T>*>(p); }

    template <RecordClass T>
    static constexpr Ops ValueOps = {
        T::recordClassName,
        true,
        [](void* p) { return !As<T>(p).has_value(); },
        [](void* p) { return As<T>(p) ? As<T>(p)->size() : size_t{0}; },
        [](void* p) { As<T>(p).reset(); },
        [](void* p) { As<T>(p).emplace(); },
        [](void* p, size_t i) -> Record* { return &(*As<T>(p))[i]; },
        [](void*, size_t) { return std::shared_ptr<Record>(); },
        [](void* p) -> Record& { return As<T>(p)->emplace_back(); },
        [](void*, std::shared_ptr<Record>) { return false; },
        [](void* p, Record& item) {
            As<T>(p)->push_back(std::move(static_cast<T&>(item)));
            return true;
        },
        []() -> std::shared_ptr<Record> { return std::make_shared<T>(); },
    };

    template <RecordClass T>
    static constexpr Ops SharedOps = {
        T::recordClassName,
        false,
        [](void* p) { return !As<RecordPtr<T>>(p).has_value(); },
        [](void* p) { return As<RecordPtr<T>>(p) ? As<RecordPtr<T>>(p)->size() : size_t{0}; },
        [](void* p) { As<RecordPtr<T>>(p).reset(); },
        [](void* p) { As<RecordPtr<T>>(p).emplace(); },
        [](void* p, size_t i) -> Record* { return (*As<RecordPtr<T>>(p))[i].get(); },
        [](void* p, size_t i) -> std::shared_ptr<Record> { return (*As<RecordPtr<T>>(p))[i]; },
        [](void* p) -> Record& { return *As<RecordPtr<T>>(p)->emplace_back(std::make_shared<T>()); },
        [](void* p, std::shared_ptr<Record> item) {
            auto typed = std::dynamic_pointer_cast<T>(item);
            if (item && !typed) return false;
            As<RecordPtr<T>>(p)->push_back(std::move(typed));
            return true;
        },
        [](void*, Record&) { return false; },
        []() -> std::shared_ptr<Record> { return std::make_shared<T>(); },
    };

    void* target;
    const Ops* ops;
};

// A member of type System.Collections.Generic.List<T> of plain values.
template <PlainValue T> struct PlainList { NullableList<T>* items; };
// A member of type T[] of plain values.
template <PlainValue T> struct PlainArray { NullableList<T>* items; };

// What a member is, with a pointer to it.
using FieldRef =
    std::variant<bool*, int32_t*, int64_t*, float*, double*, NullableString*, EnumRef, ValueRecord,
                 RecordSlot, RecordListRef, PlainList<bool>, PlainList<int32_t>, PlainList<int64_t>,
                 PlainList<float>, PlainList<double>, PlainList<NullableString>, PlainArray<bool>,
                 PlainArray<int32_t>, PlainArray<int64_t>, PlainArray<float>, PlainArray<double>,
                 PlainArray<NullableString>>;

// The one way a record describes its members. A record writes, in member order:
//   v.Field("saveID", saveID); v.Field("label", label); v.Field("playerData", playerData);
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Called once per member, in member order.
    virtual void Visit(std::string_view name, const FieldRef& field) = 0;

    void Field(std::string_view name, bool& value) { Visit(name, &value); }
    void Field(std::string_view name, int32_t& value) { Visit(name, &value); }
    void Field(std::string_view name, int64_t& value) { Visit(name, &value); }
    void Field(std::string_view name, float& value) { Visit(name, &value); }
    void Field(std::string_view name, double& value) { Visit(name, &value); }
    void Field(std::string_view name, NullableString& value) { Visit(name, &value); }
    void Field(std::string_view name, EnumRef value) { Visit(name, value); }

    // An enum class with an int32 underlying value, written as its .NET enum type.
    template <class E>
    requires std::is_enum_v<E> && std::same_as<std::underlying_type_t<E>, int32_t>
    void Field(std::string_view name, std::string_view typeName, E& value,
               std::span<const EnumMember> members = {}) {
        int32_t raw = static_cast<int32_t>(value);
        Visit(name, EnumRef{typeName, &raw, members});
        value = static_cast<E>(raw);
    }

    // A value record held inline.
    template <RecordClass T> void Field(std::string_view name, T& value) { Visit(name, ValueRecord(value)); }
    // A class record, possibly null.
    template <RecordClass T> void Field(std::string_view name, RecordPtr<T>& value) {
        Visit(name, RecordSlot(value));
    }
    // List<T> of value records or of class records.
    template <RecordClass T> void Field(std::string_view name, NullableList<T>& value) {
        Visit(name, RecordListRef(value));
    }
    template <RecordClass T> void Field(std::string_view name, NullableList<RecordPtr<T>>& value) {
        Visit(name, RecordListRef(value));
    }
    // List<T> of plain values.
    template <PlainValue T> void Field(std::string_view name, NullableList<T>& value) {
        Visit(name, PlainList<T>{&value});
    }
    // T[] of plain values (int[], string[], float[] ...).
    template <PlainValue T> void ArrayField(std::string_view name, NullableList<T>& value) {
        Visit(name, PlainArray<T>{&value});
    }
};

// Creates records by class name, for readers that find the class in the data. Each record class
// registers itself once, next to its definition:
//   const bool registered = Ostra::RecordRegistry::Register<OptionsData>();
class RecordRegistry {
public:
    using Factory = std::unique_ptr<Record> (*)();

    // False (and a logged error) when the name is already taken.
    static bool Register(std::string_view className, Factory factory);
    template <RecordClass T> static bool Register() {
        return Register(T::recordClassName,
                        []() -> std::unique_ptr<Record> { return std::make_unique<T>(); });
    }
    // Null when no class of that name is registered.
    static std::unique_ptr<Record> Create(std::string_view className);
    static bool IsRegistered(std::string_view className);
};

} // namespace Ostra
