#pragma once

#include "platform/Component.h"

namespace Kel {

// The camera that draws background images.
class BackgroundCamera : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.BackgroundCamera"; }

    void UpdateRect();
};

} // namespace Kel
