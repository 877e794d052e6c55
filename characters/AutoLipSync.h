#pragma once

#include "platform/Component.h"
#include "platform/Quaternion.h"

#include <vector>

namespace Ostra {
class AudioSource;
class Transform;
} // namespace Ostra

namespace Kel {

class Char;

enum class Coord { W = 0, X = 1, Y = 2, Z = 3 };

// Opens a jaw bone with the loudness of the speech audio on the object.
class AutoLipSync : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.AutoLipSync"; }

    void Awake() override;
    void LateUpdate() override;

    float Output() const { return output; }

    Ostra::Ref<Ostra::Transform> jawBone;
    // The component of the jaw's local rotation (as a quaternion) that changes.
    Coord coordinateToAffect = Coord::W;
    // Its size is the smoothing rate, its sign the direction.
    float rotationFactor = 10.0f;
    // Start from the jaw's rotation of this frame, else from its rotation at wake-up.
    bool isAdditive = true;
    // Changes of the level within it are ignored.
    float bin = 0.04f;
    // Audio samples read each frame.
    int width = 64;

private:
    float volume = 0.0f;
    float output = 0.0f;
    std::vector<float> array;
    Ostra::Quaternion jawRotation = Ostra::Quaternion::identity();
    Ostra::Ref<Ostra::AudioSource> _audio;
    Ostra::Quaternion originalRotation = Ostra::Quaternion::identity();
    Ostra::Ref<Char> _character;
};

} // namespace Kel
