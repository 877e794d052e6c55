#pragma once

#include "platform/Object.h"

namespace Kel {

// The authored asset of menu definitions.
class MenuManager : public Ostra::Object {
public:
    MenuManager() : Ostra::Object("MenuManager") {}
    std::string_view TypeName() const override { return "Kel.MenuManager"; }
};

} // namespace Kel
