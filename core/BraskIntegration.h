#pragma once

#include "platform/Component.h"

namespace Kel {

// Where the first-person-controller add-on would plug in; it is not part of the game, so the
// component only says so.
class BraskIntegration : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.BraskIntegration"; }

    void Start() override;
};

} // namespace Kel
