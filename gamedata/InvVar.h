#pragma once

#include <string>

namespace Kel {

// A typed property (item properties, scene attributes).
class InvVar {
public:
    int id = 0;
    std::string label;
};

} // namespace Kel
