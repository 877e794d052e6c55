// libFuzzer target: the JSON reader on arbitrary text. Whatever it reads into a record can be
// written again (a load and a save lose nothing) and read back.
#include "platform/JsonUtility.h"
#include "tests/platform/TestRecords.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KelTest::TestSample sample;
    if (Ostra::JsonUtility::FromJsonOverwrite(text, sample)) {
        const std::string again = Ostra::JsonUtility::ToJson(sample);
        KelTest::TestSample read;
        if (again.empty() || !Ostra::JsonUtility::FromJsonOverwrite(again, read)) __builtin_trap();
        if (Ostra::JsonUtility::ToJson(read) != again) __builtin_trap();
    }
    KelTest::TestChild child;
    Ostra::JsonUtility::FromJsonOverwrite(text, child);
    return 0;
}
