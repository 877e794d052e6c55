/*
 * Puts two game cameras on screen together, or returns to a single view. AssignValues resolves
 * both cameras, and Run clears the existing split before it sets up a box overlay or a divided
 * screen. The factory functions all go through Make and differ in the orientation, the shares and
 * the overlay box they supply. Run completes in one call, as it has nothing to wait for.
 */
#include "actions/ActionCameraSplit.h"

#include "actionlists/ActionFields.h"
#include "cameras/_Camera.h"
#include "core/KickStarter.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCameraSplit, "ActionCameraSplit")

std::string ActionCameraSplit::Description() const {
    return "Displays two cameras on the screen at once, arranged either horizontally or vertically. Which "
           "camera "
           "is the 'main' (i.e. which one responds to mouse clicks) can also be set.";
}

void ActionCameraSplit::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID1", parameterID1);
    visitor.Field("parameterID2", parameterID2);
    visitor.Field("constantID1", constantID1);
    visitor.Field("constantID2", constantID2);
    visitor.Field("splitAmount1", splitAmount1);
    visitor.Field("splitAmount2", splitAmount2);
    ActionFields::Object(visitor, "cam1", cam1);
    ActionFields::Object(visitor, "cam2", cam2);
    visitor.Field("overlayRectX", overlayRect.x);
    visitor.Field("overlayRectY", overlayRect.y);
    visitor.Field("overlayRectWidth", overlayRect.width);
    visitor.Field("overlayRectHeight", overlayRect.height);
    visitor.Field("turnOff", turnOff);
    ActionFields::Enum(visitor, "orientation", orientation);
    visitor.Field("mainIsTopLeft", mainIsTopLeft);
}

void ActionCameraSplit::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeCam1 = AssignFile<_Camera>(parameters, parameterID1, constantID1, cam1.Get(), true);
    runtimeCam2 = AssignFile<_Camera>(parameters, parameterID2, constantID2, cam2.Get(), true);
}

float ActionCameraSplit::Run() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (mainCamera == nullptr) return 0.0f;
    // Done before any test, so turning the split off needs no further step, and a missing camera
    // also leaves the screen without a split.
    mainCamera->RemoveSplitScreen();
    _Camera* first = runtimeCam1.Get();
    _Camera* second = runtimeCam2.Get();
    if (turnOff || first == nullptr || second == nullptr) return 0.0f;
    // An overlay is placed by its rectangle alone, so the shares and mainIsTopLeft are not read.
    if (orientation == CameraSplitOrientation::Overlay) {
        mainCamera->SetBoxOverlay(first, second, overlayRect, true);
        return 0.0f;
    }
    const float amount1 = std::clamp(splitAmount1, 0.0f, 1.0f);
    float amount2 = std::clamp(splitAmount2, 0.0f, 1.0f);
    // The first share wins when the two exceed the whole: 0.7 and 0.5 add up to 1.2, so the second
    // is cut to 0.3. Shares that add up to less than 1 are left as they are.
    if (amount1 + amount2 > 1.0f) {
        // The cut is written to the field as well, so later runs start from the reduced share.
        splitAmount2 = 1.0f - amount1;
        amount2 = splitAmount2;
    }
    // The main camera's share comes first.
    if (mainIsTopLeft)
        mainCamera->SetSplitScreen(first, second, orientation, true, amount1, amount2);
    else
        mainCamera->SetSplitScreen(second, first, orientation, false, amount2, amount1);
    return 0.0f;
}

std::shared_ptr<ActionCameraSplit> ActionCameraSplit::Make(_Camera* first, _Camera* second,
                                                           CameraSplitOrientation orientation,
                                                           bool firstIsActive, float firstSpace,
                                                           float secondSpace) {
    auto action = Action::CreateNew<ActionCameraSplit>();
    action->cam1 = first;
    action->cam2 = second;
    action->orientation = orientation;
    action->mainIsTopLeft = firstIsActive;
    action->splitAmount1 = firstSpace;
    action->splitAmount2 = secondSpace;
    return action;
}

std::shared_ptr<ActionCameraSplit> ActionCameraSplit::CreateNew_Overlay(_Camera* underlayCamera,
                                                                        _Camera* overlayCamera,
                                                                        Ostra::Rect overlayRect) {
    // The underlay becomes cam1 and the boxed camera cam2, the order in which Run passes them to
    // SetBoxOverlay. The false and the two shares have no effect in this orientation.
    auto action = Make(underlayCamera, overlayCamera, CameraSplitOrientation::Overlay, false, 0.49f, 0.49f);
    action->overlayRect = overlayRect;
    return action;
}

std::shared_ptr<ActionCameraSplit>
ActionCameraSplit::CreateNew_AboveAndBelow(_Camera* topCamera, _Camera* bottomCamera, bool topIsActive,
                                           float topCameraSpace, float bottomCameraSpace) {
    // Horizontal names the line between the views, so it is the value for cameras stacked one
    // above the other.
    return Make(topCamera, bottomCamera, CameraSplitOrientation::Horizontal, topIsActive, topCameraSpace,
                bottomCameraSpace);
}

std::shared_ptr<ActionCameraSplit>
ActionCameraSplit::CreateNew_SideBySide(_Camera* leftCamera, _Camera* rightCamera, bool leftIsActive,
                                        float leftCameraSpace, float rightCameraSpace) {
    // Vertical likewise stands for an upright dividing line, with the left camera as cam1.
    return Make(leftCamera, rightCamera, CameraSplitOrientation::Vertical, leftIsActive, leftCameraSpace,
                rightCameraSpace);
}

} // namespace Kel
