#include "tests/platform/TestRecords.h"

#include <bit>
#include <cstdio>
#include <limits>
#include <memory>

namespace KelTest {

namespace {

const bool registered = Ostra::RecordRegistry::Register<TestSample>() &&
                        Ostra::RecordRegistry::Register<TestChild>() &&
                        Ostra::RecordRegistry::Register<TestLeaf>();

std::string Bits(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "f%08x", std::bit_cast<uint32_t>(v));
    return text;
}

std::string Bits(double v) {
    char text[24];
    std::snprintf(text, sizeof text, "d%016llx", static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)));
    return text;
}

std::string Text(const Ostra::NullableString& s) {
    return s ? "\"" + *s + "\"" : "null";
}
std::string Text(bool v) {
    return v ? "true" : "false";
}
std::string Text(int32_t v) {
    return std::to_string(v);
}
std::string Text(int64_t v) {
    return std::to_string(v) + "L";
}
std::string Text(float v) {
    return Bits(v);
}
std::string Text(double v) {
    return Bits(v);
}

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
                    if (f.IsNull()) {
                        out += "null";
                        return;
                    }
                    out += "[";
                    for (size_t i = 0; i < f.Size(); ++i)
                        out += f.At(i) ? "{" + Dump(*f.At(i)) + "}," : "null,";
                    out += "]";
                } else {
                    out += Text(*f.items);
                }
            },
            field);
        out += ";";
    }
};

} // namespace

TestSample MakeSample() {
    TestSample s;
    s.flag = true;
    s.count = -123456;
    s.big = std::numeric_limits<int64_t>::min() + 7;
    s.ratio = 0.1f;
    s.precise = -1.0 / 3.0;
    s.label = "Caf\xc3\xa9 | *COLON* : \xe2\x82\xac";
    s.empty = "";
    s.mood = Mood::Sleepy;
    s.leaf = TestLeaf(42, "leaf data");
    auto shared = std::make_shared<TestChild>();
    shared->id = 9;
    shared->name = "shared";
    shared->mood = Mood::Angry;
    s.child = shared;
    s.sameChild = shared;
    auto other = std::make_shared<TestChild>();
    other->id = 10;
    other->next = shared;
    s.children = std::vector<Ostra::RecordPtr<TestChild>>{other, nullptr, shared, other,
                                                          std::make_shared<TestChild>()};
    s.leaves = std::vector<TestLeaf>{TestLeaf(1, "a"), TestLeaf(2, std::nullopt), TestLeaf(3, "")};
    s.numbers = std::vector<int32_t>{1, -2, 2147483647};
    s.names = std::vector<Ostra::NullableString>{"x", std::nullopt, "", "x"};
    s.switches = std::vector<bool>{};
    s.ids = std::vector<int32_t>{5, 6, 7};
    s.words = std::vector<Ostra::NullableString>{"one", std::nullopt, "shared"};
    s.weights = std::vector<float>{-0.0f,
                                   std::numeric_limits<float>::denorm_min(),
                                   std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN(),
                                   3.4028235e38f,
                                   16777217.0f};
    s.stamps = std::vector<int64_t>{};
    return s;
}

std::string Dump(const Ostra::Record& record) {
    Dumper dumper;
    const_cast<Ostra::Record&>(record).VisitFields(dumper);
    return std::string(record.ClassName()) + ":" + dumper.out;
}

} // namespace KelTest
