#pragma once

#include <string_view>

namespace Samples {

// The sample's texts in the languages it offers: English, and Deutsch as translation 1.

// Adds a speech-manager line for every text, and gives the managers' items, cursor icons and
// menus theirs. Call once the managers are registered.
void AddSampleTranslations();
// The line of a text the sample shows; -1 for one it does not translate.
int SampleLineID(std::string_view english);

} // namespace Samples
