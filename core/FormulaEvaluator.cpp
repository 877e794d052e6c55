/*
 * Turns arithmetic text into a double in two passes: the text is first cut into a flat list of
 * tokens, then a recursive-descent parser walks that list from left to right with one shared
 * position. Precedence comes from the call chain: sums call products, products call unary minus,
 * and unary minus calls numbers and brackets. An empty optional means failure and is handed
 * straight up, so no partial result gets out. NaN and the infinities are ordinary values here, not
 * failures.
 */
#include "core/FormulaEvaluator.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Kel {

namespace {

enum class TokenKind { Number, Plus, Minus, Star, Div, Mod, Open, Close, NumberFunction };

// The value has a meaning only for Number; other kinds leave it at 0.
struct Token {
    TokenKind kind;
    double value = 0.0;
};

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

// Gives up at the first character or name it does not know, such as ','. Empty text yields an
// empty list rather than a failure here; the parser then refuses it for want of an operand.
std::optional<std::vector<Token>> Tokenise(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        // A dot starts a number only when a digit follows, so ".5" is 0.5 and a lone "." is
        // refused, while "5." reads as 5. "1.2.3" becomes the two numbers 1.2 and .3, which the
        // parser rejects because no operator joins them.
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            const std::size_t start = i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
                ++i;
            if (i < text.size() && text[i] == '.') {
                ++i;
                while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
                    ++i;
            }
            // strtod reads the same decimal digits; XPath numbers have no exponent.
            const std::string digits(text.substr(start, i - start));
            tokens.push_back({TokenKind::Number, std::strtod(digits.c_str(), nullptr)});
            continue;
        }
        switch (c) {
        case '+':
            tokens.push_back({TokenKind::Plus});
            ++i;
            continue;
        case '-':
            tokens.push_back({TokenKind::Minus});
            ++i;
            continue;
        case '*':
            tokens.push_back({TokenKind::Star});
            ++i;
            continue;
        case '(':
            tokens.push_back({TokenKind::Open});
            ++i;
            continue;
        case ')':
            tokens.push_back({TokenKind::Close});
            ++i;
            continue;
        default:
            break;
        }
        // Digits also count as name characters once a name has begun, so "8div 2" works but "8
        // div2" fails.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const std::size_t start = i;
            // XPath names may hold '-' and '.'; "div-1" is one (unknown) name, as in XPath.
            while (i < text.size() && IsNameChar(text[i]))
                ++i;
            const std::string_view name = text.substr(start, i - start);
            if (name == "div")
                tokens.push_back({TokenKind::Div});
            else if (name == "mod")
                tokens.push_back({TokenKind::Mod});
            else if (name == "number")
                tokens.push_back({TokenKind::NumberFunction});
            else
                return std::nullopt;
            continue;
        }
        return std::nullopt;
    }
    return tokens;
}

class Parser {
public:
    explicit Parser(const std::vector<Token>& t) : tokens(t) {}

    // Leftover tokens mean failure: "2 3" yields 2 with the position at 1 of 2 tokens.
    std::optional<double> ParseAll() {
        const auto value = Additive();
        if (!value || position != tokens.size()) return std::nullopt;
        return value;
    }

private:
    // Moves on only when the kind matches, so callers can try one kind after another without
    // putting a token back.
    bool Next(TokenKind kind) {
        if (position < tokens.size() && tokens[position].kind == kind) {
            ++position;
            return true;
        }
        return false;
    }

    // Folding inside the loop makes the operators left-associative: 10 - 4 - 3 is (10 - 4) - 3 =
    // 3.
    std::optional<double> Additive() {
        auto left = Multiplicative();
        while (left) {
            if (Next(TokenKind::Plus)) {
                const auto right = Multiplicative();
                if (!right) return std::nullopt;
                left = *left + *right;
            } else if (Next(TokenKind::Minus)) {
                const auto right = Multiplicative();
                if (!right) return std::nullopt;
                left = *left - *right;
            } else {
                break;
            }
        }
        return left;
    }

    // Also folds from the left, so 12 div 3 * 2 is 8. The result of fmod takes the sign of the
    // left operand, so -5 mod 3 is -2.
    std::optional<double> Multiplicative() {
        auto left = Unary();
        while (left) {
            if (Next(TokenKind::Star)) {
                const auto right = Unary();
                if (!right) return std::nullopt;
                left = *left * *right;
            } else if (Next(TokenKind::Div)) {
                const auto right = Unary();
                if (!right) return std::nullopt;
                left = *left / *right;
            } else if (Next(TokenKind::Mod)) {
                const auto right = Unary();
                if (!right) return std::nullopt;
                left = std::fmod(*left, *right);
            } else {
                break;
            }
        }
        return left;
    }

    // Works on a single operand before any product sees it, so 2 * -3 is -6. It calls itself for
    // repeated signs, and --5 gives 5.
    std::optional<double> Unary() {
        if (Next(TokenKind::Minus)) {
            const Nesting nesting(*this);
            if (!nesting.allowed) return std::nullopt;
            const auto operand = Unary();
            if (!operand) return std::nullopt;
            return -*operand;
        }
        return Primary();
    }

    std::optional<double> Primary() {
        if (position < tokens.size() && tokens[position].kind == TokenKind::Number)
            return tokens[position++].value;
        if (Next(TokenKind::Open)) {
            const Nesting nesting(*this);
            if (!nesting.allowed) return std::nullopt;
            const auto inner = Additive();
            if (!inner || !Next(TokenKind::Close)) return std::nullopt;
            return inner;
        }
        // Values are doubles already, so number(x) acts like plain brackets around x.
        if (Next(TokenKind::NumberFunction)) {
            if (!Next(TokenKind::Open)) return std::nullopt;
            // number() of the empty document's string value.
            if (Next(TokenKind::Close)) return std::numeric_limits<double>::quiet_NaN();
            const Nesting nesting(*this);
            if (!nesting.allowed) return std::nullopt;
            const auto inner = Additive();
            if (!inner || !Next(TokenKind::Close)) return std::nullopt;
            return inner;
        }
        return std::nullopt;
    }

    // One level of parentheses or unary minus; the parser recurses for each, so a formula nested
    // deeper than any written by hand is refused rather than overflowing the stack.
    struct Nesting {
        // The destructor lowers the depth on every way out, refusals included, so depth counts the
        // levels open now and not those seen so far: (1)+(2) never goes above 1.
        explicit Nesting(Parser& p) : parser(p), allowed(++p.depth <= maxDepth) {}
        ~Nesting() { --parser.depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        Parser& parser;
        const bool allowed;
    };
    static constexpr int maxDepth = 256;

    // Only a reference is held, so the token list must outlive the parser; Evaluate keeps it in a
    // local for that.
    const std::vector<Token>& tokens;
    std::size_t position = 0;
    int depth = 0;
};

} // namespace

std::optional<double> FormulaEvaluator::Evaluate(std::string_view expression) {
    const auto tokens = Tokenise(expression);
    if (!tokens) return std::nullopt;
    return Parser(*tokens).ParseAll();
}

} // namespace Kel
