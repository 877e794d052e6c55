#pragma once

#include "platform/Component.h"

namespace Kel {

// A sound effect player.
class Sound : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Sound"; }

    void _Update();
    void SetMaxVolume();
};

} // namespace Kel
