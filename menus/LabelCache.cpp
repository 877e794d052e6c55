/*
 * Tells a caller when a label must be built again. Changed compares the inputs with the stored
 * ones and clears the rebuild flag, so Built has to follow each build to set it again where
 * needed.
 */
#include "menus/LabelCache.h"

#include <algorithm>

namespace Kel {

bool LabelCache::Changed(const std::string& newText, const std::string& newPart,
                         std::initializer_list<int> newNumbers) {
    if (built && !rebuild && newText == text && newPart == part &&
        std::equal(newNumbers.begin(), newNumbers.end(), numbers.begin(), numbers.end()))
        return false;
    text = newText;
    part = newPart;
    numbers.assign(newNumbers);
    built = true;
    rebuild = false;
    return true;
}

void LabelCache::Built(const std::string& shown, bool translationFound) {
    // A missing translation or a '[' in the text makes the next Changed return true even for equal
    // inputs.
    rebuild = !translationFound || shown.find('[') != std::string::npos;
}

} // namespace Kel
