#pragma once

#include "platform/Object.h"
#include "speech/SpeechLine.h"

#include <string>
#include <vector>

namespace Kel {

// The authored asset of speech lines, languages and subtitle settings.
class SpeechManager : public Ostra::Object {
public:
    SpeechManager() : Ostra::Object("SpeechManager") {}
    std::string_view TypeName() const override { return "Kel.SpeechManager"; }

    // The stored line with that ID; none when it is not stored.
    const SpeechLine* GetLine(int lineID) const {
        for (const SpeechLine& line : lines)
            if (line.lineID == lineID) return &line;
        return nullptr;
    }

    // Every stored text.
    std::vector<SpeechLine> lines;
    // Subtitle menus show while subtitles are off when no line has audio.
    bool forceSubtitles = false;
    bool separateVoiceAndTextLanguages = false;
    bool ignoreOriginalText = false;
    // Entry 0 is the base language.
    std::vector<std::string> languages;
};

} // namespace Kel
