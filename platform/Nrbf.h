#pragma once

#include "platform/Serializable.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

// The binary object-graph serialiser: writes and reads the .NET Remoting binary format
// (MS-NRBF), so that a graph written here is readable by a .NET binary formatter that has
// matching classes in the assembly named by SetLibraryName, and graphs written by one are
// readable here.
//
// Record classes are written with their member names and types; class records (and equal texts)
// are written once and referenced, value records and enums inline; lists are
// System.Collections.Generic.List`1 with an item array, a count and a version. Readers accept every record
// kind the format defines for such graphs (typed and untyped class records, class records by id, forward
// references, null runs) and reject anything malformed with a logged error and a null result.
class BinaryFormatter {
public:
    // The name of the assembly written for every record class and enum ("Game" until set), as
    // in "<name>, Version=<version>, Culture=neutral, PublicKeyToken=null". Set it at start-up,
    // before the first graph is written; readers accept graphs of any assembly. A name that would
    // break the type strings (empty, or with a comma, '=', a bracket or a control character) is
    // refused with a logged error.
    static void SetLibraryName(std::string_view name);
    static const std::string& libraryName();
    // The assembly's version ("0.0.0.0" until set); refused, with a logged error, unless it is
    // four numbers joined by dots. Readers accept any version.
    static void SetLibraryVersion(std::string_view version);
    static const std::string& libraryVersion();

    // The graph's bytes, from the header record to the message end.
    static std::vector<uint8_t> Serialize(const Record& root);
    // A graph whose root is a list of records. Empty (and a logged error) for a null list.
    static std::vector<uint8_t> SerializeList(RecordListRef list);

    // Reads the root record (its class is found in the RecordRegistry). Bytes after the message
    // end are ignored. Null, with a logged error, when the bytes do not hold such a graph.
    static std::unique_ptr<Record> Deserialize(std::span<const uint8_t> bytes);
    // Reads a graph whose root is a list of records into the list. False, with a logged error
    // and the list set to null, on failure.
    static bool DeserializeList(std::span<const uint8_t> bytes, RecordListRef list);

    // The save text form: Base64 of the whole growable buffer the graph was written into, that is
    // the graph followed by zeros up to the buffer's capacity. The capacity starts at 256 bytes
    // and, whenever a write needs more, becomes the larger of the needed size and twice the old.
    static std::string SerializeToBase64(const Record& root);
    static std::string SerializeListToBase64(RecordListRef list);
    static std::unique_ptr<Record> DeserializeFromBase64(std::string_view text);
    static bool DeserializeListFromBase64(std::string_view text, RecordListRef list);
};

} // namespace Ostra
