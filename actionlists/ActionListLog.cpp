// The logger's lines about an action list: a suffix naming the list and the action.
#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "core/KelDebug.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace Kel {

std::string KelDebug::GetActionListSuffix(const ActionList* actionList, const Action* action) {
    std::string suffix;
    AppendActionListSuffix(suffix, actionList, action);
    return suffix;
}

// Names the action by its position when it is found in the list: index 3 in "Intro" gives "(From
// Action #3 in ActionList 'Intro')" on a new line. Without a list, or when the action isn't in it,
// the category and title are used instead. A null action adds nothing.
void KelDebug::AppendActionListSuffix(std::string& text, const ActionList* actionList, const Action* action) {
    // Each piece goes straight onto the line, which grows once.
    const auto append = [&text](std::initializer_list<std::string_view> pieces) {
        // Room for hostedSuffix is reserved as well, although it isn't appended here.
        std::size_t size = text.size() + hostedSuffix.size();
        for (const std::string_view piece : pieces)
            size += piece.size();
        text.reserve(size);
        for (const std::string_view piece : pieces)
            text.append(piece);
    };
    if (actionList != nullptr && action != nullptr) {
        const int index = actionList->RunningIndexOf(action);
        if (index >= 0) {
            // The pieces are views, and the string from std::to_string lives until the end of this
            // statement, so append must not keep them.
            append({"\n(From Action #", std::to_string(index), " in ActionList '", actionList->name(), "')"});
            return;
        }
    }
    if (action != nullptr)
        append({"\n(From Action '", ActionCategoryName(action->category), ": ", action->Title(), "')"});
}

void KelDebug::Log(std::string_view message, const ActionList* actionList, const Action* action,
                   const Ostra::Object* context) {
    // The list stands in when no context is given. The caller's own context is passed separately,
    // so Write can still tell the two cases apart.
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
