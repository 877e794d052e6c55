#pragma once

#include "core/KelEnums.h"
#include "platform/Component.h"

namespace Kel {

// A sound effect player.
class Sound : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Sound"; }

    void _Update();
    void SetMaxVolume();
    void Stop();

    SoundType soundType = SoundType::SFX;
};

} // namespace Kel
