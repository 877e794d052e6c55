/*
 * Plays a clip once at the sound-effects volume, either through a given audio source or at a point
 * in the scene. AssignValues resolves the clip, the source and the origin, and Run picks between
 * them. When waiting, Run returns the clip's length and a second call ends the action. Skip
 * silences a point sound by searching for it, as Run keeps no handle to it.
 */
#include "actions/ActionSoundShot.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionSound.h"
#include "core/KickStarter.h"
#include "persistence/Options.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "speech/Sound.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSoundShot, "ActionSoundShot")

void ActionSoundShot::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    ActionFields::Object(visitor, "origin", origin);
    ActionFields::Object(visitor, "audioSource", audioSource);
    visitor.Field("audioSourceConstantID", audioSourceConstantID);
    visitor.Field("audioSourceParameterID", audioSourceParameterID);
    ActionFields::Asset(visitor, "audioClip", audioClip);
    visitor.Field("audioClipParameterID", audioClipParameterID);
}

void ActionSoundShot::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeOrigin = AssignFile(parameters, parameterID, constantID, origin.Get());
    audioClip = ActionSound::AssignClip(parameters, audioClipParameterID, audioClip);
    runtimeAudioSource = AssignFile<Ostra::AudioSource>(parameters, audioSourceParameterID,
                                                        audioSourceConstantID, audioSource.Get(), false);
}

float ActionSoundShot::Run() {
    if (!audioClip) return 0.0f;
    // The full length was waited out after the first call, so nothing is polled: a 3-second clip
    // returns 3, then 0.
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    const float volume = Options::GetSFXVolume();
    if (Ostra::AudioSource* source = runtimeAudioSource.Get()) {
        source->PlayOneShot(audioClip, volume);
    } else {
        // Without an origin the sound is placed at the main camera, and without a camera at a
        // default position.
        const Ostra::Transform* at = runtimeOrigin ? runtimeOrigin.Get() : KickStarter::CameraMainTransform();
        Ostra::AudioSource::PlayClipAtPoint(audioClip, at != nullptr ? at->position() : Ostra::Vector3{},
                                            volume);
    }
    if (willWait) return audioClip->length();
    isRunning = false;
    return 0.0f;
}

void ActionSoundShot::Skip() {
    // A clip played through a given source is left to finish, since stopping that source could cut
    // off other sounds on it.
    if (!audioClip || runtimeAudioSource) return;
    for (Ostra::AudioSource* source : Ostra::FindObjectsOfType<Ostra::AudioSource>())
        if (source->clip() == audioClip && source->isPlaying() && source->GetComponent<Sound>() == nullptr) {
            source->Stop();
            return;
        }
}

std::shared_ptr<ActionSoundShot> ActionSoundShot::CreateNew(std::shared_ptr<Ostra::AudioClip> clipToPlay,
                                                            Ostra::Transform* origin, bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionSoundShot>();
    action->audioClip = std::move(clipToPlay);
    action->origin = origin;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
