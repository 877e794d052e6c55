/*
 * Declares an action that changes a blend-shape group over time, either by making one key active
 * or by turning the group's keys off. The settings are filled by a factory or a visitor,
 * AssignValues resolves the Shapeable, and Run or Skip then applies them.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/KelEnums.h"
#include "platform/AnimationCurve.h"

#include <memory>
#include <string>

namespace Kel {

class Shapeable;

// Sets the active key of a blend-shape group, or turns the group's keys off, over time.
class ActionBlendShape : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionBlendShape"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionBlendShape>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Blend shape"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    // The result does not wait unless willWait is set on it afterwards, as there is no argument
    // for it.
    static std::shared_ptr<ActionBlendShape>
    CreateNew_SetActiveKey(Shapeable* shapeable, int groupID, int keyID, float newKeyValue,
                           float transitionTime = 0.0f, MoveMethod moveMethod = MoveMethod::Smooth,
                           const Ostra::AnimationCurve* timeCurve = nullptr);
    static std::shared_ptr<ActionBlendShape>
    CreateNew_DisableAllKeys(Shapeable* shapeable, int groupID, float transitionTime = 0.0f,
                             MoveMethod moveMethod = MoveMethod::Smooth,
                             const Ostra::AnimationCurve* timeCurve = nullptr);

    int parameterID = -1;
    int constantID = 0;
    Ostra::Ref<Shapeable> shapeObject;
    int shapeGroupID = 0;
    int shapeKeyID = 0;
    float shapeValue = 0.0f;
    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    // Chooses between the two operations; when true, shapeKeyID and shapeValue are not used.
    bool disableAllKeys = false;
    // Seconds or not, a negative value is treated as 0 by Run, and Skip ignores it.
    float fadeTime = 0.0f;
    MoveMethod moveMethod = MoveMethod::Smooth;
    Ostra::AnimationCurve timeCurve = Ostra::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Set by AssignValues and null if nothing was found, in which case Apply does nothing.
    Ostra::Ref<Shapeable> runtimeShapeObject;

private:
    void Apply(float time);
};

} // namespace Kel
