#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

#include <string_view>

namespace Kel {

// Turns its object about its own axes at a steady rate.
class SpinOverTime : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.SpinOverTime"; }
    void Update() override;

    // Degrees per unit of `smooth`.
    Ostra::Vector3 rotationDirection;
    float smoothTime = 0.0f;
    float convertedTime = 200.0f;
    float smooth = 0.0f;
};

} // namespace Kel
