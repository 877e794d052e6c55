/*
 * Declares an action that plays a clip once and needs no sound object. Two routes are open, an
 * audio source or a position, and a resolved audio source takes precedence over the origin. Each
 * reference has a stored form and a runtime form, while the clip is replaced in place when a
 * parameter supplies one.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>

namespace Ostra {
class AudioClip;
class AudioSource;
class Transform;
} // namespace Ostra

namespace Kel {

// Plays a clip once, at a point or through an audio source, without a sound object.
class ActionSoundShot : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionSoundShot"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSoundShot>(*this); }
    ActionCategory Category() const override { return ActionCategory::Sound; }
    std::string Title() const override { return "Play one-shot"; }
    std::string Description() const override {
        return "Plays an AudioClip once without the need for a Sound object.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionSoundShot> CreateNew(std::shared_ptr<Ostra::AudioClip> clipToPlay,
                                                      Ostra::Transform* origin = nullptr,
                                                      bool waitUntilFinish = false);

    int constantID = 0;
    int parameterID = -1;
    Ostra::Ref<Ostra::Transform> origin;
    // Where the clip is heard; ignored when runtimeAudioSource is set.
    Ostra::Ref<Ostra::Transform> runtimeOrigin;
    Ostra::Ref<Ostra::AudioSource> audioSource;
    int audioSourceConstantID = 0;
    int audioSourceParameterID = -1;
    Ostra::Ref<Ostra::AudioSource> runtimeAudioSource;
    // Shared ownership keeps the clip alive while this action holds it. When null, both Run and
    // Skip do nothing.
    std::shared_ptr<Ostra::AudioClip> audioClip;
    int audioClipParameterID = -1;
};

} // namespace Kel
