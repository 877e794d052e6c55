#pragma once

#include "gamedata/InvInstance.h"

#include <memory>
#include <vector>

namespace Kel {

class Hotspot;

// Which carried stacks a stack offers combine interactions for, or a hotspot inventory records for: entry i
// is the carried stack invInstances[i], reached through the interaction at invInteractionIndices[i], in
// selectItemModes[i].
class MatchingInvInteractionData {
public:
    explicit MatchingInvInteractionData(const InvInstance& invInstance);
    explicit MatchingInvInteractionData(const Hotspot& hotspot);

    int NumMatchingInteractions() const { return static_cast<int>(invInstances.size()); }
    // The entry's interaction position, or -1 outside the list.
    int GetInvInteractionIndex(int index) const;
    void SetSelectItemMode(int index);

    std::vector<std::shared_ptr<InvInstance>> invInstances;
    std::vector<int> invInteractionIndices;
    std::vector<SelectItemMode> selectItemModes;
};

} // namespace Kel
