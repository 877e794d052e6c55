/*
 * Holds a light's settings as public fields without range checks; a new light is a white point
 * light of intensity 1 and range 10.
 */
#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

#include <string_view>

namespace Ostra {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };

class Light : public Behaviour {
public:
    std::string_view TypeName() const override { return "Ostra.Light"; }

    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
};

} // namespace Ostra
