/*
 * Pairs each kind of media component with a record and a Remember component that fills and applies
 * it. Records hold plain numbers, flags and text; assets and bound objects appear as IDs, which
 * loading turns back into live ones. The public flags choose which optional parts take part, and
 * they are checked on saving and again on loading. The private accessors find the component on the
 * same object and cache it.
 */
#pragma once

#include "persistence/Remember.h"
#include "speech/Sound.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ostra {
// Forward declarations are enough, as the header uses these types just through pointers,
// references and Ref.
class Animator;
class PlayableDirector;
class Renderer;
class VideoPlayer;
} // namespace Ostra

namespace Kel {

class Sound;

// Records of the media save components, each after objectID and savePrevented.

class AnimatorData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.AnimatorData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    // Empty if the controller is not saved or the animator has none.
    std::string controllerID;
    // One value per parameter, each followed by a bar, in the animator's own order. No names are
    // stored, so reordering the controller's parameters would shift old values onto the wrong
    // ones.
    std::string parameterData;
    // Bar-separated weights from layer 1 upwards.
    std::string layerWeightData;
    // One "hash,time" piece per layer, starting at layer 0.
    std::string stateData;
};

class TimelineData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.TimelineData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    bool isPlaying = false;
    double currentTime = 0.0;
    // Comma-separated constant IDs, one per output track, with 0 where no scene object is bound.
    std::string trackObjectData;
    std::string timelineAssetID;
};

class VideoPlayerData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.VideoPlayerData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    bool isPlaying = false;
    std::int64_t currentFrame = 0;
    double currentTime = 0.0;
    // Stays empty if saveClipAsset is off or the player has no clip.
    std::string clipAssetID;
};

// The sound's own state, as a record of the scene.
class SoundData : public RememberData, public SoundState {
public:
    static constexpr std::string_view recordClassName = "Kel.SoundData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;
};

class MaterialData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.MaterialData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    // Asset IDs joined in slot order, with an empty one for a slot without a material.
    std::string _materialIDs;
};

// The start value of the animator parameter at the same position.
struct DefaultAnimParameter {
    DefaultAnimParameter() = default;
    // The argument's type picks the field: 1 sets intValue and 1.0f sets floatValue, while the
    // other stays 0.
    explicit DefaultAnimParameter(int value) : intValue(value) {}
    explicit DefaultAnimParameter(float value) : floatValue(value) {}

    // Serves int and bool parameters; for a bool, 1 is true.
    int intValue = 0;
    float floatValue = 0.0f;
};

// An animator's controller, parameters, layer weights and each layer's state.
class RememberAnimator : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberAnimator"; }

    void Awake() override;
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    // If it is off while loading, a controller ID in the record is ignored.
    bool saveController = false;
    bool setDefaultParameterValues = false;
    // Extra entries are ignored, and parameters without an entry keep the controller's own value.
    std::vector<DefaultAnimParameter> defaultAnimParameters;
    // Tells Awake that a record has been applied and the defaults must stay out.
    bool loadedData = false;

private:
    Ostra::Animator* GetAnimator();

    Ostra::Ref<Ostra::Animator> _animator;
};

// A timeline director's asset, track bindings, time and play state.
class RememberTimeline : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberTimeline"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    bool saveBindings = false;
    bool saveTimelineAsset = false;
    // Applies when the saved director was not playing: the objects are posed at the saved time
    // instead of the director just being stopped.
    bool evaluateWhenStopped = false;

private:
    Ostra::PlayableDirector* Director();

    Ostra::Ref<Ostra::PlayableDirector> playableDirector;
};

// A video player's clip, time and play state; an unprepared player resumes once prepared.
class RememberVideoPlayer : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberVideoPlayer"; }

    void OnDestroy() override;
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
    void OnPrepareVideo(Ostra::VideoPlayer& player);

    bool saveClipAsset = false;

private:
    Ostra::VideoPlayer* Player();
    void PrepareThen(Ostra::VideoPlayer& player, double time, bool play);

    Ostra::Ref<Ostra::VideoPlayer> videoPlayer;
    // This and playAfterLoad carry the wanted state from PrepareThen to OnPrepareVideo.
    double loadTime = 0.0;
    bool playAfterLoad = false;
    // True while the completion handler is subscribed, which prevents a second subscription.
    bool preparing = false;
};

// A sound's clip and playback.
class RememberSound : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberSound"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

private:
    Sound* OwnSound();

    Ostra::Ref<Sound> sound;
};

// A renderer's materials, by slot.
class RememberMaterial : public Remember {
public:
    std::string_view TypeName() const override { return "Kel.RememberMaterial"; }

    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;
    // Takes a record that is already parsed; LoadData passes its own through here.
    void LoadDataFromResources(const MaterialData& data);

private:
    Ostra::Renderer* OwnRenderer();

    Ostra::Ref<Ostra::Renderer> _renderer;
};

} // namespace Kel
