/*
 * Looks up and sets layer names in the table held by the Engine instance, and builds masks from
 * names.
 */
#include "platform/LayerMask.h"

#include "platform/Engine.h"

namespace Ostra {

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty name, so an empty search would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    const Engine& e = Engine::Instance();
    for (int i = 0; i < layerCount; ++i)
        if (e.layerNames[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= layerCount) return "";
    return Engine::Instance().layerNames[layer];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= layerCount) return false;
    Engine::Instance().layerNames[layer] = std::move(name);
    return true;
}

// Unknown names are skipped. Names on layers 0 and 5 give 1 | 32 = 33.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
    return mask;
}

} // namespace Ostra
