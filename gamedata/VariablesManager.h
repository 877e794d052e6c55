#pragma once

#include "platform/Object.h"

namespace Kel {

// The authored asset of the global variables.
class VariablesManager : public Ostra::Object {
public:
    VariablesManager() : Ostra::Object("VariablesManager") {}
    std::string_view TypeName() const override { return "Kel.VariablesManager"; }
};

} // namespace Kel
