/*
 * Gathers renderers and switches them off once, on waking; any added later are left alone.
 */
#include "core/Invisible.h"

#include "platform/Renderer.h"

namespace Kel {

void Invisible::Awake() {
    Ostra::Renderer* own = GetComponent<Ostra::Renderer>();
    std::vector<Ostra::Renderer*> renderers;
    if (childrenToAffect == ChildrenToAffect::None) {
        if (own != nullptr) renderers.push_back(own);
    } else {
        renderers = GetComponentsInChildren<Ostra::Renderer>(childrenToAffect == ChildrenToAffect::All);
    }
    // The gathered list may include own, so the flag is tested here for either branch.
    for (Ostra::Renderer* renderer : renderers)
        if (renderer != own || affectOwnSceneObject) renderer->SetEnabled(false);
}

} // namespace Kel
