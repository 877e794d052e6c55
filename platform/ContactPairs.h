#pragma once

// How the 2D and the 3D worlds keep pairs of colliders and tell scripts of them: the pair key,
// the pairs left out of collisions, the scripts that hear of a collider, and the trigger pairs of
// one step against those of the last.

#include "platform/LayerMask.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Ostra {

class Component;
class ScriptBehaviour;

enum class ContactPhase { Enter, Stay, Exit };

// The instance ids of two colliders, lower first, so a pair has one key whichever way round.
using PairKey = std::pair<int, int>;
PairKey MakePairKey(const Object& a, const Object& b);

// Repoints a kept reference only when its target changed; assigning one costs a count.
template <class T> void Point(Ref<T>& ref, T* target) {
    if (ref.Get() != target) ref = target;
}

// Calls `tell` for each active script that hears of the collider's contacts: those on its own
// object and, for a collider on a child, those on its body's object. The scripts are listed before
// the first is told, so what a script adds or destroys meanwhile does not change who is told.
void TellContactReceivers(Component& collider, const Component* body,
                          const std::function<void(ScriptBehaviour&)>& tell);

// Drops the pairs of which a collider was destroyed.
template <class Map> void EraseDeadPairs(Map& pairs) {
    std::erase_if(pairs, [](const auto& entry) { return !entry.second.a || !entry.second.b; });
}

// The trigger pairs found this step (`now`) against those kept from the last: `send` hears each
// pair of now as entering or staying, then each lost pair as leaving; then now is kept. The maps
// are moved, not copied; a callback that destroys a collider leaves a dead pair behind, which is
// not kept.
template <class Map, class Send> void DeliverTriggerPairs(Map& kept, Map now, Send send) {
    const Map previous = std::move(kept);
    kept.clear();
    for (const auto& [key, record] : now)
        send(record, previous.count(key) != 0 ? ContactPhase::Stay : ContactPhase::Enter);
    for (const auto& [key, record] : previous)
        if (now.count(key) == 0) send(record, ContactPhase::Exit);
    EraseDeadPairs(now);
    kept = std::move(now);
}

// The pairs of colliders and of layers that do not collide.
class CollisionIgnores {
public:
    void IgnorePair(const Object& a, const Object& b, bool ignore);
    bool IgnoresPair(const Object& a, const Object& b) const;
    // Forgets the pairs of a collider that went.
    void ForgetPairsOf(int id);
    // False, with the error logged, when a layer lies outside the range.
    bool IgnoreLayers(int layer1, int layer2, bool ignore);
    bool IgnoresLayers(int layer1, int layer2) const;
    // Whether the colliders' layers or the pair itself are ignored.
    bool Ignores(const Component& a, const Component& b) const;

private:
    std::set<PairKey> pairs;
    std::uint32_t layers[LayerMask::layerCount] = {};
};

} // namespace Ostra
