#pragma once

#include <string>

namespace Kel {

// A spoken line as logged: its text, speaker and line ID.
class SpeechLog {
public:
    void Clear() {
        fullText.clear();
        speakerName.clear();
        lineID = -1;
    }

    std::string fullText;
    std::string speakerName;
    int lineID = -1;
    std::string textWithRichTextTags;
};

} // namespace Kel
