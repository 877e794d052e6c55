/*
 * Declares a camera fade whose fields are both stored settings and working values, since
 * AssignValues updates the time and texture in place before they are used.
 */
#pragma once

#include "actionlists/Action.h"
#include "cameras/MainCamera.h"
#include "core/KelEnums.h"
#include "platform/AnimationCurve.h"

#include <memory>
#include <string>

namespace Kel {

// Fades the view out to a texture (black by default) or back in.
class ActionFade : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionFade"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionFade>(*this); }
    ActionCategory Category() const override { return ActionCategory::Camera; }
    std::string Title() const override { return "Fade"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    // A negative time fades at once.
    static std::shared_ptr<ActionFade> CreateNew(FadeType fadeType, float transitionTime = 1.0f,
                                                 bool waitUntilFinish = true);

    FadeType fadeType = FadeType::fadeOut;
    bool isInstant = false;
    // Passed to the camera as a time, so a larger value means a slower fade. At zero or below, Run
    // does not wait.
    float fadeSpeed = 0.5f;
    int fadeSpeedParameterID = -1;
    bool setTexture = false;
    // Has an effect only when fading out with setTexture on; otherwise the camera is given null.
    std::shared_ptr<Ostra::Texture2D> tempTexture;
    int tempTextureParameterID = -1;
    bool forceCompleteTransition = true;
    CameraFadePauseBehaviour cameraFadePauseBehaviour = CameraFadePauseBehaviour::Cancel;
    // A straight line from 0 at time 0 to 1 at time 1.
    Ostra::AnimationCurve fadeCurve = Ostra::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

private:
    void DoFade(float time);
};

} // namespace Kel
