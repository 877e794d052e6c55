#pragma once

#include "core/KelEnums.h"
#include "interaction/CursorIcon.h"
#include "interaction/HotspotPrefix.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class ActionListAsset;

enum class InventoryHandling { ChangeCursor = 0, ChangeHotspotLabel = 1, ChangeCursorAndHotspotLabel = 2, DoNothing = 3 };
enum class CursorRendering { Software = 0, Hardware = 1 };

// The authored asset of the cursor and its icons.
class CursorManager : public Ostra::Object {
public:
    CursorManager() : Ostra::Object("CursorManager") {}
    std::string_view TypeName() const override { return "Kel.CursorManager"; }

    // The label of the icon with that ID in the language; "" when no icon has it.
    std::string GetLabelFromID(int ID, int languageNumber) const;
    CursorIcon* GetCursorIconFromID(int ID);
    // The list run when the icon's interaction is unhandled, or none.
    ActionListAsset* GetUnhandledInteraction(int ID) const;
    bool AllowUnhandledIcons() const;

    bool addHotspotPrefix = false;
    float inventoryCursorSize = 0.06f;
    InventoryHandling inventoryHandling = InventoryHandling::ChangeCursor;
    HotspotPrefix hotspotPrefix1{"Use"};
    HotspotPrefix hotspotPrefix2{"on"};
    HotspotPrefix hotspotPrefix3{"Give"};
    HotspotPrefix hotspotPrefix4{"to"};
    float displayCountSize = 1.6f;
    TextEffects displayCountTextEffects = TextEffects::None;
    std::vector<CursorIcon> cursorIcons;
    // Parallel to the icons.
    std::vector<std::shared_ptr<ActionListAsset>> unhandledCursorInteractions;
    int lookCursor_ID = 0;
    CursorRendering cursorRendering = CursorRendering::Software;
    // Whether a software cursor still locks the system cursor.
    bool lockSystemCursor = true;
};

} // namespace Kel
