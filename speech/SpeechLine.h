#pragma once

#include "gamedata/ITranslatable.h"

#include <string>
#include <vector>

namespace Kel {

// A stored text in the base language, with its translations.
class SpeechLine {
public:
    SpeechLine() = default;
    SpeechLine(int id, std::string baseText, Kel_TextType type)
        : lineID(id), text(std::move(baseText)), textType(type) {}

    int lineID = -1;
    // The speaker's name, empty for narration.
    std::string owner;
    std::string text;
    Kel_TextType textType = Kel_TextType::Speech;
    // Translation n at index n - 1.
    std::vector<std::string> translationText;
};

} // namespace Kel
