/*
 * Searches the objects with a tag for the one with the greatest or smallest world x and writes its
 * name into a local variable, from which later actions can find it. The variable is left as it was
 * when no object has the tag.
 */
#include "game/ActionPickHighXTag.h"

#include "actionlists/ActionFields.h"
#include "gamedata/LocalVariables.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <vector>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionPickHighXTag, "ActionPickHighXTag")

ActionPickHighXTag::ActionPickHighXTag() {
    category = ActionCategory::Custom;
    title = "Pick OBJ by Tag and x";
    description = "Pick OBJ by Tag and x value";
    isDisplayed = true;
}

void ActionPickHighXTag::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("varID", varID);
    ActionFields::Text(visitor, "myTag", myTag);
    ActionFields::Enum(visitor, "xValue", xValue);
}

float ActionPickHighXTag::Run() {
    std::vector<Ostra::SceneObject*> tagged = Ostra::SceneObject::FindObjectsWithTag(myTag);
    // Also guards front() below, which needs at least one object.
    if (tagged.empty()) return 0.0f;
    GVar* variable = LocalVariables::GetVariable(varID);
    if (variable == nullptr) {
        LogWarning("The scene has no local variable " + std::to_string(varID) + " to name the object in.");
        return 0.0f;
    }
    // As a stable sort by x would give: the last of the greatest, or the first of the smallest.
    const Ostra::SceneObject* picked = tagged.front();
    float pickedX = picked->transform().position().x;
    for (const Ostra::SceneObject* candidate : tagged) {
        const float x = candidate->transform().position().x;
        // The two comparisons differ on ties: for x values 1, 3, 3 higher picks the second 3, and
        // for 1, 1, 3 lower picks the first 1.
        if (xValue == maxmin::higher ? x >= pickedX : x < pickedX) {
            picked = candidate;
            pickedX = x;
        }
    }
    variable->SetStringValue(picked->name());
    return 0.0f;
}

} // namespace Kel
