/*
 * Turns records into indented XML and back, using the fields that a record hands to a visitor.
 * Writing and reading mirror each other: XmlWriter appends one child element per field, XmlReader
 * looks the child up by the same name, and both call themselves for nested records with a depth
 * one higher. Failures travel through shared state, a flag in the writer and an error string in
 * the reader, and after the first one the remaining fields are skipped. The helpers for item names
 * and number texts must stay in step between the two directions, or written text no longer reads
 * back.
 */
#include "platform/XmlSerializer.h"

#include "platform/Debug.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace Ostra {

namespace {

// Applies to both directions. The root is at depth 0, so records down to depth 64 are accepted and
// depth 65 fails.
constexpr int maxDepth = 64;
// Declared on the root element, because the xsi:nil attributes below use that prefix and would
// otherwise be unbound.
constexpr const char* xsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* xsdNamespace = "http://www.w3.org/2001/XMLSchema";

// The class name without its namespace: "Game.PlayerData" -> "PlayerData".
std::string ShortName(std::string_view className) {
    size_t dot = className.rfind('.');
    return std::string(dot == std::string_view::npos ? className : className.substr(dot + 1));
}

// The element name for one item of a plain list, spelled as XML Schema names the type. The reader
// looks for exactly these names, so changing one makes existing lists read back as empty. Types
// not listed, such as NullableString, fall through to "string".
template <class T> std::string_view ItemName() {
    if constexpr (std::is_same_v<T, bool>)
        return "boolean";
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

// Uses std::to_chars, which ignores the locale and gives the shortest text that reads back to the
// same value, so 0.1f becomes "0.1".
template <class T> std::string NumberText(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        // XML Schema spells these values NaN, INF and -INF, whereas to_chars would write "nan" and
        // "inf".
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    }
    char text[64];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars adds no terminating zero, so the end pointer sets the length.
    return std::string(text, end);
}

// Returns a view into the given text, which must outlive it. Text of blanks only gives an empty
// view.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    size_t start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// Writes to out only on success, so after a failure the field keeps its earlier value.
template <class T> bool ParseText(std::string_view raw, T& out) {
    std::string_view text = Trimmed(raw);
    if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "1")
            out = true;
        else if (text == "false" || text == "0")
            out = false;
        else
            return false;
        return true;
    } else {
        if constexpr (std::is_floating_point_v<T>) {
            if (text == "NaN") return out = std::numeric_limits<T>::quiet_NaN(), true;
            if (text == "INF") return out = std::numeric_limits<T>::infinity(), true;
            if (text == "-INF") return out = -std::numeric_limits<T>::infinity(), true;
        }
        T value{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be used up: "12abc" parses as 12 but stops early and is refused.
        // Empty text fails too, as does a number that does not fit, such as 3000000000 for an
        // int32_t.
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
        out = value;
        return true;
    }
}

void SetText(pugi::xml_node element, const std::string& text) {
    // An empty text leaves the element empty (<label />), as the runtime writes it.
    if (!text.empty()) element.text().set(text.c_str());
}

// Writes the fields of one record as children of the element it was given. A nested record gets
// its own writer, while the set of open records is shared by all of them.
class XmlWriter : public FieldVisitor {
public:
    XmlWriter(pugi::xml_node parent, std::unordered_set<const Record*>& open, int depth)
        : parent(parent), open(open), depth(depth) {}

    // Turns false at the first field that fails; Visit then ignores the rest and Write reports it
    // to the caller.
    bool ok = true;

    static bool Write(const Record& record, pugi::xml_node element, std::unordered_set<const Record*>& open,
                      int depth) {
        // The set holds the records on the path from the root to here, not every record met. A
        // record that appears in two sibling fields is written twice, while one that appears
        // inside itself fails the insert. Without this test a cycle would recurse until the depth
        // limit.
        if (depth > maxDepth || !open.insert(&record).second) {
            Debug::LogError("XmlSerializer: the record '" + std::string(record.ClassName()) +
                            "' contains itself and cannot be written as XML.");
            return false;
        }
        XmlWriter writer(element, open, depth);
        // Writers only read through the visitor.
        const_cast<Record&>(record).VisitFields(writer);
        // Taken out again once its fields are done, so that a later sibling may refer to the same
        // record.
        open.erase(&record);
        return writer.ok;
    }

