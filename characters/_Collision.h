#pragma once

#include "platform/Component.h"

namespace Kel {

// Switches a wall or blocker collider on and off, also moving its object between the interactive
// layer and the switched-off layer; reached through the messages "TurnOn" and "TurnOff".
class _Collision : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel._Collision"; }

    bool OnMessage(std::string_view name, const std::any& arg) override;
    void TurnOn();
    void TurnOff();

    bool controlsObjectLayer = true;

private:
    void Switch(bool on);
};

} // namespace Kel
