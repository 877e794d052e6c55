#pragma once

#include "platform/Object.h"

namespace Kel {

enum class CursorRendering { Software = 0, Hardware = 1 };

// The authored asset of the cursor and its icons.
class CursorManager : public Ostra::Object {
public:
    CursorManager() : Ostra::Object("CursorManager") {}
    std::string_view TypeName() const override { return "Kel.CursorManager"; }

    CursorRendering cursorRendering = CursorRendering::Software;
    // Whether a software cursor still locks the system cursor.
    bool lockSystemCursor = true;
};

} // namespace Kel