    void Visit(std::string_view name, const FieldRef& field) override {
        if (!ok) return;
        std::string element(name);
        // The type held by the field picks the Value overload, so a new kind of field needs one
        // here and one in XmlReader.
        std::visit([&](const auto& f) { ok = Value(f, element); }, field);
    }

private:
    pugi::xml_node Add(const std::string& name) { return parent.append_child(name.c_str()); }

    // A separate overload, preferred to the template below, because a bool is written as a word
    // and not as a number.
    bool Value(bool* v, const std::string& name) { return SetText(Add(name), *v ? "true" : "false"), true; }
    template <class T> bool Value(T* v, const std::string& name) {
        return SetText(Add(name), NumberText(*v)), true;
    }
    // Null and empty differ: null writes no element, an empty string writes an empty one. On
    // reading, a missing element leaves the field as it is, and an empty one gives "".
    bool Value(NullableString* v, const std::string& name) {
        if (*v) SetText(Add(name), **v);
        return true;
    }
    // Writes the name of the first member with this value. A value without a member is written as
    // its number, which the reader accepts as well.
    bool Value(const EnumRef& e, const std::string& name) {
        for (const auto& member : e.members) {
            if (member.value == *e.value) return SetText(Add(name), std::string(member.name)), true;
        }
        return SetText(Add(name), NumberText(*e.value)), true;
    }
    bool Value(const ValueRecord& v, const std::string& name) {
        return Write(*v.record, Add(name), open, depth + 1);
    }
    bool Value(const RecordSlot& s, const std::string& name) {
        std::shared_ptr<Record> record = s.Get();
        // An empty slot writes nothing and counts as success.
        return !record || Write(*record, Add(name), open, depth + 1);
    }
    bool Value(const RecordListRef& l, const std::string& name) {
        // A null list writes no element, while an empty list writes one without items, so the two
        // can be told apart.
        if (l.IsNull()) return true;
        pugi::xml_node list = Add(name);
        std::string itemName = ShortName(l.ElementClassName());
        for (size_t i = 0; i < l.Size(); ++i) {
            pugi::xml_node item = list.append_child(itemName.c_str());
            const Record* record = l.At(i);
            if (record == nullptr)
                item.append_attribute("xsi:nil") = "true";
            else if (!Write(*record, item, open, depth + 1))
                return false;
        }
        return true;
    }
    // Serves lists and arrays alike. Null strings are marked as nil instead of left out, which
    // keeps the indices and separates them from empty strings.
    template <class T> bool Items(const NullableList<T>& items, const std::string& name) {
        if (!items) return true;
        pugi::xml_node list = Add(name);
        std::string itemName(ItemName<T>());
        for (const T& value : *items) {
            pugi::xml_node item = list.append_child(itemName.c_str());
            if constexpr (std::is_same_v<T, NullableString>) {
                if (value)
                    SetText(item, *value);
                else
                    item.append_attribute("xsi:nil") = "true";
            } else if constexpr (std::is_same_v<T, bool>) {
                SetText(item, value ? "true" : "false");
            } else {
                SetText(item, NumberText(value));
            }
        }
        return true;
    }
    template <class T> bool Value(const PlainList<T>& l, const std::string& name) {
        return Items(*l.items, name);
    }
    template <class T> bool Value(const PlainArray<T>& a, const std::string& name) {
        return Items(*a.items, name);
    }

    pugi::xml_node parent;
    std::unordered_set<const Record*>& open;
    int depth;
};

// Collects the output for document.save, which may deliver it in several pieces; hence the append.
struct StringSink : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

