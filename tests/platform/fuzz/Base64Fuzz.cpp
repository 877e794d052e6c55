// libFuzzer target: the strict Base64 decoder. A text it accepts is the canonical encoding of
// what it decodes to, and every byte string survives encoding and decoding.
#include "platform/Base64.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto decoded = Ostra::Base64::Decode(text)) {
        if (Ostra::Base64::Encode(*decoded) != text) __builtin_trap();
    }
    auto encoded = Ostra::Base64::Encode(std::span<const uint8_t>(data, size));
    auto back = Ostra::Base64::Decode(encoded);
    if (!back || !std::equal(back->begin(), back->end(), data, data + size)) __builtin_trap();
    return 0;
}
