#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/MulticastEvent.h"
#include "platform/Object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

class PlayableDirector;
class PlayableGraph;
class Playable;
class TrackAsset;

enum class PlayState { Paused = 0, Playing = 1 };

// What a behaviour gets each evaluation: the frame time and its input weight.
struct FrameData {
    double deltaTime = 0.0;
    float weight = 1.0f;
};

// Per-clip or per-track logic run by the director's graph.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnGraphStart(Playable& /*playable*/) {}
    virtual void OnGraphStop(Playable& /*playable*/) {}
    // The clip starts (or resumes) playing, and stops, is paused or is left.
    virtual void OnBehaviourPlay(Playable& /*playable*/, const FrameData& /*info*/) {}
    virtual void OnBehaviourPause(Playable& /*playable*/, const FrameData& /*info*/) {}
    virtual void PrepareFrame(Playable& /*playable*/, const FrameData& /*info*/) {}
    // playerData: the object bound to the track, or none.
    virtual void ProcessFrame(Playable& /*playable*/, const FrameData& /*info*/, Object* /*playerData*/) {}
};

// A node of the graph: a track's mixer (its inputs are the clips) or one clip.
class Playable {
public:
    int GetInputCount() const { return static_cast<int>(inputs.size()); }
    // None for a bad index.
    Playable* GetInput(int index) const;
    float GetInputWeight(int index) const;
    // Local time: for a clip, (director time - start) x time scale + clip-in.
    double GetTime() const { return localTime; }
    double GetDuration() const { return length; }
    PlayState GetPlayState() const { return playState; }
    PlayableBehaviour* GetBehaviour() const { return behaviour.get(); }
    template <class T> T* GetBehaviour() const { return dynamic_cast<T*>(behaviour.get()); }
    PlayableGraph& GetGraph() const { return *graph; }

private:
    friend class PlayableDirector;
    PlayableGraph* graph = nullptr;
    std::shared_ptr<PlayableBehaviour> behaviour;
    std::vector<Playable*> inputs;
    std::vector<float> weights;
    double localTime = 0.0;
    double length = 0.0;
    PlayState playState = PlayState::Playing;
    bool active = false; // a clip inside its time range
};

// The playables the director builds from its timeline; the director resolves references.
class PlayableGraph {
public:
    explicit PlayableGraph(PlayableDirector& director) : resolver(&director) {}
    PlayableDirector& GetResolver() const { return *resolver; }

private:
    friend class PlayableDirector;
    struct TrackNode {
        TrackAsset* track;
        Playable* mixer;
        std::vector<Playable*> clips;
    };
    PlayableDirector* resolver;
    std::vector<std::unique_ptr<Playable>> nodes;
    std::vector<TrackNode> tracks;
};

// Something that can make a playable: a clip's asset or a whole timeline.
class PlayableAsset : public Object {
public:
    using Object::Object;
    std::string_view TypeName() const override { return "Ostra.PlayableAsset"; }
    // The behaviour of this clip's playable; none for a clip without logic.
    virtual std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph, SceneObject& owner);
    virtual double duration() const { return 0.0; }
};

// A clip on a track. Where two clips overlap the later one blends in across the overlap and
// the earlier one blends out; elsewhere the ease durations apply. Both fade linearly.
class TimelineClip {
public:
    double start = 0.0;
    double duration = 0.0;
    double easeInDuration = 0.0;
    double easeOutDuration = 0.0;
    double timeScale = 1.0;
    double clipIn = 0.0;
    std::string displayName;
    std::shared_ptr<PlayableAsset> asset;

    double end() const { return start + duration; }
    double blendInDuration() const;
    double blendOutDuration() const;
    // 0 outside [start, end].
    float WeightAt(double time) const;
    double ToLocalTime(double time) const { return (time - start) * timeScale + clipIn; }
    TrackAsset& parentTrack() const { return *track; }

private:
    friend class TrackAsset;
    TrackAsset* track = nullptr;
};

