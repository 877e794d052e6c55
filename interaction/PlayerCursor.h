#pragma once

#include "platform/Component.h"

namespace Kel {

class CursorIcon;

// The cursor: which interaction icon is selected, and (each frame) what is shown.
class PlayerCursor : public Ostra::ScriptBehaviour {
public:
    // Positions of selectedCursor below the icons.
    static constexpr int walkMode = -1;
    static constexpr int itemOnCursor = -2;

    std::string_view TypeName() const override { return "Kel.PlayerCursor"; }

    void Start() override;

    void UpdateCursor();
    void DrawCursor();

    // A position in the cursor manager's icons, walkMode or itemOnCursor.
    int GetSelectedCursor() const { return selectedCursor; }
    // The selected icon's ID, or -1.
    int GetSelectedCursorID() const;
    // Selects a position; any position but the item drops the selected item.
    void SetSelectedCursor(int value);
    void ResetSelectedCursor() { SetSelectedCursor(walkMode); }
    void SetCursor(const CursorIcon& icon);
    void SetCursorFromID(int id);
    // Only under the custom-script interaction method.
    void SetSelectedCursorID(int id);
    bool IsInWalkMode() const { return selectedCursor == walkMode; }

    // Under right-click cycling, examine rather than use.
    bool contextCycleExamine = false;
    int manualCursorID = -1;

private:
    int selectedCursor = walkMode;
};

} // namespace Kel
