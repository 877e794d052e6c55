/*
 * Describes a shake by a whole-number strength, a duration and a curve over its course. Strength
 * and duration can each come from a parameter, in which case AssignValues writes the result back
 * into the same field that Run reads.
 */
#pragma once

#include "actionlists/Action.h"
#include "cameras/MainCamera.h"
#include "platform/AnimationCurve.h"

#include <memory>
#include <string>

namespace Kel {

// Shakes the view like an earthquake, by moving or turning the camera.
class ActionCameraShake : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCameraShake"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCameraShake>(*this); }
    ActionCategory Category() const override { return ActionCategory::Camera; }
    std::string Title() const override { return "Shake"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionCameraShake> CreateNew(int intensity, float duration = 1.0f,
                                                        bool waitUntilFinish = false);

    // Kept unscaled: DoShake divides it by a figure that depends on the attached camera.
    int shakeIntensity = 0;
    int shakeIntensityParameterID = -1;
    float duration = 1.0f;
    int durationParameterID = -1;
    // Falls from 1 to 0, so by default the shake starts at full strength and dies away.
    Ostra::AnimationCurve intensityCurve = Ostra::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    CameraShakeEffect cameraShakeEffect = CameraShakeEffect::Translate;

private:
    void DoShake(float intensity, float shakeDuration);
};

} // namespace Kel
