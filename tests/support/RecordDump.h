#pragma once

#include "platform/Serializable.h"

#include <string>

namespace KelTest {

// A record's members as text, in member order, in the same form as the .NET peer writes them:
// texts quoted, floats by their bits, enums with their type, records in braces, lists in brackets.
std::string Dump(const Ostra::Record& record);
std::string Dump(Ostra::RecordListRef list);

} // namespace KelTest
