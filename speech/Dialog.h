#pragma once

#include "platform/Component.h"

namespace Kel {

// The speech runtime.
class Dialog : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Dialog"; }

    void _Update();
    void _LateUpdate();
};

} // namespace Kel
