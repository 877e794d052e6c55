#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

#include <string_view>

namespace Kel {

class InvItem;

// After two different items are combined, selects the second at the end of the frame.
class AutoSelectNewItem : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.AutoSelectNewItem"; }
    void OnEnable() override;
    void OnDisable() override;

    // Only within the frame of the combination.
    InvItem* itemToSelect = nullptr;

private:
    void OnInventoryCombine(InvItem* first, InvItem* second);
    Ostra::Routine SelectAtEndOfFrame();
};

} // namespace Kel
