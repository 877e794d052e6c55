/*
 * Turns a record into a single line of text that shows exact values and types. A visitor writes
 * each field as name, value and semicolon; nested records and record lists lead back into Dump, so
 * the text follows the nesting of the data.
 */
#include "tests/support/RecordDump.h"

#include <bit>
#include <cstdio>

namespace KelTest {

namespace {

// A null string prints without quotes and an empty one as two quotes, so they stay distinct.
std::string Text(const Ostra::NullableString& s) {
    return s ? "\"" + *s + "\"" : "null";
}
std::string Text(bool v) {
    return v ? "true" : "false";
}
std::string Text(int32_t v) {
    return std::to_string(v);
}
// The suffix keeps a 64-bit value apart from a 32-bit one with the same digits.
std::string Text(int64_t v) {
    return std::to_string(v) + "L";
}
// Writes the bits and not a decimal, so nothing is rounded and 0 differs from -0. For example,
// 1.0f gives f3f800000.
std::string Text(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "f%08x", std::bit_cast<uint32_t>(v));
    return text;
}
std::string Text(double v) {
    char text[24];
    std::snprintf(text, sizeof text, "d%016llx", static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)));
    return text;
}

// Each item is followed by a comma, also the last: 1 and 2 give [1,2,].
template <class T> std::string Text(const Ostra::NullableList<T>& list) {
    if (!list) return "null";
    std::string out = "[";
    for (const auto& item : *list)
        out += Text(item) + ",";
    return out + "]";
}

class Dumper : public Ostra::FieldVisitor {
public:
    std::string out;
    void Visit(std::string_view name, const Ostra::FieldRef& field) override {
        out += std::string(name) + "=";
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                // The branches must be chosen at compile time, because each one uses members that
                // the other field kinds lack.
                if constexpr (std::is_pointer_v<F>) {
                    out += Text(*f);
                } else if constexpr (std::is_same_v<F, Ostra::EnumRef>) {
                    out += std::string(f.typeName) + ":" + std::to_string(*f.value);
                } else if constexpr (std::is_same_v<F, Ostra::ValueRecord>) {
                    out += "{" + Dump(*f.record) + "}";
                } else if constexpr (std::is_same_v<F, Ostra::RecordSlot>) {
                    auto p = f.Get();
                    out += p ? "{" + Dump(*p) + "}" : "null";
                } else if constexpr (std::is_same_v<F, Ostra::RecordListRef>) {
                    out += Dump(f);
                } else {
                    out += Text(*f.items);
                }
            },
            field);
        out += ";";
    }
};

} // namespace

std::string Dump(const Ostra::Record& record) {
    Dumper dumper;
    // VisitFields is not const, but the dumper only reads the fields.
    const_cast<Ostra::Record&>(record).VisitFields(dumper);
    return std::string(record.ClassName()) + ":" + dumper.out;
}

std::string Dump(Ostra::RecordListRef list) {
    // A null list and an empty one print differently, as null and [].
    if (list.IsNull()) return "null";
    std::string out = "[";
    for (size_t i = 0; i < list.Size(); ++i)
        out += list.At(i) ? "{" + Dump(*list.At(i)) + "}," : "null,";
    return out + "]";
}

} // namespace KelTest
