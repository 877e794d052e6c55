#include "platform/Nrbf.h"

#include "platform/Base64.h"
#include "platform/Debug.h"
#include "platform/NrbfFormat.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace Ostra {

namespace {

using namespace Nrbf;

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

std::unique_ptr<Record> BinaryFormatter::DeserializeFromBase64(std::string_view text) {
    auto bytes = DecodeText(text);
    return bytes ? Deserialize(*bytes) : nullptr;
}

bool BinaryFormatter::DeserializeListFromBase64(std::string_view text, RecordListRef list) {
    auto bytes = DecodeText(text);
    return bytes && DeserializeList(*bytes, list);
}

} // namespace Ostra
