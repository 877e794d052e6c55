/*
 * Tests whether an object's tag is in a list kept as one string with ";" between entries.
 * AssignValues resolves the object and the string, then CheckCondition looks for the tag with a
 * separator on both sides. Both CreateNew forms store the same kind of string, so one check serves
 * one tag or many.
 */
#include "actions/ActionTagCheck.h"

#include "actionlists/ActionFields.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionTagCheck, "ActionTagCheck")

void ActionTagCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    ActionFields::Object(visitor, "objectToCheck", objectToCheck);
    visitor.Field("objectToCheckConstantID", objectToCheckConstantID);
    visitor.Field("objectToCheckParameterID", objectToCheckParameterID);
    ActionFields::Text(visitor, "tagsToCheck", tagsToCheck);
    visitor.Field("tagsToCheckParameterID", tagsToCheckParameterID);
}

void ActionTagCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeObjectToCheck =
        AssignFile(parameters, objectToCheckParameterID, objectToCheckConstantID, objectToCheck.Get());
    tagsToCheck = AssignString(parameters, tagsToCheckParameterID, tagsToCheck);
}

bool ActionTagCheck::CheckCondition() {
    const Ostra::SceneObject* object = runtimeObjectToCheck.Get();
    // The empty test must come before the next lines, because front and back are undefined on an
    // empty string.
    if (object == nullptr || tagsToCheck.empty()) return false;
    // Separators at both ends let the first and last entries match like the rest. "Enemy;Boss"
    // becomes ";Enemy;Boss;", where the tag Boss is found as ";Boss;" but Bos is not. They stay in
    // the field, so a repeated check adds none.
    if (tagsToCheck.front() != ';') tagsToCheck.insert(tagsToCheck.begin(), ';');
    if (tagsToCheck.back() != ';') tagsToCheck.push_back(';');
    // An untagged object has no tag to find between two separators of an empty entry.
    if (object->tag().empty()) return false;
    return tagsToCheck.find(";" + object->tag() + ";") != std::string::npos;
}

std::shared_ptr<ActionTagCheck> ActionTagCheck::CreateNew(Ostra::SceneObject* sceneObject,
                                                          const std::string& tag) {
    auto action = Action::CreateNew<ActionTagCheck>();
    action->objectToCheck = sceneObject;
    action->tagsToCheck = tag;
    return action;
}

std::shared_ptr<ActionTagCheck> ActionTagCheck::CreateNew(Ostra::SceneObject* sceneObject,
                                                          const std::vector<std::string>& tags) {
    std::string joined;
    // The first entry gets no separator before it: "A" and "B" give "A;B". An empty vector gives
    // an empty string, for which CheckCondition returns false.
    for (size_t i = 0; i < tags.size(); ++i)
        joined += (i == 0 ? "" : ";") + tags[i];
    return CreateNew(sceneObject, joined);
}

} // namespace Kel
