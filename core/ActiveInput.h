#pragma once

namespace Kel {

// A named input that runs an action list while enabled.
class ActiveInput {
public:
    bool enabledOnStart = true;

    bool IsEnabled() const { return isEnabled; }
    void SetDefaultState() { isEnabled = enabledOnStart; }

private:
    bool isEnabled = true;
};

} // namespace Kel
