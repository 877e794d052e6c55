#pragma once

namespace Kel {

// The tag names the framework compares objects against.
struct Tags {
    static constexpr const char* mainCamera = "MainCamera";
    static constexpr const char* untagged = "Untagged";
};

} // namespace Kel
