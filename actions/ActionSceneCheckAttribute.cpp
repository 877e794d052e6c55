/*
 * Looks up one attribute of the scene settings by ID and picks the output to follow from its
 * value. AssignParentList supplies the settings, GetNextOutputIndex finds the attribute, and
 * CheckCondition compares it according to the attribute's own type. The configured values for the
 * other types are ignored, so the attribute decides which fields matter.
 */
#include "actions/ActionSceneCheckAttribute.h"

#include "actionlists/ActionFields.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "gamedata/InvVar.h"
#include "platform/StringUtil.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSceneCheckAttribute, "ActionSceneCheckAttribute")

void ActionSceneCheckAttribute::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    visitor.Field("attributeID", attributeID);
    visitor.Field("attributeNumber", attributeNumber);
    visitor.Field("intValue", intValue);
    visitor.Field("floatValue", floatValue);
    ActionFields::Enum(visitor, "intCondition", intCondition);
    visitor.Field("isAdditive", isAdditive);
    ActionFields::Enum(visitor, "boolValue", boolValue);
    ActionFields::Enum(visitor, "boolCondition", boolCondition);
    ActionFields::Text(visitor, "stringValue", stringValue);
    visitor.Field("checkCase", checkCase);
}

// Settings that are already set are kept, so a caller can point the action at particular ones
// beforehand. The list itself is not needed.
void ActionSceneCheckAttribute::AssignParentList(ActionList*) {
    if (!sceneSettings) sceneSettings = KickStarter::sceneSettings();
}

// Yields 0 when the test passes and 1 when it fails. An ID of -1 or an attribute that cannot be
// found gives -1, which is neither output; a bool result could not express that third case.
int ActionSceneCheckAttribute::GetNextOutputIndex() {
    if (attributeID == -1) return -1;
    const SceneSettings* settings = sceneSettings.Get();
    // Missing settings are treated like a missing attribute, so both end in the same warning.
    const InvVar* attribute = settings != nullptr ? settings->GetAttribute(attributeID) : nullptr;
    if (attribute == nullptr) {
        LogWarning("Cannot find the scene attribute with an ID of " + std::to_string(attributeID));
        return -1;
    }
    return CheckCondition(attribute) ? 0 : 1;
}

bool ActionSceneCheckAttribute::CheckCondition(const InvVar* attribute) const {
    // GetNextOutputIndex has already ruled out null; this guards direct calls, since the method is
    // public.
    if (attribute == nullptr) {
        LogWarning("Cannot check state of attribute since it cannot be found!");
        return false;
    }
    switch (attribute->type) {
    case VariableType::Boolean: {
        // A Boolean attribute keeps its value as an integer, so the configured value is cast to
        // match.
        const bool same = attribute->IntegerValue() == static_cast<int>(boolValue);
        return boolCondition == BoolCondition::EqualTo ? same : !same;
    }
    case VariableType::Integer:
    // A pop-up is tested through its integer value, not its label, and so shares intValue and the
    // condition with integers.
    case VariableType::PopUp:
        return TestIntCondition(intCondition, attribute->IntegerValue(), intValue);
    case VariableType::String: {
        std::string value = attribute->TextValue();
        // Tokens are replaced before the case is lowered, so the inserted text is lowered too and
        // the tokens are still intact when they are looked up. With checkCase off, "Door" then
        // equals "door".
        std::string compared = KelGame::ConvertTokens(stringValue);
        if (!checkCase) {
            value = Ostra::StringUtil::ToLower(value);
            compared = Ostra::StringUtil::ToLower(compared);
        }
        if (intCondition == IntCondition::EqualTo) return value == compared;
        if (intCondition == IntCondition::NotEqualTo) return value != compared;
        // Text has no order here: a condition other than equal or not equal fails, and the second
        // output is taken.
        return false;
    }
    case VariableType::Float:
        return TestFloatCondition(intCondition, attribute->FloatValue(), floatValue);
    // A type without a comparison counts as a failed test, not as a missing attribute, so the
    // output is 1 and no warning is logged.
    default:
        return false;
    }
}

// Always tests for equality, as boolCondition keeps its default; to test for the opposite, pass
// the opposite value.
std::shared_ptr<ActionSceneCheckAttribute> ActionSceneCheckAttribute::CreateNew(int attributeID, bool value) {
    auto action = Action::CreateNew<ActionSceneCheckAttribute>();
    action->attributeID = attributeID;
    action->boolValue = value ? BoolValue::True : BoolValue::False;
    return action;
}

// Fills the field that Integer and PopUp attributes read. The value is not checked against the
// attribute's type, which is known only when the action runs.
std::shared_ptr<ActionSceneCheckAttribute> ActionSceneCheckAttribute::CreateNew(int attributeID, int value,
                                                                                IntCondition condition) {
    auto action = Action::CreateNew<ActionSceneCheckAttribute>();
    action->attributeID = attributeID;
    action->intValue = value;
    action->intCondition = condition;
    return action;
}

// Same as the integer form, but the value lands in floatValue, which only a Float attribute reads.
std::shared_ptr<ActionSceneCheckAttribute> ActionSceneCheckAttribute::CreateNew(int attributeID, float value,
                                                                                IntCondition condition) {
    auto action = Action::CreateNew<ActionSceneCheckAttribute>();
    action->attributeID = attributeID;
    action->floatValue = value;
    action->intCondition = condition;
    return action;
}

// Tests for equality through the default intCondition; set that field afterwards to test for a
// difference.
std::shared_ptr<ActionSceneCheckAttribute>
ActionSceneCheckAttribute::CreateNew(int attributeID, const std::string& value, bool isCaseSensitive) {
    auto action = Action::CreateNew<ActionSceneCheckAttribute>();
    action->attributeID = attributeID;
    action->stringValue = value;
    action->checkCase = isCaseSensitive;
    return action;
}

} // namespace Kel
