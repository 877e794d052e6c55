#pragma once

#include "core/KelEnums.h"

#include <string>
#include <string_view>

namespace Ostra {
class Object;
}

namespace Kel {

class ActionList;
class Action;

// The framework's logger: listeners may rewrite each message, the settings filter it, and it is
// printed through the engine's log with the framework's suffix.
class KelDebug {
public:
    static constexpr std::string_view hostedSuffix = "\n\n -> Kel debug logger";

    static void Log(std::string_view message, const Ostra::Object* context = nullptr);
    static void LogWarning(std::string_view message, const Ostra::Object* context = nullptr);
    static void LogError(std::string_view message, const Ostra::Object* context = nullptr);

    // For messages caused by an action of a list; the list is the context unless one is given.
    static void Log(std::string_view message, const ActionList* actionList, const Action* action,
                    const Ostra::Object* context = nullptr);
    static void LogWarning(std::string_view message, const ActionList* actionList, const Action* action,
                           const Ostra::Object* context = nullptr);
    static void LogError(std::string_view message, const ActionList* actionList, const Action* action,
                         const Ostra::Object* context = nullptr);

    static bool CanDisplay(DebugLogType debugLogType);
    static std::string GetActionListSuffix(const ActionList* actionList, const Action* action);

private:
    // Appends the suffix in place, with room made for the hosted suffix that follows it.
    static void AppendActionListSuffix(std::string& text, const ActionList* actionList, const Action* action);
    // The suffix naming the list and the action is built only for a line that is printed.
    static void Write(DebugLogType type, std::string_view message, const Ostra::Object* context,
                      const Ostra::Object* printContext, const ActionList* actionList = nullptr,
                      const Action* action = nullptr);
};

} // namespace Kel
