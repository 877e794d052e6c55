#pragma once

#include <optional>
#include <string>

namespace Kel {

class Action;
class GVar;

// Turns a slot index of a saves or profiles list, as the player sees it, into a position in the
// full list, for the save actions.
namespace SlotLookup {

struct ProfileSlot {
    int index = 0;
    // The active profile is among the listed ones.
    bool includeActive = true;
};

// None, with a warning, when the named list shows a fixed profile only.
std::optional<ProfileSlot> FindProfileSlot(const Action& action, const std::string& menuName,
                                           const std::string& elementName, int index,
                                           const std::string& fixedListWarning);
// With warnWhenUnnamed, a missing element name gives a warning.
int FindSaveSlot(const Action& action, const std::string& menuName, const std::string& elementName, int index,
                 bool warnWhenUnnamed);

// The global variable with the ID, found without synchronising it; none when missing.
GVar* Variable(int id);

} // namespace SlotLookup
} // namespace Kel
