/*
 * Holds the settings of a camera switch beside the state of one that is under way. The IDs and the
 * linked camera say what to look up, and the runtime references keep what was found, so that
 * repeated calls to Run work on the same cameras.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/KelEnums.h"
#include "platform/AnimationCurve.h"

#include <memory>
#include <string>

namespace Kel {

class GameCameraAnimated;
class _Camera;

// Switches the main camera to a game camera, at once or over a transition.
class ActionCamera : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCamera"; }
    // Copy construction takes the runtime references along with the settings.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCamera>(*this); }
    ActionCategory Category() const override { return ActionCategory::Camera; }
    std::string Title() const override { return "Switch"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    // The default method here is Smooth, whereas an action built without this call starts as
    // Linear.
    static std::shared_ptr<ActionCamera> CreateNew(_Camera* newCamera, float duration = 0.0f,
                                                   bool waitUntilFinish = false,
                                                   MoveMethod moveMethod = MoveMethod::Smooth);

    int constantID = 0;
    int parameterID = -1;
    Ostra::Ref<_Camera> linkedCamera;
    Ostra::Ref<_Camera> runtimeLinkedCamera;
    Ostra::Ref<GameCameraAnimated> runtimeLinkedCameraAnimated;
    float transitionTime = 0.0f;
    int transitionTimeParameterID = -1;
    Ostra::AnimationCurve timeCurve = Ostra::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    MoveMethod moveMethod = MoveMethod::Linear;
    // Takes precedence over the linked camera as the target, though the linked one is still
    // resolved and still tested for being 2.5D.
    bool returnToLast = false;
    bool retainPreviousSpeed = false;
    bool waitForAnimation = false;

private:
    // The camera switched to: the last gameplay camera with returnToLast, else the linked one.
    _Camera* Target() const;
    Ostra::Ref<_Camera> runtimeTarget;
};

} // namespace Kel