bool IsNil(pugi::xml_node element) {
    // A missing attribute reads as empty text and so counts as not nil. The name is matched as
    // plain text, prefix included.
    std::string_view nil = element.attribute("xsi:nil").value();
    return nil == "true" || nil == "1";
}

// Fills one record from one element. The nested readers share a single error string, and an empty
// string there means that all has gone well so far.
class XmlReader : public FieldVisitor {
public:
    XmlReader(pugi::xml_node element, std::string& error, int depth)
        : element(element), error(error), depth(depth) {}

    // The result covers the whole read up to this point, not just this record, because the error
    // string is shared.
    static bool Read(pugi::xml_node element, Record& record, std::string& error, int depth) {
        if (depth > maxDepth) return Fail(error, "records are nested too deeply");
        XmlReader reader(element, error, depth);
        record.VisitFields(reader);
        return error.empty();
    }

    // Fields are found by name, so the order of elements does not matter and unknown elements are
    // ignored. A field without an element keeps the value it already has. If a name occurs twice,
    // the first element is used.
    void Visit(std::string_view name, const FieldRef& field) override {
        if (!error.empty()) return;
        std::string key(name);
        pugi::xml_node child = element.child(key.c_str());
        if (!child) return;
        std::visit([&](const auto& f) { Value(f, child, key); }, field);
    }

private:
    static bool Fail(std::string& error, const std::string& message) {
        // Keeps the first message, which names the actual cause.
        if (error.empty()) error = message;
        return false;
    }
    bool Bad(const std::string& name, pugi::xml_node node) {
        return Fail(error, "the element '" + name + "' holds '" + std::string(node.text().get()) +
                               "', which is not a valid value");
    }

    template <class T> void Value(T* target, pugi::xml_node node, const std::string& name) {
        // An empty element gives empty text, which is an error for numbers and bools, unlike for
        // strings.
        if (!ParseText(node.text().get(), *target)) Bad(name, node);
    }
    void Value(NullableString* target, pugi::xml_node node, const std::string&) {
        if (IsNil(node))
            target->reset();
        else
            *target = node.text().get();
    }
    void Value(const EnumRef& e, pugi::xml_node node, const std::string& name) {
        std::string_view text = Trimmed(node.text().get());
        for (const auto& member : e.members) {
            if (member.name == text) {
                *e.value = member.value;
                return;
            }
        }
        // Reached when no name matches; names are compared with their case. A plain number is
        // taken even if no member has that value.
        if (!ParseText(text, *e.value)) Bad(name, node);
    }
    void Value(const ValueRecord& v, pugi::xml_node node, const std::string&) {
        // The result can be ignored because a failure is already in the shared error string.
        Read(node, *v.record, error, depth + 1);
    }
    void Value(const RecordSlot& s, pugi::xml_node node, const std::string&) {
        if (IsNil(node)) {
            s.Set(nullptr);
            return;
        }
        std::shared_ptr<Record> record = s.Create();
        // The new record goes into the slot only after it has been read completely, so a failure
        // leaves the slot as it was.
        if (Read(node, *record, error, depth + 1)) s.Set(record);
    }
    void Value(const RecordListRef& l, pugi::xml_node node, const std::string&) {
        if (IsNil(node)) {
            l.SetNull();
            return;
        }
        // Clears the way for the items, which are appended one by one below. If an item fails, the
        // ones before it remain in the list.
        l.Reset();
        std::string itemName = ShortName(l.ElementClassName());
        for (pugi::xml_node item : node.children(itemName.c_str())) {
            if (l.HoldsValues()) {
                // A list that holds values appends the item first and fills it in place; shared
                // records are read first and then appended.
                if (!Read(item, l.AppendValue(), error, depth + 1)) return;
                continue;
            }
            if (IsNil(item)) {
                l.AppendShared(nullptr);
                continue;
            }
            std::shared_ptr<Record> record = l.Create();
            if (!Read(item, *record, error, depth + 1)) return;
            l.AppendShared(record);
        }
    }
    template <class T> void Items(NullableList<T>& target, pugi::xml_node node, const std::string& name) {
        if (IsNil(node)) {
            target.reset();
            return;
        }
        // Items are gathered here and assigned at the end, so a bad item leaves the field's old
        // list whole.
        std::vector<T> items;
        std::string itemName(ItemName<T>());
        for (pugi::xml_node item : node.children(itemName.c_str())) {
            T value{};
            if constexpr (std::is_same_v<T, NullableString>) {
                // A nil item stays the null string made above, keeping its place in the list.
                if (!IsNil(item)) value = item.text().get();
            } else if (!ParseText(item.text().get(), value)) {
                Bad(name, item);
                return;
            }
            items.push_back(std::move(value));
        }
        target = std::move(items);
    }
    template <class T> void Value(const PlainList<T>& l, pugi::xml_node node, const std::string& name) {
        Items(*l.items, node, name);
    }
    template <class T> void Value(const PlainArray<T>& a, pugi::xml_node node, const std::string& name) {
        Items(*a.items, node, name);
    }

