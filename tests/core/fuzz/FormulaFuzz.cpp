// libFuzzer target: formulas, as a game's text and variables may give them.
#include "core/FormulaEvaluator.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Kel::FormulaEvaluator::Evaluate(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
