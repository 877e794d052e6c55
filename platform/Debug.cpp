#include "platform/Debug.h"

#include "platform/Object.h"

#include <cstdio>

namespace Ostra {

namespace {
bool echoOn = false;
}

MulticastEvent<void(const LogEntry&)>& Debug::logMessageReceived() {
    static MulticastEvent<void(const LogEntry&)> event;
    return event;
}

void Debug::Log(std::string_view message, const Object* context) {
    LogFormat(LogType::Log, message, context);
}

void Debug::LogWarning(std::string_view message, const Object* context) {
    LogFormat(LogType::Warning, message, context);
}

void Debug::LogError(std::string_view message, const Object* context) {
    LogFormat(LogType::Error, message, context);
}

void Debug::LogFormat(LogType type, std::string_view message, const Object* context) {
    LogEntry entry;
    entry.type = type;
    entry.message = std::string(message);
    if (context != nullptr) {
        entry.contextName = context->name();
        entry.contextId = context->GetInstanceID();
    }
    if (echoOn) {
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(TypeName(type).size()), TypeName(type).data(),
                     entry.message.c_str());
    }
    logMessageReceived().Invoke(entry);
}

void Debug::SetEcho(bool on) {
    echoOn = on;
}
bool Debug::echo() {
    return echoOn;
}

std::string_view Debug::TypeName(LogType type) {
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    return "Log";
}

} // namespace Ostra
