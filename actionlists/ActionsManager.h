#pragma once

#include "platform/Object.h"

namespace Kel {

// The authored asset of the action types the game uses.
class ActionsManager : public Ostra::Object {
public:
    ActionsManager() : Ostra::Object("ActionsManager") {}
    std::string_view TypeName() const override { return "Kel.ActionsManager"; }
};

} // namespace Kel
