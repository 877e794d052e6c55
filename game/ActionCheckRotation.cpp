/*
 * Compares one local angle of a chosen object, rounded to a whole degree, with a stored number.
 * The object, the axis and the number come in through the field visitor, and each check reads the
 * transform again and logs the angle it found.
 */
#include "game/ActionCheckRotation.h"

#include "actionlists/ActionFields.h"
#include "platform/Debug.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <cmath>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCheckRotation, "ActionCheckRotation")

ActionCheckRotation::ActionCheckRotation() {
    category = ActionCategory::Custom;
    title = "Check rotation";
    description = "Checks degree object rotation";
    isDisplayed = true;
}

void ActionCheckRotation::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    visitor.Field("rotDegree", rotDegree);
    ActionFields::Object(visitor, "GO", GO);
    ActionFields::Enum(visitor, "MyAxis", MyAxis);
}

bool ActionCheckRotation::CheckCondition() {
    Ostra::SceneObject* target = GO.Get();
    if (target == nullptr) {
        LogWarning("No object is set to check the rotation of.");
        return false;
    }
    // Local angles are relative to the parent, so turning only the parent does not change the
    // result.
    const Ostra::Vector3 angles = target->transform().localEulerAngles();
    float angle = 0.0f;
    switch (MyAxis) {
    case Axis::x:
        angle = angles.x;
        break;
    case Axis::y:
        angle = angles.y;
        break;
    case Axis::z:
        angle = angles.z;
        break;
    // A number outside the enum fails the check without logging an angle.
    default:
        return false;
    }
    // Halves round to even, as the default rounding mode does.
    const float rounded = std::nearbyint(angle);
    Ostra::Debug::Log("Rotation: " + std::to_string(static_cast<int>(rounded)));
    // The floats are compared exactly, but one side is whole: 89.6 becomes 90 and meets a
    // rotDegree of 90, while a rotDegree of 89.6 is met by no angle.
    return rotDegree == rounded;
}

} // namespace Kel
