#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace Kel {

// What a shown label was last built from, so its text is rebuilt only when one of these changes.
class LabelCache {
public:
    // True (and the new sources kept) when the texts or numbers (language, state, line IDs) differ
    // from the last build, when nothing was built yet, or when the last text held tokens.
    bool Changed(const std::string& text, const std::string& part, std::initializer_list<int> numbers);
    // Tokens read values that change without their source changing, and a translation not yet
    // found may be found later, so such a text is rebuilt every time.
    void Built(const std::string& shown, bool translationFound);

private:
    std::string text;
    std::string part;
    std::vector<int> numbers;
    bool built = false;
    bool rebuild = false;
};

} // namespace Kel
