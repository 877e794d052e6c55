// The logger's lines about an action list: a suffix naming the list and the action.
#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "core/KelDebug.h"

namespace Kel {

std::string KelDebug::GetActionListSuffix(const ActionList* actionList, const Action* action) {
    if (actionList != nullptr && action != nullptr) {
        const int index = actionList->RunningIndexOf(action);
        if (index >= 0)
            return "\n(From Action #" + std::to_string(index) + " in ActionList '" + actionList->name() +
                   "')";
    }
    if (action != nullptr)
        return "\n(From Action '" + std::string(ActionCategoryName(action->category)) + ": " +
               action->Title() + "')";
    return "";
}

void KelDebug::Log(std::string_view message, const ActionList* actionList, const Action* action,
                   const Ostra::Object* context) {
    Write(DebugLogType::Info, message, context, context != nullptr ? context : actionList, actionList,
          action);
}

void KelDebug::LogWarning(std::string_view message, const ActionList* actionList, const Action* action,
                          const Ostra::Object* context) {
    Write(DebugLogType::Warning, message, context, context != nullptr ? context : actionList, actionList,
          action);
}

void KelDebug::LogError(std::string_view message, const ActionList* actionList, const Action* action,
                        const Ostra::Object* context) {
    Write(DebugLogType::Error, message, context, context != nullptr ? context : actionList, actionList,
          action);
}

} // namespace Kel
