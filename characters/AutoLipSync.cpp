/*
 * Opens the jaw according to how loud the playing audio source is. Awake sizes the sample buffer
 * and stores the jaw's resting rotation; each LateUpdate then averages the samples, eases output
 * towards the opening and adds it to one quaternion component.
 */
#include "characters/AutoLipSync.h"

#include "characters/Char.h"
#include "platform/AudioSource.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Kel {

void AutoLipSync::Awake() {
    _audio = GetComponent<Ostra::AudioSource>();
    _character = GetComponent<Char>();
    array.assign(static_cast<size_t>(std::max(width, 0)), 0.0f);
    if (const Ostra::Transform* jaw = jawBone.Get()) originalRotation = jaw->localRotation();
}

void AutoLipSync::LateUpdate() {
    const Ostra::AudioSource* audio = _audio.Get();
    if (audio == nullptr || !audio->isPlaying()) {
        // Silence closes the opening at once, without the easing used while audio plays.
        output = 0.0f;
    } else if (!array.empty()) {
        audio->GetOutputData(array, 0);
        float level = 0.0f;
        for (const float sample : array)
            level += std::abs(sample);
        level /= static_cast<float>(array.size());
        // With a bin of 0.04, a level of 0.13 leaves a volume of 0.10 alone, while 0.15 replaces
        // it and asks for an opening of 0.09.
        if (std::abs(level - volume) > bin) volume = level;
        // The dead-banded level stays as it is; only the opening it asks for is scaled.
        const float opening = Ostra::Mathf::Clamp01(2.0f * volume) * 0.3f;
        output = Ostra::Mathf::Lerp(output, opening, Ostra::Time::deltaTime() * std::abs(rotationFactor));
    }

    const Char* character = _character.Get();
    // A character who is silent with a closed mouth leaves the jaw to other animation; without a
    // Char the jaw is written each frame.
    if (character != nullptr && !character->isTalking() && Ostra::Mathf::Approximately(output, 0.0f)) return;
    Ostra::Transform* jaw = jawBone.Get();
    if (jaw == nullptr) return;

    jawRotation = isAdditive ? jaw->localRotation() : originalRotation;
    const float change = rotationFactor >= 0.0f ? -output : output;
    switch (coordinateToAffect) {
    case Coord::W:
        jawRotation.w += change;
        break;
    case Coord::X:
        jawRotation.x += change;
        break;
    case Coord::Y:
        jawRotation.y += change;
        break;
    case Coord::Z:
        jawRotation.z += change;
        break;
    }
    jaw->SetLocalRotation(jawRotation);
}

} // namespace Kel
