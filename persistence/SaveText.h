#pragma once

#include "platform/Serializable.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kel {

// Records keep most of their texts and lists as plain strings and vectors. The serialisers see
// them as the nullable texts and lists they are in a save file, through stand-ins held here: a
// writer reads the stand-ins after VisitFields has returned, so they live until the record is
// visited again. Copies of a record start with none, but keep which members were read as null.
class FieldScratch {
public:
    FieldScratch() = default;
    FieldScratch(const FieldScratch& other) : readAsNull(other.readAsNull) {}
    FieldScratch& operator=(const FieldScratch& other) {
        readAsNull = other.readAsNull;
        return *this;
    }

    // Called at the start of each VisitFields.
    void Clear() {
        texts.clear();
        lists.clear();
    }

    // A member read as null and still empty is written as null again, so a record the game does
    // not own goes back to its file as it came.
    bool WasNull(std::string_view name) const;
    void MarkNull(std::string_view name, bool isNull);

    std::deque<Ostra::NullableString> texts;
    std::deque<std::shared_ptr<void>> lists;

private:
    std::vector<std::string> readAsNull;
};

// A text member: a null text that is read gives "".
inline void VisitText(Ostra::FieldVisitor& visitor, FieldScratch& scratch, std::string_view name,
                      std::string& text) {
    Ostra::NullableString& value = scratch.texts.emplace_back(
        text.empty() && scratch.WasNull(name) ? Ostra::NullableString() : Ostra::NullableString(text));
    visitor.Field(name, value);
    scratch.MarkNull(name, !value);
    text = value ? *value : std::string();
}

// A List<T> member of value records: a null list that is read gives an empty one.
template <Ostra::RecordClass T>
void VisitValueList(Ostra::FieldVisitor& visitor, FieldScratch& scratch, std::string_view name,
                    std::vector<T>& list) {
    auto value = list.empty() && scratch.WasNull(name) ? std::make_shared<Ostra::NullableList<T>>()
                                                       : std::make_shared<Ostra::NullableList<T>>(list);
    scratch.lists.push_back(value);
    visitor.Field(name, *value);
    scratch.MarkNull(name, !*value);
    list = *value ? **value : std::vector<T>{};
}

} // namespace Kel
