#pragma once

#include "platform/Component.h"

namespace Kel {

// The cursor.
class PlayerCursor : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerCursor"; }

    void UpdateCursor();
    void DrawCursor();
    // The selected icon's ID, or -1 in walk or pointer mode.
    int GetSelectedCursorID() const;
    // Back to walk or pointer mode.
    void ResetSelectedCursor();

    // An index into the cursor manager's icons; -1 walk or pointer, -2 the selected item.
    int selectedCursor = -1;
};

} // namespace Kel
