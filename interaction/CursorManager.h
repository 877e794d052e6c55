#pragma once

#include "platform/Object.h"

namespace Kel {

// The authored asset of the cursor and its icons.
class CursorManager : public Ostra::Object {
public:
    CursorManager() : Ostra::Object("CursorManager") {}
    std::string_view TypeName() const override { return "Kel.CursorManager"; }
};

} // namespace Kel
