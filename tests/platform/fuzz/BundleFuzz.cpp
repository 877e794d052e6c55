// libFuzzer target: a language asset bundle's JSON. Whatever the text, the reader gives a bundle
// or none, and never throws.
#include "platform/AssetBundle.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto bundle = Ostra::AssetBundle::LoadFromText(text, "fuzz")) bundle->GetAllAssetNames();
    return 0;
}
