#pragma once

#include "platform/Component.h"

#include <memory>
#include <vector>

namespace Ostra {
class AudioClip;
class AudioSource;
} // namespace Ostra

namespace Kel {

class Char;
class Sound;

enum class FootstepPlayMethod { Automatically = 0, ViaAnimationEvents = 1 };

// Plays a walking or running step, at a fixed interval while its character moves or whenever an
// animation event "PlayFootstep" asks for one; never the same clip twice in a row.
class FootstepSounds : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.FootstepSounds"; }

    void Awake() override;
    void Update() override;
    bool OnMessage(std::string_view name, const std::any& arg) override;

    void PlayFootstep();
    void PlaySound(const std::vector<std::shared_ptr<Ostra::AudioClip>>& clips, bool isRunSound);
    void PlaySound(const std::shared_ptr<Ostra::AudioClip>& clip, bool isRunSound);

    std::vector<std::shared_ptr<Ostra::AudioClip>> footstepSounds;
    // Running uses the walking clips when there are none.
    std::vector<std::shared_ptr<Ostra::AudioClip>> runSounds;
    Ostra::Ref<Sound> soundToPlayFrom;
    FootstepPlayMethod footstepPlayMethod = FootstepPlayMethod::ViaAnimationEvents;
    // The character on this object when unset.
    Ostra::Ref<Char> character;
    bool doGroundedCheck = false;
    bool doMovementCheck = true;
    float pitchVariance = 0.0f;
    float volumeVariance = 0.0f;
    float walkSeparationTime = 0.5f;
    float runSeparationTime = 0.25f;

private:
    Ostra::AudioSource* SoundSource() const;

    int lastIndex = 0;
    Ostra::Ref<Ostra::AudioSource> audioSource;
    float delayTime = 0.0f;
};

} // namespace Kel
