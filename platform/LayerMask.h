#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Ostra {

// 32 named layers; masks are bit sets of layer numbers.
struct LayerMask {
    int value = 0;

    static constexpr int layerCount = 32;
    static int NameToLayer(std::string_view name); // -1 when no layer has that name
    static std::string LayerToName(int layer);     // "" for an unnamed or bad layer
    static bool SetLayerName(int layer, std::string name);
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int everything = ~0;

    bool Contains(int layer) const { return layer >= 0 && layer < layerCount && (value & (1 << layer)) != 0; }
};

} // namespace Ostra
