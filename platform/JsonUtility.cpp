/*
 * Writes records as JSON text and overwrites records from it. Both directions are visitors: a
 * record's VisitFields calls Visit with each field's name and a typed reference, and std::visit
 * picks the Value overload for that type. Overloads for nested records start a new visitor one
 * level deeper. The writer detects loops through a set of open records shared by the whole call,
 * while reading checks the depth of the entire text before it touches the record.
 */
#include "platform/JsonUtility.h"

#include "platform/Debug.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Ostra {

namespace {

using Json = nlohmann::ordered_json;

constexpr int maxDepth = JsonUtility::maxDepth;

// How deep the text nests objects, which is how deep it nests records; arrays add no level, as
// a list of records is one level below its owner. Walked without recursion: the text is outside
// data and may nest without end.
int ObjectDepth(const Json& root) {
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        // Copied out as a pair of values, so the entry can be popped before its children are
        // pushed.
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        // For {"a":[{"b":1}]} the outer object is level 1, the array stays at 1 and the inner
        // object is level 2.
        const int inner = node->is_object() ? depth + 1 : depth;
        deepest = std::max(deepest, inner);
        // The top object counts as 1 here but as depth 0 in the writer, so 65 levels match
        // maxDepth 64. At 66 the answer is already "too deep" and the rest need not be walked.
        if (deepest > maxDepth + 1) break;
        for (const auto& child : *node)
            pending.emplace_back(&child, inner);
    }
    return deepest;
}

// The double whose shortest text is the float's shortest text, so that 0.1f is written "0.1".
double ShortestDouble(float value) {
    // A plain cast of 0.1f to double would be written as 0.10000000149011612. NumberToJson has
    // dealt with NaN and infinities before calling this.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = 0;
    std::from_chars(text, end, result);
    return result;
}

// JSON has no number for these values and the library would write them as null; FromJson accepts
// the same three strings on the way back.
template <class T> Json NumberToJson(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if constexpr (std::is_same_v<T, float>)
        return ShortestDouble(value);
    else
        return value;
}

// Writes the fields of one record into one JSON object. Each nested record gets its own writer,
// with the shared `open` set and a depth one higher.
class JsonWriter : public FieldVisitor {
public:
    JsonWriter(Json& target, std::unordered_set<const Record*>& open, int depth)
        : target(target), open(open), depth(depth) {}

    // Cleared by the first field that fails; Visit then skips the remaining fields and Write
    // passes the failure up.
    bool ok = true;

    // The top record has depth 0, so depth 64 is still written and 65 is refused. On failure the
    // target may be partly filled; ToJson discards it.
    static bool Write(const Record& record, Json& target, std::unordered_set<const Record*>& open,
                      int depth) {
        if (depth > maxDepth) {
            Debug::LogError("JsonUtility: records are nested more than " + std::to_string(maxDepth) +
                            " deep (at '" + std::string(record.ClassName()) +
                            "'); the record cannot be written as JSON.");
            return false;
        }
        // The set holds the records on the path from the top one down to here, so a failed insert
        // means that the record is its own ancestor.
        if (!open.insert(&record).second) {
            Debug::LogError("JsonUtility: the record '" + std::string(record.ClassName()) +
                            "' contains itself and cannot be written as JSON.");
            return false;
        }
        // Set even before any field is visited, so that a record without fields becomes {} and not
        // null.
        target = Json::object();
        JsonWriter writer(target, open, depth);
        // Writers only read through the visitor.
        const_cast<Record&>(record).VisitFields(writer);
        // Taken off the path again, so a record reached twice through separate members is written
        // twice and not mistaken for a loop.
        open.erase(&record);
        return writer.ok;
    }

