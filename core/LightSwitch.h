#pragma once

#include "platform/Component.h"

namespace Ostra {
class Light;
}

namespace Kel {

// Enables and disables the light on its own object.
class LightSwitch : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.LightSwitch"; }

    void Awake() override;

    void Switch(bool turnOn);
    void TurnOn() { Switch(true); }
    void TurnOff() { Switch(false); }

    bool enableOnStart = false;

private:
    Ostra::Ref<Ostra::Light> _light;
};

} // namespace Kel
