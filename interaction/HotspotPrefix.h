#pragma once

#include <string>

namespace Kel {

// A translatable word put before or after a name in a hotspot label.
class HotspotPrefix {
public:
    HotspotPrefix() = default;
    explicit HotspotPrefix(std::string text) : label(std::move(text)) {}

    std::string label;
    int lineID = -1;
};

} // namespace Kel