// A row of clips bound to one object. Custom tracks override CreateTrackMixer; without a mixer
// each playing clip's behaviour gets the frame itself, with its weight.
class TrackAsset : public PlayableAsset {
public:
    using PlayableAsset::PlayableAsset;
    std::string_view TypeName() const override { return "Ostra.TrackAsset"; }

    bool muted = false;

    TimelineClip& CreateClip(std::shared_ptr<PlayableAsset> clipAsset, double start, double duration);
    std::vector<TimelineClip*> GetClips() const;
    double duration() const override;

    virtual std::shared_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph, SceneObject& owner,
                                                                int inputCount);

private:
    std::vector<std::unique_ptr<TimelineClip>> clips;
};

// Tracks of clips; its duration is the latest clip end.
class TimelineAsset : public PlayableAsset {
public:
    using PlayableAsset::PlayableAsset;
    std::string_view TypeName() const override { return "Ostra.TimelineAsset"; }

    template <class T = TrackAsset> T& CreateTrack(std::string name) {
        auto track = std::make_shared<T>(std::move(name));
        T& ref = *track;
        tracks.push_back(std::move(track));
        return ref;
    }
    std::vector<TrackAsset*> GetOutputTracks() const;
    int outputTrackCount() const { return static_cast<int>(tracks.size()); }
    TrackAsset* GetOutputTrack(int index) const;
    double duration() const override;

private:
    std::vector<std::shared_ptr<TrackAsset>> tracks;
};

// A scene object a clip names by key; the director holding the graph knows the objects.
template <class T> struct ExposedReference {
    std::string exposedName;
    T* Resolve(const PlayableGraph& graph) const;
};

enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode { DSPClock = 0, GameTime = 1, UnscaledGameTime = 2, Manual = 3 };

// Plays a timeline: builds its graph, advances time in the module (scaled game time by
// default) and evaluates every track. At the end, Hold stays there, Loop wraps, and None
// evaluates the end once and stops.
class PlayableDirector : public ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Ostra.PlayableDirector"; }

    const std::shared_ptr<PlayableAsset>& playableAsset() const { return asset; }
    // A new asset drops the current graph.
    void SetPlayableAsset(std::shared_ptr<PlayableAsset> value);

    void Play();
    void Play(std::shared_ptr<PlayableAsset> value);
    void Pause();
    void Resume();
    // Ends the graph and returns to initialTime.
    void Stop();
    // Evaluates at the current time (building the graph when needed).
    void Evaluate();
    void RebuildGraph();

    double time() const { return currentTime; }
    void SetTime(double value);
    double duration() const { return asset ? asset->duration() : 0.0; }
    PlayState state() const { return playState; }
    PlayableGraph* playableGraph() const { return graph.get(); }

    double initialTime = 0.0;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    bool playOnAwake = true;

    void SetGenericBinding(const Object* track, Object* value);
    Object* GetGenericBinding(const Object* track) const;
    void SetReferenceValue(const std::string& name, Object* value);
    Object* GetReferenceValue(std::string_view name) const;

    MulticastEvent<void(PlayableDirector&)> played;
    MulticastEvent<void(PlayableDirector&)> paused;
    MulticastEvent<void(PlayableDirector&)> stopped;

    // Advances a playing director; the director module calls it every frame.
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureGraph();
    void DestroyGraph();
    void EvaluateAt(double at, double deltaTime);
    void PauseClips(double deltaTime);

    std::shared_ptr<PlayableAsset> asset;
    std::unique_ptr<PlayableGraph> graph;
    std::map<int, Ref<Object>> bindings;
    std::map<std::string, Ref<Object>, std::less<>> references;
    double currentTime = 0.0;
    PlayState playState = PlayState::Paused;
};

template <class T> T* ExposedReference<T>::Resolve(const PlayableGraph& graph) const {
    return dynamic_cast<T*>(graph.GetResolver().GetReferenceValue(exposedName));
}

class DirectorModule : public EngineModule {
public:
    void AfterUpdate() override;
    void Register(PlayableDirector& director);
    void Unregister(PlayableDirector& director);

private:
    std::vector<Ref<PlayableDirector>> directors;
};

} // namespace Ostra
