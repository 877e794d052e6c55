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
// visited again. Copies of a record start with none.
class FieldScratch {
public:
    FieldScratch() = default;
    FieldScratch(const FieldScratch&) {}
    FieldScratch& operator=(const FieldScratch&) { return *this; }

    // Called at the start of each VisitFields.
    void Clear() {
        texts.clear();
        lists.clear();
    }

    std::deque<Ostra::NullableString> texts;
    std::deque<std::shared_ptr<void>> lists;
};

// A text member: a null text that is read gives "".
inline void VisitText(Ostra::FieldVisitor& visitor, FieldScratch& scratch, std::string_view name,
                      std::string& text) {
    Ostra::NullableString& value = scratch.texts.emplace_back(text);
    visitor.Field(name, value);
    text = value ? *value : std::string();
}

// A List<T> member of value records: a null list that is read gives an empty one.
template <Ostra::RecordClass T>
void VisitValueList(Ostra::FieldVisitor& visitor, FieldScratch& scratch, std::string_view name,
                    std::vector<T>& list) {
    auto value = std::make_shared<Ostra::NullableList<T>>(list);
    scratch.lists.push_back(value);
    visitor.Field(name, *value);
    list = *value ? **value : std::vector<T>{};
}

} // namespace Kel
