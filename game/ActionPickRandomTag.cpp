/*
 * Gathers the objects with a tag, draws one at random and writes its name into a local variable.
 * The list, the index and the chosen object stay in the action after the run.
 */
#include "game/ActionPickRandomTag.h"

#include "actionlists/ActionFields.h"
#include "gamedata/LocalVariables.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionPickRandomTag, "ActionPickRandomTag")

ActionPickRandomTag::ActionPickRandomTag() {
    category = ActionCategory::Custom;
    title = "Pick Random OBJ by Tag";
    description = "Pick Random object by Tag and set variable";
    isDisplayed = true;
}

void ActionPickRandomTag::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("varID", varID);
    ActionFields::Text(visitor, "myTag", myTag);
}

float ActionPickRandomTag::Run() {
    // The list is a member, so without clearing it objects from an earlier run could be drawn
    // again.
    spawnPoints.clear();
    for (Ostra::SceneObject* tagged : Ostra::SceneObject::FindObjectsWithTag(myTag))
        spawnPoints.emplace_back(tagged);
    // Leaves the variable untouched and keeps the draw from an empty range.
    if (spawnPoints.empty()) return 0.0f;
    GVar* variable = LocalVariables::GetVariable(varID);
    if (variable == nullptr) {
        LogWarning("The scene has no local variable " + std::to_string(varID) + " to name the object in.");
        return 0.0f;
    }
    // Used as an index without a check, so the upper end must be excluded: three objects allow 0,
    // 1 or 2.
    index = Ostra::Random::Range(0, static_cast<int>(spawnPoints.size()));
    currentPoint = spawnPoints[static_cast<std::size_t>(index)];
    variable->SetStringValue(currentPoint->name());
    return 0.0f;
}

} // namespace Kel
