/*
 * Keeps the pairs of colliders and of layers that must not collide, and passes contacts on to
 * scripts. Collider pairs live in a set under an ordered key, layer pairs in one 32-bit mask per
 * layer, and Ignores consults the masks before the set.
 */
#include "platform/ContactPairs.h"

#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace Ostra {

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerMask::layerCount;
}

} // namespace

PairKey MakePairKey(const Object& a, const Object& b) {
    const int x = a.GetInstanceID();
    const int y = b.GetInstanceID();
    // Ids 7 and 3 give (3, 7) in either argument order, so insert, erase and lookup agree.
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

void TellContactReceivers(Component& collider, const Component* body,
                          const std::function<void(ScriptBehaviour&)>& tell) {
    std::vector<Ref<ScriptBehaviour>> receivers;
    for (ScriptBehaviour* s : collider.sceneObject().GetComponents<ScriptBehaviour>())
        receivers.emplace_back(s);
    // When the body shares the collider's object its scripts are already listed, and adding them
    // again would tell them twice.
    if (body != nullptr && &body->sceneObject() != &collider.sceneObject())
        for (ScriptBehaviour* s : body->sceneObject().GetComponents<ScriptBehaviour>())
            receivers.emplace_back(s);
    // Checked just before each call, since an earlier receiver may have destroyed or disabled this
    // one.
    for (const Ref<ScriptBehaviour>& r : receivers)
        if (r && r->isActiveAndEnabled()) tell(*r);
}

void CollisionIgnores::IgnorePair(const Object& a, const Object& b, bool ignore) {
    if (ignore)
        pairs.insert(MakePairKey(a, b));
    else
        pairs.erase(MakePairKey(a, b));
}

bool CollisionIgnores::IgnoresPair(const Object& a, const Object& b) const {
    return pairs.count(MakePairKey(a, b)) != 0;
}

void CollisionIgnores::ForgetPairsOf(int id) {
    // The id can be either half of a key, so the whole set is scanned.
    std::erase_if(pairs, [id](const PairKey& p) { return p.first == id || p.second == id; });
}

bool CollisionIgnores::IgnoreLayers(int layer1, int layer2, bool ignore) {
    // Rejected before use, as the layer serves both as array index and as shift count.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogError("IgnoreLayerCollision needs layers in the range 0 to 31.");
        return false;
    }
    if (ignore) {
        // Both directions are written, so a lookup needs to read just one. For layers 3 and 5,
        // layers[3] gains 1 << 5 = 32 and layers[5] gains 1 << 3 = 8.
        layers[layer1] |= 1u << layer2;
        layers[layer2] |= 1u << layer1;
    } else {
        layers[layer1] &= ~(1u << layer2);
        layers[layer2] &= ~(1u << layer1);
    }
    return true;
}

bool CollisionIgnores::IgnoresLayers(int layer1, int layer2) const {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (layers[layer1] & (1u << layer2)) != 0;
}

bool CollisionIgnores::Ignores(const Component& a, const Component& b) const {
    return IgnoresLayers(a.sceneObject().layer(), b.sceneObject().layer()) || IgnoresPair(a, b);
}

} // namespace Ostra
