/*
 * Keeps the names of the members last read as null and looks them up by exact match.
 */
#include "persistence/SaveText.h"

#include <algorithm>

namespace Kel {

bool FieldScratch::WasNull(std::string_view name) const {
    return std::find(readAsNull.begin(), readAsNull.end(), name) != readAsNull.end();
}

void FieldScratch::MarkNull(std::string_view name, bool isNull) {
    const auto found = std::find(readAsNull.begin(), readAsNull.end(), name);
    // The list is edited just when the state changes, so no name is held twice.
    if (isNull && found == readAsNull.end())
        readAsNull.emplace_back(name);
    else if (!isNull && found != readAsNull.end())
        readAsNull.erase(found);
}

} // namespace Kel
