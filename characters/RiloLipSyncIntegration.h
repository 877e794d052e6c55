#pragma once

#include <string>

namespace Ostra {
class AudioSource;
class SceneObject;
} // namespace Ostra

namespace Kel {

class Char;

// The bridge to an outside lip-sync product, which this system does not carry.
class RiloLipSyncIntegration {
public:
    static bool IsDefinePresent() { return false; }
    static Ostra::SceneObject* GetObjectToPing(const std::string& fullName);
    // Plays nothing; tells the authors that the product is missing when asked for a speaker.
    static Ostra::AudioSource* Play(Char* speaker, int lineID, int language);
    static void Stop(Char* speaker);
};

} // namespace Kel
