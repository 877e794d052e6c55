#pragma once

#include "platform/Component.h"

namespace Kel {

// The player's detector of nearby hotspots.
class DetectHotspots : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.DetectHotspots"; }
};

} // namespace Kel
