#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace Zarnet_Varrows {

// The level records as the level editor writes them: keys in the order "r", "c", "l", then
// "v", then "x", "y"; numbers unquoted.
struct DotPosition {
    int x = 0;
    int y = 0;
    nlohmann::ordered_json SaveToJSON() const;
};

struct DotArr {
    std::vector<DotPosition> v;
    nlohmann::ordered_json SaveToJSON() const;
};

struct DotLevel {
    int r = 0;
    int c = 0;
    std::vector<DotArr> l;
    nlohmann::ordered_json SaveToJSON() const;
};

} // namespace Zarnet_Varrows
