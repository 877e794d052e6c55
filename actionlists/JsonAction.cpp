/*
 * Splits an action into its class name and its settings as JSON, and builds new actions from that
 * pair. CreateCopy chains both directions: it serialises the action, lets CreateAction make a new
 * object from the result, then carries the outputs over separately.
 */
#include "actionlists/JsonAction.h"

#include "actionlists/Action.h"
#include "actionlists/ActionEnd.h"
#include "core/KelDebug.h"
#include "platform/JsonUtility.h"

namespace Kel {

JsonAction::JsonAction(std::string name, std::string data, const std::vector<ActionEnd>& endings)
    : jsonData(std::move(data)), endingReferencesBuffer(std::in_place, endings.size(), false),
      endingOverrideIndex(std::in_place, endings.size(), 0) {
    // Searching backwards from position 0 can only match at the start, so a prefix found later in
    // the name is left alone.
    if (name.rfind(Action::classPrefix, 0) == 0) name.erase(0, Action::classPrefix.size());
    className = std::move(name);
}

void JsonAction::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("className", className);
    visitor.Field("jsonData", jsonData);
    visitor.ArrayField("endingReferencesBuffer", endingReferencesBuffer);
    visitor.ArrayField("endingOverrideIndex", endingOverrideIndex);
}

std::shared_ptr<Action> JsonAction::CreateAction() const {
    std::shared_ptr<Action> action = Action::CreateNew(className.value_or(""));
    if (!action) {
        KelDebug::LogWarning("Cannot create an Action of the class '" + className.value_or("") + "'.");
        return nullptr;
    }
    // Without data the new action keeps the values it was created with.
    if (jsonData && !jsonData->empty()) Ostra::JsonUtility::FromJsonOverwrite(*jsonData, *action);
    return action;
}

std::shared_ptr<Action> JsonAction::CreateCopy(Action* action) {
    if (action == nullptr) return nullptr;
    const JsonAction data(std::string(action->TypeName()), Ostra::JsonUtility::ToJson(*action),
                          action->endings);
    std::shared_ptr<Action> copy = data.CreateAction();
    // Done after the JSON is applied, so these outputs replace whatever it produced.
    if (copy) copy->endings = action->endings;
    return copy;
}

} // namespace Kel
