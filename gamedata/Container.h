#pragma once

#include "platform/Component.h"

namespace Kel {

// A scene object holding its own collection of items.
class Container : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Container"; }
};

} // namespace Kel
