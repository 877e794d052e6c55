/*
 * Sends each message down one path: the display setting is checked, listeners may replace the
 * text, and only then is a hidden message dropped. Listeners therefore hear of messages that are
 * never printed, and a flag tells them so.
 */
#include "core/KelDebug.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "platform/Debug.h"

#include <utility>

namespace Kel {

// Without settings everything is shown. OnlyWarningsOrErrors hides Info, while Never hides errors
// as well.
bool KelDebug::CanDisplay(DebugLogType debugLogType) {
    const auto& settings = KickStarter::settingsManager();
    if (!settings) return true;
    if (settings->showDebugLogs == ShowDebugLogs::OnlyWarningsOrErrors)
        return debugLogType == DebugLogType::Warning || debugLogType == DebugLogType::Error;
    return settings->showDebugLogs != ShowDebugLogs::Never;
}

void KelDebug::Write(DebugLogType type, std::string_view message, const Ostra::Object* context,
                     const Ostra::Object* printContext, const ActionList* actionList, const Action* action) {
    std::string text(message);
    const bool displayed = CanDisplay(type);
    if (EventManager* eventManager = KickStarter::eventManager())
        text = eventManager->Call_OnDebugLog(std::move(text), type, context, displayed);
    if (!displayed) return;

    // Both suffixes are added after the listeners have run, so listeners receive the bare message
    // and a rewritten text still gets them.
    if (actionList != nullptr || action != nullptr) AppendActionListSuffix(text, actionList, action);
    text.append(hostedSuffix);
    Ostra::LogType engineType = Ostra::LogType::Log;
    switch (type) {
    case DebugLogType::Info:
        break;
    case DebugLogType::Warning:
        engineType = Ostra::LogType::Warning;
        break;
    case DebugLogType::Error:
        engineType = Ostra::LogType::Error;
        break;
    }
    // The line was built here, so the engine's entry takes it over rather than a copy.
    Ostra::Debug::LogFormat(engineType, std::move(text), printContext);
}

void KelDebug::Log(std::string_view message, const Ostra::Object* context) {
    Write(DebugLogType::Info, message, context, context);
}

// The context serves twice: listeners receive it, and the engine's log entry is tied to it.
void KelDebug::LogWarning(std::string_view message, const Ostra::Object* context) {
    Write(DebugLogType::Warning, message, context, context);
}

void KelDebug::LogError(std::string_view message, const Ostra::Object* context) {
    Write(DebugLogType::Error, message, context, context);
}

} // namespace Kel
