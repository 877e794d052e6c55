#pragma once

#include <string>

namespace Kel {

// An item definition of the inventory manager, by integer id.
class InvItem {
public:
    int id = 0;
    std::string label;
};

} // namespace Kel
