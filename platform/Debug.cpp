/*
 * Turns log calls into entries and hands them to the listeners on the main thread. The convenience
 * methods all go through LogFormat, which delivers at once on the main thread and otherwise queues
 * the entry under a mutex for DeliverQueued. Echo is part of delivery, so a line from another
 * thread is printed when it is delivered, not when it is logged.
 */
#include "platform/Debug.h"

#include "platform/Object.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Ostra {

namespace {
bool echoOn = false;
// The thread that runs the frames: the one that starts the program.
const std::thread::id mainThread = std::this_thread::get_id();
std::mutex queueMutex;
std::vector<LogEntry> queued;

void Deliver(const LogEntry& entry) {
    if (echoOn) {
        // A string_view need not end in a null, so its length is passed as the precision, which
        // printf expects to be an int.
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(Debug::TypeName(entry.type).size()),
                     Debug::TypeName(entry.type).data(), entry.message.c_str());
    }
    Debug::logMessageReceived().Invoke(entry);
}
} // namespace

MulticastEvent<void(const LogEntry&)>& Debug::logMessageReceived() {
    // Built on first use, so it is ready even for code that runs during static initialization.
    static MulticastEvent<void(const LogEntry&)> event;
    return event;
}

void Debug::Log(std::string_view message, const Object* context) {
    LogFormat(LogType::Log, std::string(message), context);
}

void Debug::LogWarning(std::string_view message, const Object* context) {
    LogFormat(LogType::Warning, std::string(message), context);
}

void Debug::LogError(std::string_view message, const Object* context) {
    LogFormat(LogType::Error, std::string(message), context);
}

void Debug::LogFormat(LogType type, std::string message, const Object* context) {
    LogEntry entry;
    entry.type = type;
    entry.message = std::move(message);
    if (context != nullptr) {
        // The name and id are copied, so a queued entry doesn't depend on the context object still
        // existing at delivery.
        entry.contextName = context->name();
        entry.contextId = context->GetInstanceID();
    }
    if (std::this_thread::get_id() != mainThread) {
        const std::lock_guard lock(queueMutex);
        queued.push_back(std::move(entry));
        return;
    }
    Deliver(entry);
}

void Debug::DeliverQueued() {
    std::vector<LogEntry> lines;
    {
        const std::lock_guard lock(queueMutex);
        // The swap empties the queue under the lock, and listeners run after it is released, so
        // other threads can go on logging meanwhile. Lines they add then wait for the next call.
        lines.swap(queued);
    }
    for (const LogEntry& entry : lines)
        Deliver(entry);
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