    void Visit(std::string_view name, const FieldRef& field) override {
        if (!ok) return;
        // Creates the key in visiting order. The reference stays good while the value is written,
        // because nested writes add to the slot and not to this object.
        Json& slot = target[std::string(name)];
        std::visit([&](const auto& f) { ok = Value(f, slot); }, field);
    }

private:
    // The comma form assigns and then returns true, as plain values cannot fail to be written.
    bool Value(bool* v, Json& out) { return out = *v, true; }
    bool Value(int32_t* v, Json& out) { return out = *v, true; }
    bool Value(int64_t* v, Json& out) { return out = *v, true; }
    bool Value(float* v, Json& out) { return out = NumberToJson(*v), true; }
    bool Value(double* v, Json& out) { return out = NumberToJson(*v), true; }
    bool Value(NullableString* v, Json& out) { return out = v->value_or(""), true; }
    bool Value(const EnumRef& e, Json& out) { return out = *e.value, true; }
    bool Value(const ValueRecord& v, Json& out) { return Write(*v.record, out, open, depth + 1); }
    bool Value(const RecordSlot& s, Json& out) {
        std::shared_ptr<Record> record = s.Get();
        if (!record) return out = nullptr, true;
        return Write(*record, out, open, depth + 1);
    }
    // A null item is written as a freshly created default record. That blank is made at most once
    // per list and reused for further null items, which works because Write removes it from `open`
    // each time.
    bool Value(const RecordListRef& l, Json& out) {
        out = Json::array();
        std::shared_ptr<Record> blank;
        for (size_t i = 0; i < l.Size(); ++i) {
            const Record* item = l.At(i);
            if (item == nullptr) {
                if (!blank) blank = l.Create();
                item = blank.get();
            }
            Json element;
            if (!Write(*item, element, open, depth + 1)) return false;
            out.push_back(std::move(element));
        }
        return true;
    }
    template <class T> bool Items(const NullableList<T>& items, Json& out) {
        out = Json::array();
        if (!items) return true;
        for (const T& item : *items) {
            Json element;
            if constexpr (std::is_same_v<T, bool>)
                element = static_cast<bool>(item);
            else if constexpr (std::is_same_v<T, NullableString>)
                element = item.value_or("");
            else if constexpr (std::is_floating_point_v<T>)
                element = NumberToJson(item);
            else
                element = item;
            out.push_back(std::move(element));
        }
        return true;
    }
    template <class T> bool Value(const PlainList<T>& l, Json& out) { return Items(*l.items, out); }
    template <class T> bool Value(const PlainArray<T>& a, Json& out) { return Items(*a.items, out); }

    Json& target;
    std::unordered_set<const Record*>& open;
    int depth;
};

