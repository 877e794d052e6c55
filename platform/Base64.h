#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

// Standard Base64 (RFC 4648 alphabet, "=" padding).
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // Strict: the length must be a multiple of 4, only alphabet characters, at most two "=" and
    // only at the end, and the unused bits before the padding must be zero. Anything else gives
    // nullopt; callers log the failure with what they were reading.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

} // namespace Ostra
