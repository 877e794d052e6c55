#pragma once

#include <string>

namespace Kel {

// A translatable word put before a hotspot's name, such as "Use" or "Walk to".
class HotspotPrefix {
public:
    HotspotPrefix() = default;
    explicit HotspotPrefix(std::string text) : label(std::move(text)) {}

    // The label in a language (0 is the original).
    std::string GetLabel(int languageNumber) const;

    std::string label;
    int lineID = -1;
};

} // namespace Kel
