#pragma once

#include "platform/Debug.h"

#include <string>
#include <string_view>
#include <vector>

namespace KelTest {

// Collects every engine log line while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Ostra::LogEntry>& entries() const { return lines; }
    void Clear() { lines.clear(); }

    bool Contains(std::string_view text) const;
    bool Contains(Ostra::LogType type, std::string_view text) const;
    int Count(Ostra::LogType type) const;
    // Lines of the type that hold the text.
    int Count(Ostra::LogType type, std::string_view text) const;
    std::string Dump() const;

private:
    std::vector<Ostra::LogEntry> lines;
    Ostra::MulticastEvent<void(const Ostra::LogEntry&)>::Token token;
};

} // namespace KelTest
