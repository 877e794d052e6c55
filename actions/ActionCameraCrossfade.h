/*
 * Keeps a crossfade's settings together with the camera resolved from them. Run and Skip look only
 * at runtimeLinkedCamera, so a camera set in linkedCamera has no effect until AssignValues has
 * run.
 */
#pragma once

#include "actionlists/Action.h"
#include "platform/AnimationCurve.h"

#include <memory>
#include <string>

namespace Kel {

class _Camera;

// Crossfades the view from the active game camera to another.
class ActionCameraCrossfade : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCameraCrossfade"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCameraCrossfade>(*this); }
    ActionCategory Category() const override { return ActionCategory::Camera; }
    std::string Title() const override { return "Crossfade"; }
    std::string Description() const override {
        return "Crossfades the camera from its current GameCamera to a new one, over a specified time.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    // The default time of 1 applies to this call alone. An action built without it starts with
    // transitionTime 0, for which Run asks no wait.
    static std::shared_ptr<ActionCameraCrossfade> CreateNew(_Camera* newCamera, float transitionTime = 1.0f,
                                                            bool waitUntilFinish = false);

    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<_Camera> linkedCamera;
    Ostra::Ref<_Camera> runtimeLinkedCamera;
    float transitionTime = 0.0f;
    int transitionTimeParameterID = -1;
    Ostra::AnimationCurve fadeCurve = Ostra::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Read in AssignValues, so the last gameplay camera is fixed there and not when the fade
    // starts.
    bool returnToLast = false;
};

} // namespace Kel
