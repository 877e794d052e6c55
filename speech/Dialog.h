#pragma once

#include "platform/Component.h"

#include <string>

namespace Kel {

class Speech;

// The speech runtime.
class Dialog : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Dialog"; }

    void _Update();
    void _LateUpdate();

    // The line started last; none while no line is live.
    Speech* GetLatestSpeech() const;
    // The latest line's speaker for display; "" while no line is live.
    std::string GetSpeaker(int languageNumber) const;
    // Some live line plays audio.
    bool FoundAudio() const;
};

} // namespace Kel
