#pragma once

#include "platform/Component.h"

namespace Kel {

// A position and facing in a scene that characters walk to.
class Marker : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Marker"; }
};

} // namespace Kel
