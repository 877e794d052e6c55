#pragma once

#include <optional>
#include <string_view>

namespace Kel {

// Evaluates XPath 1.0 number expressions: decimal numbers, +, binary and unary -, *, div, mod,
// parentheses and number(...), with XPath's precedence and IEEE double results (division by
// zero gives an infinity). Anything else is rejected, as is nesting of parentheses and unary minus
// more than 256 deep.
class FormulaEvaluator {
public:
    static std::optional<double> Evaluate(std::string_view expression);
};

} // namespace Kel
