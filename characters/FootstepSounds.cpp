/*
 * Times and plays a character's steps. Update counts delayTime down while the character moves, and
 * OnMessage answers an animation event; both end in PlayFootstep, which applies the movement and
 * ground checks and picks the list of clips. One PlaySound overload draws a clip from that list,
 * the other plays it and raises the footstep event.
 */
#include "characters/FootstepSounds.h"

#include "characters/Char.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "platform/AudioSource.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "speech/Sound.h"

namespace Kel {

Ostra::AudioSource* FootstepSounds::SoundSource() const {
    const Sound* sound = soundToPlayFrom.Get();
    return sound != nullptr ? sound->GetComponent<Ostra::AudioSource>() : nullptr;
}

void FootstepSounds::Awake() {
    audioSource = SoundSource();
    if (!audioSource) audioSource = GetComponent<Ostra::AudioSource>();
    if (!character) character = GetComponent<Char>();
    delayTime = walkSeparationTime * 0.5f;
}

void FootstepSounds::Update() {
    const Char* walker = character.Get();
    if (walker == nullptr || footstepPlayMethod == FootstepPlayMethod::ViaAnimationEvents) return;
    if (walker->charState != CharState::Move || walker->IsJumping()) {
        // The first step comes half an interval after setting off.
        delayTime = walkSeparationTime * 0.5f;
        return;
    }
    delayTime -= Ostra::Time::deltaTime();
    if (delayTime > 0.0f) return;
    // The full interval is set anew, without carrying over the overshoot: with the default 0.5,
    // walking steps follow the first one at least half a second apart.
    delayTime = walker->isRunning ? runSeparationTime : walkSeparationTime;
    PlayFootstep();
}

bool FootstepSounds::OnMessage(std::string_view name, const std::any& arg) {
    if (name != "PlayFootstep") return ScriptBehaviour::OnMessage(name, arg);
    PlayFootstep();
    return true;
}

void FootstepSounds::PlayFootstep() {
    if (!audioSource || footstepSounds.empty()) return;
    Char* walker = character.Get();
    // Without a character both checks are skipped and the walking clips are used.
    if (doMovementCheck && walker != nullptr && walker->charState != CharState::Move) return;
    if (doGroundedCheck && walker != nullptr && !walker->IsGrounded(true)) return;
    if (walker != nullptr && walker->isRunning && !runSounds.empty())
        PlaySound(runSounds, true);
    else
        PlaySound(footstepSounds, false);
}

void FootstepSounds::PlaySound(const std::vector<std::shared_ptr<Ostra::AudioClip>>& clips, bool isRunSound) {
    const int n = static_cast<int>(clips.size());
    if (n == 0) return;
    if (n == 1) {
        PlaySound(clips[0], isRunSound);
        return;
    }
    int i = Ostra::Random::Range(0, n - 1);
    // A repeated draw moves on to the next clip and wraps at the end: of three clips, drawing 2
    // after 2 gives 0. The walking and running lists share lastIndex.
    if (i == lastIndex) i = i + 1 < n ? i + 1 : 0;
    PlaySound(clips[i], isRunSound);
    lastIndex = i;
}

void FootstepSounds::PlaySound(const std::shared_ptr<Ostra::AudioClip>& clip, bool isRunSound) {
    Ostra::AudioSource* source = audioSource.Get();
    if (!clip || source == nullptr) return;
    source->SetClip(clip);
    if (pitchVariance > 0.0f) source->pitch = 1.0f + Ostra::Random::Range(-pitchVariance, pitchVariance);
    // The variance only lowers the volume: 0.2 gives 0.8 to 1.
    const float volume = volumeVariance > 0.0f ? 1.0f - Ostra::Random::Range(0.0f, volumeVariance) : 1.0f;
    Ostra::AudioSource* used = soundToPlayFrom ? SoundSource() : source;
    if (used != nullptr) used->PlayOneShot(clip, volume);
    // Raised even when no source was found to play on, in which case used is null.
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnPlayFootstepSound(character.Get(), this, !isRunSound, used, clip.get());
}

} // namespace Kel
