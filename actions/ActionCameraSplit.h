/*
 * Describes a split by two cameras, their shares of the screen and an orientation that decides
 * which of the other settings count. The numbered fields belong in pairs: each camera has its own
 * parameter ID, constant ID, linked reference and runtime reference, and the 1 and 2 must be kept
 * in step.
 */
#pragma once

#include "actionlists/Action.h"
#include "cameras/MainCamera.h"
#include "platform/Geometry.h"

#include <memory>
#include <string>

namespace Kel {

class _Camera;

// Shows two game cameras at once: side by side, one above the other, or one boxed over the other.
class ActionCameraSplit : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCameraSplit"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCameraSplit>(*this); }
    ActionCategory Category() const override { return ActionCategory::Camera; }
    std::string Title() const override { return "Split-screen"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionCameraSplit>
    CreateNew_Overlay(_Camera* underlayCamera, _Camera* overlayCamera, Ostra::Rect overlayRect);
    static std::shared_ptr<ActionCameraSplit>
    CreateNew_AboveAndBelow(_Camera* topCamera, _Camera* bottomCamera, bool topIsActive = true,
                            float topCameraSpace = 0.49f, float bottomCameraSpace = 0.49f);
    static std::shared_ptr<ActionCameraSplit> CreateNew_SideBySide(_Camera* leftCamera, _Camera* rightCamera,
                                                                   bool leftIsActive = true,
                                                                   float leftCameraSpace = 0.49f,
                                                                   float rightCameraSpace = 0.49f);

    int parameterID1 = -1;
    int parameterID2 = -1;
    int constantID1 = 0;
    int constantID2 = 0;
    // Shares are fractions from 0 to 1, and Run clamps them to that range. The defaults add up to
    // 0.98, which leaves 0.02 given to neither camera.
    float splitAmount1 = 0.49f;
    float splitAmount2 = 0.49f;
    Ostra::Ref<_Camera> cam1;
    Ostra::Ref<_Camera> cam2;
    // Run uses these two and not cam1 and cam2, so AssignValues has to come before it.
    Ostra::Ref<_Camera> runtimeCam1;
    Ostra::Ref<_Camera> runtimeCam2;
    Ostra::Rect overlayRect{0.5f, 0.5f, 0.5f, 0.5f};
    bool turnOff = false;
    CameraSplitOrientation orientation = CameraSplitOrientation::Horizontal;
    // When false, cam2 is the main camera and goes to SetSplitScreen first, with its share: 0.3
    // for cam1 and 0.6 for cam2 are passed as 0.6, then 0.3.
    bool mainIsTopLeft = false;

private:
    static std::shared_ptr<ActionCameraSplit> Make(_Camera* first, _Camera* second,
                                                   CameraSplitOrientation orientation, bool firstIsActive,
                                                   float firstSpace, float secondSpace);
};

} // namespace Kel
