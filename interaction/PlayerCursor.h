#pragma once

#include "platform/Component.h"

namespace Kel {

// The cursor.
class PlayerCursor : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerCursor"; }

    void UpdateCursor();
    void DrawCursor();
};

} // namespace Kel