// Converts one plain value, changing `out` only on success. Types are not coerced: 1 is not a bool
// and 1.0 is not an integer. The bool case must come first because bool also counts as an integral
// type.
template <class T> bool FromJson(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        // The parser stores non-negative integers as unsigned and negative ones as signed, and
        // is_number_integer is true for both. So -5 is handled here and 5 below; 3000000000 is
        // refused for an int32_t, whose maximum is 2147483647.
        if (json.is_number_integer() && !json.is_number_unsigned()) {
            auto v = json.get<int64_t>();
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (json.is_number_unsigned()) {
            auto v = json.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers are accepted too, so 3 is read as 3.0.
        if (json.is_number()) {
            out = static_cast<T>(json.get<double>());
            return true;
        }
        if (!json.is_string()) return false;
        const auto& text = json.get_ref<const std::string&>();
        if (text == "NaN")
            out = std::numeric_limits<T>::quiet_NaN();
        else if (text == "Infinity")
            out = std::numeric_limits<T>::infinity();
        else if (text == "-Infinity")
            out = -std::numeric_limits<T>::infinity();
        else
            return false;
        return true;
    } else {
        if (!json.is_string()) return false;
        out = json.get<std::string>();
        return true;
    }
}

// Goes through the record's fields and looks each one up in the text, so unknown keys are never
// seen and missing ones leave their field alone.
class JsonReader : public FieldVisitor {
public:
    JsonReader(const Json& source, int depth) : source(source), depth(depth) {}

    // Has no depth check of its own; FromJsonOverwrite has already measured the whole text.
    static void Read(const Json& source, Record& record, int depth) {
        JsonReader reader(source, depth);
        record.VisitFields(reader);
    }

    void Visit(std::string_view name, const FieldRef& field) override {
        auto it = source.find(std::string(name));
        if (it == source.end()) return;
        bool ok = std::visit([&](const auto& f) { return Value(f, *it); }, field);
        if (!ok)
            Debug::LogWarning("JsonUtility: the value of '" + std::string(name) +
                              "' has the wrong type and is ignored.");
    }

private:
    template <class T> bool Value(T* target, const Json& json) { return FromJson(json, *target); }
    bool Value(const EnumRef& e, const Json& json) { return FromJson(json, *e.value); }
    bool Value(const ValueRecord& v, const Json& json) {
        if (!json.is_object()) return false;
        Read(json, *v.record, depth + 1);
        return true;
    }
    // Null empties the slot. An existing record is overwritten in place, so its members missing
    // from the text survive and other holders of it see the change; an empty slot gets a new
    // record first.
    bool Value(const RecordSlot& s, const Json& json) {
        if (json.is_null()) {
            s.Set(nullptr);
            return true;
        }
        if (!json.is_object()) return false;
        std::shared_ptr<Record> record = s.Get();
        if (!record) {
            record = s.Create();
            s.Set(record);
        }
        Read(json, *record, depth + 1);
        return true;
    }
    bool Value(const RecordListRef& l, const Json& json) {
        if (!json.is_array()) return false;
        // All elements are checked before Reset, so one wrong element leaves the old list as it
        // was.
        for (const auto& element : json)
            if (!element.is_object()) return false;
        l.Reset();
        for (const auto& element : json) {
            // A value list is filled in place through the reference to its new last element; a
            // shared list gets each item after it has been read. Either way items start fresh and
            // keep nothing from the old list.
            if (l.HoldsValues()) {
                Read(element, l.AppendValue(), depth + 1);
                continue;
            }
            std::shared_ptr<Record> item = l.Create();
            Read(element, *item, depth + 1);
            l.AppendShared(item);
        }
        return true;
    }
    // Collects into a local list and assigns it at the end: [1, "x", 3] for a list of integers is
    // refused as a whole and the old items remain.
    template <class T> bool Items(NullableList<T>& target, const Json& json) {
        if (!json.is_array()) return false;
        std::vector<T> items;
        for (const auto& element : json) {
            T item{};
            if (!FromJson(element, item)) return false;
            items.push_back(std::move(item));
        }
        target = std::move(items);
        return true;
    }
    template <class T> bool Value(const PlainList<T>& l, const Json& json) { return Items(*l.items, json); }
    template <class T> bool Value(const PlainArray<T>& a, const Json& json) { return Items(*a.items, json); }

    const Json& source;
    int depth;
};

} // namespace

std::string JsonUtility::ToJson(const Record& record, bool prettyPrint) {
    Json json;
    std::unordered_set<const Record*> open;
    // The top record starts at depth 0 with no record open. An indent of 4 below gives the pretty
    // form, and -1 puts everything on one line.
    if (!JsonWriter::Write(record, json, open, 0)) return {};
    // Text that is not UTF-8 is written with replacement characters rather than failing.
    return json.dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

bool JsonUtility::FromJsonOverwrite(std::string_view json, Record& record) {
    // With exceptions turned off, bad text yields a discarded value to test for instead of a
    // throw.
    Json parsed = Json::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded()) {
        Debug::LogError("JsonUtility: the text is not valid JSON.");
        return false;
    }
    if (!parsed.is_object()) {
        Debug::LogError("JsonUtility: the JSON text is not an object.");
        return false;
    }
    // The writer's limit, so that whatever is read can be written again.
    if (ObjectDepth(parsed) > maxDepth + 1) {
        Debug::LogError("JsonUtility: the JSON text nests records more than " + std::to_string(maxDepth) +
                        " deep; it is not read.");
        return false;
    }
    // Reached only after every check on the whole text has passed. From here on, a value of the
    // wrong type costs only a warning and the result is still true.
    JsonReader::Read(parsed, record, 0);
    return true;
}

} // namespace Ostra
