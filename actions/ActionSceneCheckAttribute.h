/*
 * Declares a check that overrides the choice of output directly, since its test needs the
 * attribute that GetNextOutputIndex looks up. Values of every supported type sit side by side, and
 * the attribute's type selects one of them at run time.
 */
#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionConditions.h"

namespace Kel {

class InvVar;
class SceneSettings;

// Tests a scene attribute of the scene settings.
class ActionSceneCheckAttribute : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionSceneCheckAttribute"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionSceneCheckAttribute>(*this);
    }
    ActionCategory Category() const override { return ActionCategory::Scene; }
    std::string Title() const override { return "Check attribute"; }
    std::string Description() const override {
        return "Queries the value of a scene attribute declared in the Scene Manager.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    int GetNextOutputIndex() override;
    // Takes the attribute as an argument and reads no settings, so it can be called on its own.
    bool CheckCondition(const InvVar* attribute) const;

    static std::shared_ptr<ActionSceneCheckAttribute> CreateNew(int attributeID, bool value);
    static std::shared_ptr<ActionSceneCheckAttribute>
    CreateNew(int attributeID, int value, IntCondition condition = IntCondition::EqualTo);
    static std::shared_ptr<ActionSceneCheckAttribute>
    CreateNew(int attributeID, float value, IntCondition condition = IntCondition::EqualTo);
    // Pass a std::string when the last argument is omitted: a bare literal converts to bool first
    // and selects the bool overload.
    static std::shared_ptr<ActionSceneCheckAttribute> CreateNew(int attributeID, const std::string& value,
                                                                bool isCaseSensitive = false);

    int attributeID = 0;
    int attributeNumber = 0;
    int intValue = 0;
    float floatValue = 0.0f;
    // Serves integers, pop-ups, floats and text; Boolean attributes use boolCondition instead.
    IntCondition intCondition = IntCondition::EqualTo;
    bool isAdditive = false;
    BoolValue boolValue = BoolValue::True;
    BoolCondition boolCondition = BoolCondition::EqualTo;
    std::string stringValue;
    // When false, both texts are lowered before they are compared.
    bool checkCase = false;
    // Filled by AssignParentList if empty. A clone copies it and so keeps the same settings.
    Ostra::Ref<SceneSettings> sceneSettings;
};

} // namespace Kel
