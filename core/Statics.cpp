/*
 * Keeps a shared list of reset functions and runs them in the order they were added.
 */
#include "core/Statics.h"

#include <vector>

namespace Kel {

namespace {
// A function-local static is built on first use, so start-up registrations can run in any order
// across source files.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

bool Statics::AddReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void Statics::RunResets() {
    for (const auto& reset : Resets())
        reset();
}

void ResetStatics() {
    Statics::RunResets();
}

} // namespace Kel
