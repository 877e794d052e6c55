#pragma once

#include "platform/Component.h"

namespace Kel {

// A background image behind the scene.
class BackgroundImage : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.BackgroundImage"; }
};

} // namespace Kel
