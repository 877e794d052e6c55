/*
 * Gathers the inputs for every method of steering the camera into one action, so which fields
 * matter depends on the method chosen. The public references are what the user sets, while the
 * private ones hold what AssignValues found for Run.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

class GameCameraThirdPerson;

// The first three methods use the transition time, only MoveToRotation uses the angles, and
// SnapToMainCamera needs neither.
enum class NewTPCamMethod {
    SetLookAtOverride = 0,
    ClearLookAtOverride = 1,
    MoveToRotation = 2,
    SnapToMainCamera = 3
};

// Steers the third-person camera: turns it, points it at an object or snaps it behind the view.
class ActionCameraTP : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCameraTP"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCameraTP>(*this); }
    ActionCategory Category() const override { return ActionCategory::Camera; }
    std::string Title() const override { return "Rotate third-person"; }
    std::string Description() const override { return "Manipulates the new third-person camera"; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    float newPitchAngle = 0.0f;
    float newSpinAngle = 0.0f;
    int newRotationParameterID = -1;
    // Worked out by AssignValues from the two angles or a parameter, so it is not among the
    // visited fields and a value set by hand is overwritten.
    Ostra::Vector3 newRotation;
    Ostra::Ref<GameCameraThirdPerson> thirdPersonCamera;
    int thirdPersonCameraConstantID = 0;
    int thirdPersonCameraParameterID = -1;
    NewTPCamMethod method = NewTPCamMethod::MoveToRotation;
    Ostra::Ref<Ostra::Transform> lookAtOverride;
    int lookAtOverrideConstantID = 0;
    int lookAtOverrideParameterID = -1;
    float transitionTime = 0.0f;
    int transitionTimeParameterID = -1;
    bool isRelativeToTarget = false;

private:
    Ostra::Ref<GameCameraThirdPerson> runtimeCamera;
    Ostra::Ref<Ostra::Transform> runtimeLookAtOverride;
};

} // namespace Kel
