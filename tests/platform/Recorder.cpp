/*
 * Holds the one trace that all recorders append to, which grows until a test clears it, and
 * records handled messages there.
 */
#include "tests/platform/Recorder.h"

#include "platform/SceneObject.h"

namespace KelTest {

std::vector<std::string>& Recorder::Trace() {
    static std::vector<std::string> trace;
    return trace;
}

bool Recorder::OnMessage(std::string_view message, const std::any& arg) {
    if (message != "Ping") return false;
    std::string text = name() + ".Ping";
    // The pointer form of any_cast gives null for an empty or non-int argument, so the text then
    // stays as "Name.Ping"; an int 5 gives "Name.Ping(5)".
    if (const int* value = std::any_cast<int>(&arg)) text += "(" + std::to_string(*value) + ")";
    Trace().push_back(text);
    return true;
}

Recorder* AddRecorder(const std::string& objectName) {
    return Ostra::SceneObject::Create(objectName)->AddComponent<Recorder>();
}

} // namespace KelTest
