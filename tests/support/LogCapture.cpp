/*
 * Stores log entries as the engine raises them and answers questions by searching them from the
 * start. Text matches as a case-sensitive part of the message.
 */
#include "tests/support/LogCapture.h"

namespace KelTest {

LogCapture::LogCapture() {
    // The handler holds this object's address, so the destructor must remove it, and a copy would
    // not be subscribed.
    token = Ostra::Debug::logMessageReceived().Add([this](const Ostra::LogEntry& e) { lines.push_back(e); });
}

LogCapture::~LogCapture() {
    Ostra::Debug::logMessageReceived().Remove(token);
}

// An empty text matches any entry, but the result is still false when nothing was logged.
bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : lines)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(Ostra::LogType type, std::string_view text) const {
    for (const auto& e : lines)
        if (e.type == type && e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(Ostra::LogType type) const {
    int n = 0;
    for (const auto& e : lines)
        if (e.type == type) ++n;
    return n;
}

int LogCapture::Count(Ostra::LogType type, std::string_view text) const {
    int n = 0;
    for (const auto& e : lines)
        if (e.type == type && e.message.find(text) != std::string::npos) ++n;
    return n;
}

// Gives one line per entry, the type name before the message.
std::string LogCapture::Dump() const {
    std::string out;
    for (const auto& e : lines) {
        out += Ostra::Debug::TypeName(e.type);
        out += ": ";
        out += e.message;
        out += '\n';
    }
    return out;
}

} // namespace KelTest
