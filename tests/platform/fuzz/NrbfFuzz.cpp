// libFuzzer target: the binary formatter's reader on arbitrary bytes. Whatever it accepts must
// also survive being written and read again.
#include "platform/Nrbf.h"
#include "tests/platform/TestRecords.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    if (auto record = Ostra::BinaryFormatter::Deserialize(bytes)) {
        auto again = Ostra::BinaryFormatter::Serialize(*record);
        if (!Ostra::BinaryFormatter::Deserialize(again)) __builtin_trap();
    }
    Ostra::NullableList<Ostra::RecordPtr<KelTest::TestChild>> children;
    Ostra::BinaryFormatter::DeserializeList(bytes, Ostra::RecordListRef(children));
    Ostra::NullableList<KelTest::TestLeaf> leaves;
    Ostra::BinaryFormatter::DeserializeList(bytes, Ostra::RecordListRef(leaves));
    return 0;
}
