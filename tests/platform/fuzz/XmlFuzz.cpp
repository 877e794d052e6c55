// libFuzzer target: the XML serialiser's reader on arbitrary text. A record it accepts must be
// written again and read back.
#include "platform/XmlSerializer.h"
#include "tests/platform/TestRecords.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto record = Ostra::XmlSerializer::Deserialize<KelTest::TestSample>(text)) {
        const std::string again = Ostra::XmlSerializer::Serialize(*record);
        if (again.empty() || !Ostra::XmlSerializer::Deserialize<KelTest::TestSample>(again)) __builtin_trap();
    }
    Ostra::XmlSerializer::Deserialize<KelTest::TestChild>(text);
    return 0;
}
