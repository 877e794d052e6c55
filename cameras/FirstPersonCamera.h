#pragma once

#include "cameras/_Camera.h"
#include "core/LerpUtils.h"
#include "platform/Vector.h"

#include <string>

namespace Ostra {
class Animator;
}

namespace Kel {

class Player;

enum class FirstPersonHeadBobMethod { BuiltIn = 0, CustomAnimation = 1, CustomScript = 2 };

// The camera in the player's head: it tilts up and down within limits, bobs while the player
// walks and zooms with the scroll wheel. The player's movement runs its step, not the state handler.
class FirstPersonCamera : public _Camera {
public:
    std::string_view TypeName() const override { return "Kel.FirstPersonCamera"; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ResetTarget() override {}
    void _UpdateFPCamera();

    void SetPitch(float pitch, bool isInstant = true);
    void IncreasePitch(float increase);
    bool IsTilting() const { return actualTilt != 0.0f; }
    float GetTilt() const { return actualTilt; }
    float GetTargetTilt() const { return targetTilt; }
    // Clamps the tilt to the limits and turns the camera to it.
    void ApplyTilt();
    // The player's speed while grounded, else 0.
    float GetHeadBobSpeed();

    Ostra::Vector2 sensitivity{15.0f, 15.0f};
    float minY = -60.0f;
    float maxY = 60.0f;
    bool allowMouseWheelZooming = false;
    float minimumZoom = 13.0f;
    float maximumZoom = 65.0f;
    bool headBob = true;
    FirstPersonHeadBobMethod headBobMethod = FirstPersonHeadBobMethod::BuiltIn;
    float builtInSpeedFactor = 1.0f;
    float bobbingAmount = 0.2f;
    Ostra::Ref<Ostra::Animator> headBobAnimator;
    std::string headBobSpeedParameter;
    std::string headBobSpeedSideParameter;
    float actualTilt = 0.0f;
    float bobTimer = 0.0f;
    float height = 0.0f;
    float deltaHeight = 0.0f;
    Ostra::Ref<Player> player;
    LerpUtils::FloatLerp tiltLerp;
    float targetTilt = 0.0f;

private:
    void Initialise();
    void UpdateHeadBob();
    void UpdateZoom();
};

} // namespace Kel
