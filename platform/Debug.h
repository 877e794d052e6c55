#pragma once

#include "platform/MulticastEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

class Object;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string contextName; // name of the context object, empty when none
    int contextId = 0;       // instance id of the context object, 0 when none
};

// The engine's log. Lines go to every listener of logMessageReceived; when echo is on they are
// also printed to standard error (the runner prints them to standard output itself). Listeners
// run on the main thread only: a line logged on another thread waits in a queue until the main
// thread delivers it, at the start of the next frame or through DeliverQueued.
class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    // Takes the line by value: a caller that built it moves it into the entry.
    static void LogFormat(LogType type, std::string message, const Object* context = nullptr);

    static MulticastEvent<void(const LogEntry&)>& logMessageReceived();
    static void SetEcho(bool on);
    static bool echo();

    static std::string_view TypeName(LogType type);

    // Delivers, in the order logged, the lines that other threads have logged; main thread only.
    static void DeliverQueued();
};

} // namespace Ostra
