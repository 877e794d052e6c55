#pragma once

#include "core/KelEnums.h"
#include "gamedata/CursorIcon.h"
#include "gamedata/HotspotPrefix.h"
#include "platform/Color.h"
#include "platform/GUIStyle.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class ActionListAsset;

enum class CursorRendering { Software = 0, Hardware = 1 };
enum class CursorDisplay { Always = 0, OnlyWhenPaused = 1, Never = 2 };
enum class LookUseCursorAction { DisplayBothSideBySide = 0, DisplayUseIcon = 1, RightClickCyclesModes = 2 };
enum class InventoryHandling {
    ChangeCursor = 0,
    ChangeHotspotLabel = 1,
    ChangeCursorAndHotspotLabel = 2,
    DoNothing = 3
};

// The authored asset of the cursor: its graphics, the interaction icons, the label prefixes and
// the lists that run for icons a hotspot does not handle.
class CursorManager : public Ostra::Object {
public:
    CursorManager() : Ostra::Object("CursorManager") {}
    std::string_view TypeName() const override { return "Kel.CursorManager"; }

    bool AllowUnhandledIcons() const;
    // One "ID: label" entry per icon, with "(None)" first when asked.
    std::vector<std::string> GetLabelsArray(bool includeNone) const;
    // The label of the icon with the ID in a language; "" when no icon has it.
    std::string GetLabelFromID(int id, int languageNumber) const;
    const CursorIcon* GetCursorIconFromID(int id) const;
    // The position of the icon with the ID in the list, 0 when absent.
    int GetIntFromID(int id) const;
    // The list that runs when a hotspot does not handle the icon with the ID, or none.
    ActionListAsset* GetUnhandledInteraction(int id) const;
    std::vector<int> GetIDArray() const;
    // Centred count text in the count font and colour, sized by displayCountSize percent of the
    // playable width.
    Ostra::GUIStyle GetDisplayCountStyle() const;

    CursorRendering cursorRendering = CursorRendering::Software;
    CursorDisplay cursorDisplay = CursorDisplay::Always;
    bool allowMainCursor = false;
    bool lockSystemCursor = true;
    bool keepCursorWithinScreen = true;
    bool allowWalkCursor = false;
    bool addWalkPrefix = false;
    HotspotPrefix walkPrefix{"Walk to"};
    bool addHotspotPrefix = false;
    bool allowInteractionCursor = false;
    bool allowInteractionCursorForInventory = false;
    bool cycleCursors = false;
    bool onlyAnimateOverHotspots = false;
    bool leftClickExamine = false;
    bool onlyWalkWhenOverNavMesh = false;
    bool onlyShowInventoryLabelOverHotspots = false;
    float inventoryCursorSize = 0.06f;
    bool allowIconInput = true;
    CursorIconBase waitIcon;
    CursorIconBase pointerIcon;
    CursorIconBase walkIcon;
    CursorIconBase mouseOverIcon;
    InventoryHandling inventoryHandling = InventoryHandling::ChangeCursor;
    // 1 and 2 frame an item used on a hotspot, 3 and 4 an item given.
    HotspotPrefix hotspotPrefix1{"Use"};
    HotspotPrefix hotspotPrefix2{"on"};
    HotspotPrefix hotspotPrefix3{"Give"};
    HotspotPrefix hotspotPrefix4{"to"};
    float displayCountSize = 1.6f;
    std::shared_ptr<Ostra::Font> displayCountFont;
    Ostra::Color displayCountColor = Ostra::Color::white();
    TextEffects displayCountTextEffects = TextEffects::None;
    std::vector<CursorIcon> cursorIcons;
    // Parallel to cursorIcons.
    std::vector<std::shared_ptr<ActionListAsset>> unhandledCursorInteractions;
    bool passUnhandledHotspotAsParameter = false;
    bool onlyShowCursorLabelOverHotspots = false;
    bool allowCursorCyclingWhenPaused = false;
    LookUseCursorAction lookUseCursorAction = LookUseCursorAction::DisplayBothSideBySide;
    int lookCursor_ID = 0;
    bool hideCursorWhenDraggingMoveables = true;
};

} // namespace Kel
