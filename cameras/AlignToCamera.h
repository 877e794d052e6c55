#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

namespace Kel {

class _Camera;

enum class AlignType { YAxisOnly = 0, CopyFullRotation = 1 };

// Turns an object to face a game camera and keeps it at a fixed distance and apparent size.
class AlignToCamera : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.AlignToCamera"; }

    void Awake() override { Align(); }

    void Align();
    // Measures the local scale per unit of distance, once.
    void CalculateScale();

    Ostra::Ref<_Camera> cameraToAlignTo;
    bool lockDistance = true;
    // 0 takes the current distance.
    float distanceToCamera = 0.0f;
    bool lockScale = false;
    // (0, 0): not measured yet.
    Ostra::Vector2 scaleFactor;
    AlignType alignType = AlignType::YAxisOnly;
};

} // namespace Kel
