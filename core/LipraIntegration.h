#pragma once

#include <memory>
#include <string>

namespace Ostra {
class AudioClip;
}

namespace Kel {

class Char;

// Where the facial-animation middleware would plug in; it is not part of the game, so playing
// and stopping only warn.
class LipraIntegration {
public:
    static bool IsDefinePresent() { return false; }
    static void Play(Char* speaker, const std::string& name,
                     const std::shared_ptr<Ostra::AudioClip>& audioClip);
    static void Stop(Char* speaker);
};

} // namespace Kel