    pugi::xml_node element;
    std::string& error;
    int depth;
};

} // namespace

// Returns empty text when a record cannot be written; Write has logged the reason by then.
// Otherwise the returned bytes are UTF-8, whatever the declaration names, and Read states that
// encoding itself when parsing.
std::string XmlSerializer::Serialize(const Record& record) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-16";
    pugi::xml_node root = document.append_child(ShortName(record.ClassName()).c_str());
    root.append_attribute("xmlns:xsi") = xsiNamespace;
    root.append_attribute("xmlns:xsd") = xsdNamespace;
    // Starts empty for each call, so no record counts as open from an earlier one.
    std::unordered_set<const Record*> open;
    if (!XmlWriter::Write(record, root, open, 0)) return {};
    StringSink sink;
    document.save(sink, "  ", pugi::format_indent, pugi::encoding_utf8);
    // Drops the line end after the root element, so the text ends with its closing tag.
    while (!sink.text.empty() && sink.text.back() == '\n')
        sink.text.pop_back();
    return sink.text;
}

// The full class name, namespace included, is used to create the record, while the XML carries the
// short one. On failure the partly filled record is discarded and null is returned.
std::unique_ptr<Record> XmlSerializer::Deserialize(std::string_view className, std::string_view text) {
    std::unique_ptr<Record> record = RecordRegistry::Create(className);
    if (!record) {
        Debug::LogError("XmlSerializer: '" + std::string(className) + "' is not a known record class.");
        return nullptr;
    }
    if (!Read(text, *record)) return nullptr;
    return record;
}

// Fills an existing record, so fields missing from the XML keep their values. After a failure
// while reading fields, those before the bad one may already have changed.
bool XmlSerializer::Read(std::string_view text, Record& record) {
    std::string className(record.ClassName());
    pugi::xml_document document;
    // Line ends are kept as written, so a text holding "\r\n" reads back unchanged; a text of
    // blanks only is kept too.
    unsigned flags = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
    // load_buffer works on its own copy, so the text needs no terminating zero and is not
    // modified.
    pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!parsed) {
        Debug::LogError("XmlSerializer: the text is not valid XML (" + std::string(parsed.description()) +
                        " at offset " + std::to_string(parsed.offset) + ").");
        return false;
    }
    pugi::xml_node root = document.document_element();
    std::string expected = ShortName(className);
    // Compared exactly, including case: a record of class "Game.PlayerData" needs the root
    // <PlayerData>.
    if (expected != root.name()) {
        Debug::LogError("XmlSerializer: the XML holds <" + std::string(root.name()) + "> where <" + expected +
                        "> was expected.");
        return false;
    }
    std::string error;
    if (!XmlReader::Read(root, record, error, 0)) {
        Debug::LogError("XmlSerializer: cannot read '" + className + "' from the XML: " + error + ".");
        return false;
    }
    return true;
}

} // namespace Ostra
