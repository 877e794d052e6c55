#pragma once

#include "platform/Serializable.h"

#include <string>
#include <string_view>

namespace Ostra {

// The engine's JSON object serialiser for records: members by name in member order, nested
// records as objects, lists and arrays as JSON arrays, enums as their numbers. Like the engine's,
// it has no null text or list: a null text is written as "" and a null list as []. A null record
// is written as null (a default object could nest without end). Floats that JSON cannot hold are
// written as "NaN", "Infinity" and "-Infinity".
class JsonUtility {
public:
    // Records nested deeper than this below the top one are neither written nor read, so a
    // reference loop or hostile text ends there.
    static constexpr int maxDepth = 64;

    // "" (and a logged error) when the record refers back to itself or nests deeper than maxDepth.
    static std::string ToJson(const Record& record, bool prettyPrint = false);
    // Overwrites the members named in the text; unknown keys are ignored and members missing from
    // the text keep their values. A value of the wrong type is skipped with a warning. Malformed
    // JSON, JSON that is not an object, or JSON that nests objects deeper than the writer would,
    // gives a logged error and false, the record unchanged.
    static bool FromJsonOverwrite(std::string_view json, Record& record);
};

} // namespace Ostra
