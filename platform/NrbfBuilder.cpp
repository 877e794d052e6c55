/*
 * Turns a parsed binary object graph into records, or into a caller's list of records. The entry
 * points at the end decode Base64 where needed, let ParseGraph fill a Graph, and hand it to a
 * GraphBuilder that starts from the root id. The builder keeps a stack of frames: opening a record
 * assigns its plain members and plans its nested ones, Run builds those, and closing the record
 * moves them in. Class records are kept by id so that later references share one object, while
 * value records and lists are built anew for each holder. The first failure ends the build, and
 * its message is what gets logged.
 */
#include "platform/Nrbf.h"

#include "platform/Base64.h"
#include "platform/Debug.h"
#include "platform/NrbfFormat.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace Ostra {

namespace {

using namespace Nrbf;

// Gives the type name used in the error message of a failed conversion. The last branch takes
// every type not listed, so a new plain member type needs its own branch or it is reported as
// "string".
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

// Tells ConvertPrimitive to read the stored 64 bits as a signed number. Primitive types found
// neither here nor in IsUnsigned are refused for integer members.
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
    // bool has to be tested before the integer branch, because std::is_integral_v is true for bool
    // as well. No number is taken for a bool, nor a Boolean for a number.
    if constexpr (std::is_same_v<T, bool>) {
        if (p.type != PrimitiveType::Boolean) return false;
        out = p.bits != 0;
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (IsSigned(p.type)) {
            // The bits are reinterpreted as int64_t whatever the stored width, so a narrow
            // negative value must already be sign-extended in p.bits.
            auto v = static_cast<int64_t>(p.bits);
            // The stored type may be wider than the member as long as the value fits: an Int64 of
            // 5 goes into an int32_t, one of 3000000000 is refused because it exceeds 2147483647.
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (IsUnsigned(p.type)) {
            // The maximum is cast to uint64_t so that both sides compare as unsigned. A UInt32 of
            // 4294967295 is refused for an int32_t but fits an int64_t.
            if (p.bits > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(p.bits);
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, float>) {
        // A Double is refused even when its value would fit exactly; only the opposite direction,
        // Single into double, is accepted.
        if (p.type != PrimitiveType::Single) return false;
        // The float's bit pattern lies in the low 32 bits, so the value is narrowed before the
        // cast; std::bit_cast needs both types to be the same size.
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

// Builds records depth first on explicit stacks, so that records nested as deeply as the data
// allows cost heap rather than call stack. Each record is visited twice: the first visit assigns
// its plain members and finds the records it holds; once those are built, the second visit moves
// them in. Members may be stand-ins that live for one visit only, so nothing is kept from one
// visit to the next but the records being built.
class GraphBuilder {
public:
    // The budget grows with the number of values in the data: 100 values allow 4 * 100 + 1024 =
    // 1424 steps. The graph is held by reference and must outlive the builder, since nodes, spans
    // and member names all point into it.
    explicit GraphBuilder(const Graph& graph) : graph(graph), budget(graph.valueCount * 4 + 1024) {}

    // Creates the root through the registry, as no member declares its class, then opens it and
    // runs the frames. The root is owned here alone and passed without a shared pointer, so it
    // does not enter the table of built records. On failure the partly built root is destroyed.
    std::unique_ptr<Record> BuildRoot() {
        const Node* node = Find(graph.rootId, NodeKind::Class, "the root object");
        if (node == nullptr) return nullptr;
        const std::string& className = graph.classes[node->classIndex].name;
        std::unique_ptr<Record> root = RecordRegistry::Create(className);
        if (!root) {
            Fail("the root object's class '" + className + "' is not a known record class");
            return nullptr;
        }
        if (!Open(*root, graph.rootId, *node, nullptr) || !Run()) return nullptr;
        return root;
    }

    // Treats the list as the single field of a frame without a record, so that Run builds its
    // items just as it does for a list member.
    bool BuildRootList(RecordListRef list) {
        Value root;
        root.kind = Value::Kind::Reference;
        root.id = graph.rootId;
        Frame frame;
        Nested& field = frame.fields.emplace_back("the root", Nested::Kind::List);
        if (!PlanList(field.name, list, root, field)) return false;
        // The frame has no record whose second visit would supply the list again, so the target is
        // kept until Close places the items.
        rootList = list;
        frames.push_back(std::move(frame));
        return Run();
    }

    const std::string& Error() const { return error; }

private:
    friend class MemberPlanner;
    friend class MemberPlacer;

    // A record the data holds for a member: built, or found already built, before its holder is done.
    struct Item {
        Value value;
        // Null for a null item, and for a shared item whose record was already built when it was
        // planned; Run settles both cases before it would need the node.
        const Node* node = nullptr;
        bool shared = false;            // a class record: built once, then shared by every reference
        std::shared_ptr<Record> record; // to fill, or already built; null for a null item
    };

    // A member that holds records: one, or a list of them.
    struct Nested {
        enum class Kind : uint8_t { Slot, Value, List };
        Nested(std::string_view name, Kind kind) : name(name), kind(kind) {}
        std::string_view name; // the member name in the data
        Kind kind;
        bool null = false;
        // The ids of the list object and its item array, marked as in progress while the items are
        // built. They are equal when the list has no array, and both stay 0 for a null list.
        int32_t listId = 0;
        int32_t arrayId = 0;
        std::vector<Item> items;
    };

    // A record whose first visit is done and whose nested records are being built.
    struct Frame {
        Record* record = nullptr; // null for a root list
        int32_t id = 0;
        std::shared_ptr<Record> shared; // class records: kept for later references once built
        // The fields are in the order in which the record visited them; MemberPlacer relies on
        // that order.
        std::vector<Nested> fields;
        // The position to resume from: the nested field being worked on, and the next item in it.
        size_t field = 0;
        size_t item = 0;
        // Whether the current field was begun already, so that a list is marked as in progress
        // once and not again for each item.
        bool started = false;
    };

    // Keeps only the first message, which is the closest to the cause, and returns false so that
    // callers can fail in one statement.
    bool Fail(const std::string& message) {
        if (error.empty()) error = message;
        return false;
    }

    // Pays for one value. Value records and lists are expanded again for each reference, so a
    // small graph can grow without any cycle: 30 levels that each refer twice to the next would
    // give about 2^30 records. Every path that plans or assigns a value has to call this.
    bool Spend() {
        if (budget == 0) return Fail("the graph expands to more values than its size allows");
        --budget;
        return true;
    }

    // Looks up an object and checks its kind, so a caller may use the node's text, class or values
    // without testing again. The result points into the graph and stays valid for the whole build.
    const Node* Find(int32_t id, NodeKind kind, std::string_view what) {
        auto it = graph.nodes.find(id);
        if (it == graph.nodes.end()) {
            Fail(std::string(what) + " refers to object id " + std::to_string(id) +
                 ", which is not in the data");
            return nullptr;
        }
        if (it->second.kind != kind) {
            // Indexed by the numeric value of NodeKind, so the texts must follow the order of that
            // enum.
            static constexpr std::string_view kinds[] = {"a string", "a class record", "an array"};
            Fail(std::string(what) + " should be " + std::string(kinds[static_cast<int>(kind)]) + " but is " +
                 std::string(kinds[static_cast<int>(it->second.kind)]));
            return nullptr;
        }
        return &it->second;
    }

    // Use this where null is an error; callers that accept null test for it first.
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
        // The set holds the objects on the current path only, not all those met so far. The same
        // id may appear again in a sibling, once Leave has removed it.
        if (!inProgress.insert(id).second)
            return Fail("object id " + std::to_string(id) + " contains itself (a reference cycle)");
        return true;
    }

    void Leave(int32_t id) { inProgress.erase(id); }

    bool EnterList(const Nested& field) {
        if (!Enter(field.listId)) return false;
        // A list without an item array has the same id twice; entering it a second time would be
        // mistaken for a cycle.
        return field.arrayId == field.listId || Enter(field.arrayId);
    }

    void LeaveList(const Nested& field) {
        Leave(field.listId);
        if (field.arrayId != field.listId) Leave(field.arrayId);
    }

    // The first visit of a record: its plain members are assigned and a frame waits for the rest.
    bool Open(Record& target, int32_t id, const Node& node, std::shared_ptr<Record> shared);
    // The second visit: the nested records, all built, are moved in.
    bool Close(Frame& frame);

    // Works the frames off until every record is built.
    bool Run() {
        while (!frames.empty()) {
            // The reference is valid only until the next push onto the stack, which may move the
            // frames. For a record with one slot, the loop opens the slot's record above this
            // frame, closes and pops it, then comes back here to close the holder.
            Frame& frame = frames.back();
            if (frame.field == frame.fields.size()) {
                if (!Close(frame)) return false;
                frames.pop_back();
                continue;
            }
            Nested& field = frame.fields[frame.field];
            // A null list has no ids to mark and no items, so it passes straight on to the next
            // field.
            bool isList = field.kind == Nested::Kind::List && !field.null;
            // The loop returns to the same field after each item. Without the flag, the second
            // pass would find the list's own id in progress and report a cycle.
            if (!frame.started) {
                frame.started = true;
                if (isList && !EnterList(field)) return false;
            }
            if (frame.item == field.items.size()) {
                // From here on another member may refer to the same list; it then gets a list of
                // its own.
                if (isList) LeaveList(field);
                ++frame.field;
                frame.item = 0;
                frame.started = false;
                continue;
            }
            // The index moves on before the item is opened, because this frame may no longer be
            // reached through the reference afterwards.
            Item& item = field.items[frame.item++];
            // Only shared items can be null here, since PlanValue refuses a null value record.
            if (item.value.kind == Value::Kind::Null) continue;
            if (!item.shared) {
                // Open adds a frame: nothing of this one is used after it.
                if (!Open(*item.record, item.value.id, *item.node, nullptr)) return false;
                continue;
            }
            // Another reference may have built the object since this item was planned. If a list
            // holds id 7 twice, planning creates two empty records; the first is filled and kept,
            // and the second is replaced here by the first.
            auto done = built.find(item.value.id);
            if (done != built.end()) {
                item.record = done->second;
                continue;
            }
            // Checked only after the lookup above, so an unknown class is no error when the object
            // has been built through another member.
            if (!item.record)
                return Fail(Quoted(field.name) + " holds an unknown record class '" +
                            graph.classes[item.node->classIndex].name + "'");
            // The record is passed both as the target and as the shared owner. The owner makes
            // Close keep it under its id; a value record is opened without one and so is not kept.
            if (!Open(*item.record, item.value.id, *item.node, item.record)) return false;
        }
        return true;
    }

    static std::string Quoted(std::string_view name) { return "member '" + std::string(name) + "'"; }

    // Handles the plain types that are stored as primitives. A null is refused, and the target
    // keeps its old value when the conversion fails.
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

    // Accepts an enum either as a bare number or as a class record with the number in its
    // "value__" member. Both ways end in the primitive overload, which spends a second step from
    // the budget.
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

    // The items of a List`1 object: the first _size entries of its _items array.
    struct ListItems {
        // Kept apart from the items because only lists of records are tracked for cycles; plain
        // lists ignore both ids.
        int32_t listId = 0;
        int32_t arrayId = 0;
        std::span<const Value> items;
    };

    // Checks a list object and finds its valid items without copying them. The span points into
    // the graph's values, so the caller may use it for as long as the graph lives.
    bool FindList(std::string_view name, const Value& value, ListItems& list) {
        const Node* node = FindReferenced(value, NodeKind::Class, Quoted(name));
        if (node == nullptr) return false;
        const ClassInfo& info = graph.classes[node->classIndex];
        if (!info.name.starts_with(listClassPrefix))
            return Fail(Quoted(name) + " holds a '" + info.name + "' where a list was expected");
        // Members are found by name, so their order in the data does not matter. The names and the
        // node's values are parallel: the index of one is the index of the other.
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
        // A null array is taken as an empty list if the count is 0. The array id is then set to
        // the list's own, which tells EnterList and LeaveList that there is one object to mark.
        if (items->kind == Value::Kind::Null) {
            if (size != 0) return Fail(Quoted(name) + " counts items but has no item array");
            list.arrayId = list.listId;
            list.items = {};
            return true;
        }
        const Node* array = FindReferenced(*items, NodeKind::Array, Quoted(name));
        if (array == nullptr) return false;
        // The array may be longer than the count, as a List`1 keeps spare capacity: with a count
        // of 3 and an array of 4, the fourth entry is ignored. A shorter array is refused, because
        // taking the first items would run past its end.
        if (static_cast<size_t>(size) > array->values.size())
            return Fail(Quoted(name) + " counts " + std::to_string(size) + " items but its array holds " +
                        std::to_string(array->values.size()));
        list.arrayId = items->id;
        list.items = std::span<const Value>(array->values).first(static_cast<size_t>(size));
        return true;
    }

    template <class T>
    bool AssignItems(std::string_view name, std::span<const Value> items, NullableList<T>& target) {
        // The items are gathered apart and moved in at the end, so a bad item leaves the target as
        // it was. The separate slot also gives Assign a real address to write to, which an element
        // of std::vector<bool> could not.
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

    // A null list and an empty one stay distinct: null resets the member, a count of 0 assigns an
    // empty vector. The items cannot hold records, so nothing is planned for a second visit.
    template <class T> bool Assign(std::string_view name, const PlainList<T>& target, const Value& value) {
        if (!Spend()) return false;
        if (value.kind == Value::Kind::Null) {
            target.items->reset();
            return true;
        }
        ListItems list;
        return FindList(name, value, list) && AssignItems(name, list.items, *target.items);
    }

    // An array is referred to directly, without a list object around it, and so has no separate
    // count: all its values are items.
    template <class T> bool Assign(std::string_view name, const PlainArray<T>& target, const Value& value) {
        if (!Spend()) return false;
        if (value.kind == Value::Kind::Null) {
            target.items->reset();
            return true;
        }
        const Node* array = FindReferenced(value, NodeKind::Array, Quoted(name));
        return array != nullptr && AssignItems(name, array->values, *target.items);
    }

    // First visit: plain members are assigned, members holding records are planned.
    template <class T>
    bool Plan(std::string_view name, const T& target, const Value& value, std::vector<Nested>&) {
        return Assign(name, target, value);
    }

    bool Plan(std::string_view name, const ValueRecord& target, const Value& value,
              std::vector<Nested>& fields) {
        // The field is added even if planning then fails, which does no harm as a failure ends the
        // whole build.
        Nested& field = fields.emplace_back(name, Nested::Kind::Value);
        return PlanValue(name, target.Create(), value, field.items.emplace_back());
    }

    bool Plan(std::string_view name, const RecordSlot& target, const Value& value,
              std::vector<Nested>& fields) {
        Nested& field = fields.emplace_back(name, Nested::Kind::Slot);
        // The create function is passed on uncalled, so no record is made for a null, for an
        // object already built or for a class other than the declared one.
        return PlanShared(
            name, target.DeclaredClassName(), [&] { return target.Create(); }, value,
            field.items.emplace_back());
    }

    bool Plan(std::string_view name, const RecordListRef& target, const Value& value,
              std::vector<Nested>& fields) {
        Nested& field = fields.emplace_back(name, Nested::Kind::List);
        return PlanList(name, target, value, field);
    }

    // Plans one value record with a fresh record to fill. The item stays unshared, so two holders
    // that refer to the same id each get their own copy.
    bool PlanValue(std::string_view name, std::shared_ptr<Record> record, const Value& value, Item& item) {
        if (!Spend()) return false;
        item.value = value;
        item.node = FindReferenced(value, NodeKind::Class, Quoted(name));
        item.record = std::move(record);
        return item.node != nullptr;
    }

    // A record of an unknown class is refused only when it is reached and not built by then.
    template <class Create>
    bool PlanShared(std::string_view name, std::string_view declared, Create create, const Value& value,
                    Item& item) {
        if (!Spend()) return false;
        item.value = value;
        item.shared = true;
        if (value.kind == Value::Kind::Null) return true;
        if (value.kind == Value::Kind::Reference) {
            // An object already built is taken at once and leaves the node null. Entries are not
            // removed from the table, so Run will find this id there again.
            auto done = built.find(value.id);
            if (done != built.end()) {
                item.record = done->second;
                return true;
            }
        }
        item.node = FindReferenced(value, NodeKind::Class, Quoted(name));
        if (item.node == nullptr) return false;
        const std::string& className = graph.classes[item.node->classIndex].name;
        // The member itself creates its declared class; a derived or other class comes from the
        // registry. The result may be null, which Run reports only if no other member has built
        // the object by the time it gets here.
        item.record = className == declared ? create() : RecordRegistry::Create(className);
        return true;
    }

    bool PlanList(std::string_view name, const RecordListRef& target, const Value& value, Nested& field) {
        if (!Spend()) return false;
        if (value.kind == Value::Kind::Null) {
            field.null = true;
            return true;
        }
        ListItems list;
        if (!FindList(name, value, list)) return false;
        field.listId = list.listId;
        field.arrayId = list.arrayId;
        // Only the items' plans are made here. Their members are read when Run opens them one by
        // one, so deep nesting does not recurse through this method.
        field.items.reserve(list.items.size());
        for (const Value& value : list.items) {
            Item& item = field.items.emplace_back();
            bool ok = target.HoldsValues() ? PlanValue(name, target.Create(), value, item)
                                           : PlanShared(
                                                 name, target.ElementClassName(),
                                                 [&] { return target.Create(); }, value, item);
            if (!ok) return false;
        }
        return true;
    }

    // Second visit: the built records go into their members.
    bool Place(const Nested& field, const ValueRecord& target) {
        // The record is moved from, which is allowed because value items are not shared with any
        // other holder.
        target.Take(*field.items.front().record);
        return true;
    }

    bool Place(const Nested& field, const RecordSlot& target) {
        const std::shared_ptr<Record>& record = field.items.front().record;
        // The class was not checked against the member during planning, as a derived class may be
        // valid there. The member itself decides, and a refusal fails the build.
        if (!target.Set(record))
            return Fail(Quoted(field.name) + " holds a '" + std::string(record->ClassName()) + "' where a '" +
                        std::string(target.DeclaredClassName()) + "' was expected");
        return true;
    }

    bool Place(const Nested& field, const RecordListRef& target) {
        if (field.null) {
            target.SetNull();
            return true;
        }
        // Emptied first, so items the member held before do not mix with those from the data. An
        // empty list in the data thus gives an empty list and not null.
        target.Reset();
        for (const Item& item : field.items) {
            if (target.HoldsValues()) {
                target.AppendMoved(*item.record);
                continue;
            }
            // Appends the pointer itself, so a record listed twice stays one object in the result.
            if (!target.AppendShared(item.record))
                return Fail(Quoted(field.name) + " holds a '" + std::string(item.record->ClassName()) +
                            "' in a list of '" + std::string(target.ElementClassName()) + "'");
        }
        return true;
    }

    const Graph& graph;
    // Steps left before the build is refused; see Spend.
    size_t budget;
    std::vector<Frame> frames;
    std::optional<RecordListRef> rootList;
    // Ids of the records and lists that are open on the current path.
    std::unordered_set<int32_t> inProgress;
    // Finished class records by object id. An object is added only when it is complete, so a
    // reference back to an unfinished one is not found here and ends as a cycle error in Enter.
    std::unordered_map<int32_t, std::shared_ptr<Record>> built;
    std::string error;
};

// The first visit of a record: members missing from the data keep their values.
class MemberPlanner : public FieldVisitor {
public:
    MemberPlanner(GraphBuilder& builder, const ClassInfo& info, const Node& node,
                  std::vector<GraphBuilder::Nested>& fields)
        : builder(builder), info(info), node(node), fields(fields) {}

    bool ok = true;

    void Visit(std::string_view name, const FieldRef& field) override {
        if (!ok) return;
        auto it = std::find(info.memberNames.begin(), info.memberNames.end(), name);
        // A member unknown to the data is no error, and nothing is planned for it; MemberPlacer
        // must therefore skip it too.
        if (it == info.memberNames.end()) return;
        const Value& value = node.values[static_cast<size_t>(it - info.memberNames.begin())];
        // Passes the name from the graph and not the visitor's argument, because a planned field
        // keeps a view of it until the second visit.
        ok = std::visit([&](const auto& target) { return builder.Plan(*it, target, value, fields); }, field);
    }

private:
    GraphBuilder& builder;
    const ClassInfo& info;
    const Node& node;
    std::vector<GraphBuilder::Nested>& fields;
};

// The second visit: the planned members come in the same order as in the first.
class MemberPlacer : public FieldVisitor {
public:
    MemberPlacer(GraphBuilder& builder, const std::vector<GraphBuilder::Nested>& fields)
        : builder(builder), fields(fields) {}

    bool ok = true;

    void Visit(std::string_view name, const FieldRef& field) override {
        // Matches each visited member against the next planned one. If a record visits a, b and c,
        // all holding records, and the data lacks b, the plan is a, c: at b the next name is c, so
        // b is skipped, and c is placed when its turn comes. VisitFields must therefore give the
        // same order each time.
        if (!ok || next == fields.size() || fields[next].name != name) return;
        std::visit(
            [&](const auto& target) {
                using F = std::decay_t<decltype(target)>;
                // Place exists only for the member kinds that hold records, so the other kinds
                // must be left out at compile time.
                if constexpr (std::is_same_v<F, ValueRecord> || std::is_same_v<F, RecordSlot> ||
                              std::is_same_v<F, RecordListRef>)
                    ok = builder.Place(fields[next++], target);
            },
            field);
    }

private:
    GraphBuilder& builder;
    const std::vector<GraphBuilder::Nested>& fields;
    size_t next = 0;
};

// Does the first visit and pushes the frame. The arguments must not live inside the frame stack,
// as the push may move it; the record is on the heap, the node is in the graph and the owner is
// passed by value.
bool GraphBuilder::Open(Record& target, int32_t id, const Node& node, std::shared_ptr<Record> shared) {
    const ClassInfo& info = graph.classes[node.classIndex];
    // Catches a value record of the wrong class before any member is written, since value records
    // are created from the member's type without looking at the data.
    if (info.name != target.ClassName())
        return Fail("object id " + std::to_string(id) + " is a '" + info.name + "' where a '" +
                    std::string(target.ClassName()) + "' was expected");
    if (!Enter(id)) return false;
    Frame frame;
    frame.record = &target;
    frame.id = id;
    frame.shared = std::move(shared);
    MemberPlanner planner(*this, info, node, frame.fields);
    // The planner fills the local frame, which joins the stack only after success. On failure the
    // id stays marked, so a builder is not to be used again after an error.
    target.VisitFields(planner);
    if (!planner.ok) return false;
    frames.push_back(std::move(frame));
    return true;
}

// Does the second visit, when all nested records are complete. It leaves the frame itself for Run
// to pop.
bool GraphBuilder::Close(Frame& frame) {
    if (frame.record == nullptr) return Place(frame.fields.front(), *rootList);
    MemberPlacer placer(*this, frame.fields);
    frame.record->VisitFields(placer);
    if (!placer.ok) return false;
    Leave(frame.id);
    // Runs after all members are placed, so later references share a finished record. Value
    // records have no owner here and are left out.
    if (frame.shared) built.emplace(frame.id, std::move(frame.shared));
    return true;
}

void LogBuildError(const GraphBuilder& builder) {
    Debug::LogError("BinaryFormatter: the object graph cannot be read into records: " + builder.Error() +
                    ".");
}

// Logs the failure itself, so callers need only test the result.
std::optional<std::vector<uint8_t>> DecodeText(std::string_view text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) Debug::LogError("BinaryFormatter: the text is not valid Base64.");
    return bytes;
}

} // namespace

std::unique_ptr<Record> BinaryFormatter::Deserialize(std::span<const uint8_t> bytes) {
    Graph graph;
    if (!ParseGraph(bytes, graph)) return nullptr;
    // The builder refers to the graph, so the graph is declared first and outlives it.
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
    // Items may have been appended before the failure; setting the list to null drops them, so the
    // caller does not see half a list.
    list.SetNull();
    LogBuildError(builder);
    return false;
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
