#pragma once

#include "platform/Component.h"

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
    // Some live line plays audio.
    bool FoundAudio() const;
};

} // namespace Kel
