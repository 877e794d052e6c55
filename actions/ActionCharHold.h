/*
 * Declares the action that puts an object in a hand or moves the hand by IK, with its settings.
 * The configured references are kept apart from runtimeChar and loadedObject, which AssignValues
 * fills in and the shared Hold method reads.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/KelEnums.h"
#include "platform/AnimationCurve.h"

#include <memory>
#include <string>

namespace Kel {

class Char;

enum class CharHoldMethod { ParentObjectToHand = 0, MoveHandWithIK = 1 };
// Read only when the hold method is MoveHandWithIK.
enum class IKHoldMethod { SetTarget = 0, Release = 1, ReleaseInstantly = 2 };

// Puts an object in a character's hand, or reaches for it (and lets go) by IK.
class ActionCharHold : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCharHold"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCharHold>(*this); }
    ActionCategory Category() const override { return ActionCategory::Character; }
    std::string Title() const override { return "Hold object"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionCharHold> CreateNew(Char* character, Ostra::Object* objectToHold,
                                                     Hand handToUse, Ostra::Vector3 localEulerAngles = {});

    int objectToHoldParameterID = -1;
    int _charID = 0;
    int objectToHoldID = 0;
    // A scene object, or a template of which each run holds a new copy.
    Ostra::Ref<Ostra::Object> objectToHold;
    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Ostra::Ref<Char> _char;
    Ostra::Ref<Char> runtimeChar;
    // Used only when the object is attached to the hand. AssignValues writes the resolved angles
    // back into this same field.
    Ostra::Vector3 localEulerAngles;
    int localEulerAnglesParameterID = -1;
    // The object actually held: the one from the parameter or ID, a new instance of a template, or
    // objectToHold itself.
    Ostra::Ref<Ostra::SceneObject> loadedObject;
    // Rises evenly from 0 to 1, so halfway along it gives 0.5. Only SetTarget uses it.
    Ostra::AnimationCurve ikTransitionCurve = Ostra::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    CharHoldMethod charHoldMethod = CharHoldMethod::ParentObjectToHand;
    IKHoldMethod ikHoldMethod = IKHoldMethod::SetTarget;
    Hand hand = Hand::Left;

private:
    void Hold(bool skipping);
};

} // namespace Kel
