#pragma once

#include "platform/Serializable.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ostra {

// Records as the .NET XmlSerializer lays them out when writing to a string: a declaration naming
// utf-16, a root element named after the class without its namespace with the xsi and xsd
// namespace declarations, then one element per member in member order. Lists and arrays hold one
// element per item named after the item type (<PlayerData>, <string>, <int>, <float>); null texts,
// records and lists are left out and null list items are marked xsi:nil. Booleans are "true" and
// "false", floats the shortest text that reads back exactly ("NaN", "INF", "-INF"), enums their
// member names where the record gives them.
class XmlSerializer {
public:
    // "" (and a logged error) when the record refers back to itself.
    static std::string Serialize(const Record& record);

    // The record, created by class name through the RecordRegistry; null with a logged error
    // when the text is not XML of that record.
    static std::unique_ptr<Record> Deserialize(std::string_view className, std::string_view text);
    template <RecordClass T> static std::unique_ptr<T> Deserialize(std::string_view text) {
        auto record = std::make_unique<T>();
        if (!Read(text, *record)) return nullptr;
        return record;
    }

private:
    static bool Read(std::string_view text, Record& record);
};

} // namespace Ostra
