/*
 * Turns a timeline's tracks and clips into a graph of playables and runs their behaviours as the
 * director's time moves. The module steps registered, enabled directors after the update; Step
 * advances the time and hands it to EvaluateAt, which builds the graph when there is none, works
 * out clip weights and sends the play, pause, prepare and process calls. Pausing keeps the graph,
 * while stopping, rebuilding, changing the asset or destroying the director drops it. Clips and
 * their nodes are matched by index.
 */
#include "platform/Timeline.h"

#include "platform/Debug.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace Ostra {

Playable* Playable::GetInput(int index) const {
    return index >= 0 && index < GetInputCount() ? inputs[static_cast<std::size_t>(index)] : nullptr;
}

float Playable::GetInputWeight(int index) const {
    return index >= 0 && index < GetInputCount() ? weights[static_cast<std::size_t>(index)] : 0.0f;
}

std::shared_ptr<PlayableBehaviour> PlayableAsset::CreatePlayable(PlayableGraph&, SceneObject&) {
    return nullptr;
}

double TimelineClip::blendInDuration() const {
    double overlap = 0.0;
    // The longest overlap with an earlier-starting clip wins. After a clip at 0 to 3, one at 2 to
    // 6 blends in over 1 second. The inner min caps the blend at this clip's own end when the
    // earlier clip outlasts it.
    for (const TimelineClip* other : track->GetClips())
        if (other != this && other->start < start && other->end() > start)
            overlap = std::max(overlap, std::min(other->end(), end()) - start);
    return overlap;
}

double TimelineClip::blendOutDuration() const {
    double overlap = 0.0;
    for (const TimelineClip* other : track->GetClips())
        if (other != this && other->start > start && other->start < end())
            overlap = std::max(overlap, end() - other->start);
    return overlap;
}

float TimelineClip::WeightAt(double time) const {
    if (time < start || time > end()) return 0.0f;
    const double blendIn = blendInDuration(), blendOut = blendOutDuration();
    // An overlap replaces the ease duration instead of adding to it, and a length of zero means
    // full weight at once, which also avoids dividing by zero. For a clip at 0 to 4 with ease-in 1
    // and ease-out 2, the weight is 0.5 at time 0.5, 1 at time 1.5 and 0.5 again at time 3.
    const double in = blendIn > 0.0 ? blendIn : easeInDuration;
    const double out = blendOut > 0.0 ? blendOut : easeOutDuration;
    const double weightIn = in > 0.0 ? std::min(1.0, (time - start) / in) : 1.0;
    const double weightOut = out > 0.0 ? std::min(1.0, (end() - time) / out) : 1.0;
    return static_cast<float>(std::min(weightIn, weightOut));
}

TimelineClip& TrackAsset::CreateClip(std::shared_ptr<PlayableAsset> clipAsset, double start,
                                     double duration) {
    auto clip = std::make_unique<TimelineClip>();
    // The blend durations find neighbouring clips through this pointer, so it must be set before
    // any weight is asked for.
    clip->track = this;
    clip->start = std::max(0.0, start);
    clip->duration = std::max(0.0, duration);
    clip->displayName = clipAsset ? clipAsset->name() : std::string();
    clip->asset = std::move(clipAsset);
    // Clips are held by pointer, so the returned reference stays valid when the vector grows.
    clips.push_back(std::move(clip));
    return *clips.back();
}

std::vector<TimelineClip*> TrackAsset::GetClips() const {
    std::vector<TimelineClip*> result;
    for (const auto& c : clips)
        result.push_back(c.get());
    return result;
}

double TrackAsset::duration() const {
    double end = 0.0;
    for (const auto& c : clips)
        end = std::max(end, c->end());
    return end;
}

std::shared_ptr<PlayableBehaviour> TrackAsset::CreateTrackMixer(PlayableGraph&, SceneObject&, int) {
    return nullptr;
}

std::vector<TrackAsset*> TimelineAsset::GetOutputTracks() const {
    std::vector<TrackAsset*> result;
    for (const auto& t : tracks)
        result.push_back(t.get());
    return result;
}

TrackAsset* TimelineAsset::GetOutputTrack(int index) const {
    return index >= 0 && index < outputTrackCount() ? tracks[static_cast<std::size_t>(index)].get() : nullptr;
}

double TimelineAsset::duration() const {
    double end = 0.0;
    for (const auto& t : tracks)
        end = std::max(end, t->duration());
    return end;
}

void PlayableDirector::SetPlayableAsset(std::shared_ptr<PlayableAsset> value) {
    if (value == asset) return;
    // The graph goes first because its track nodes hold raw pointers into the old asset, which the
    // next line may release.
    DestroyGraph();
    asset = std::move(value);
}

void PlayableDirector::EnsureGraph() {
    if (graph || !asset) return;
    graph = std::make_unique<PlayableGraph>(*this);
    auto add = [&](std::shared_ptr<PlayableBehaviour> behaviour, double length) {
        graph->nodes.push_back(std::make_unique<Playable>());
        Playable* node = graph->nodes.back().get();
        node->graph = graph.get();
        node->behaviour = std::move(behaviour);
        node->length = length;
        node->playState = playState;
        return node;
    };
    const auto* timeline = dynamic_cast<const TimelineAsset*>(asset.get());
    // An asset that is not a timeline leaves an empty graph, so evaluating it does nothing.
    if (timeline == nullptr) return;
    for (TrackAsset* track : timeline->GetOutputTracks()) {
        // Muting is read while building, so a change to it shows after the graph is rebuilt.
        if (track->muted) continue;
        PlayableGraph::TrackNode node{track, nullptr, {}};
        const auto clips = track->GetClips();
        // The track makes its mixer before its clips make their playables, so it can prepare them.
        auto mixer = track->CreateTrackMixer(*graph, sceneObject(), static_cast<int>(clips.size()));
        for (const TimelineClip* clip : clips) {
            auto behaviour = clip->asset ? clip->asset->CreatePlayable(*graph, sceneObject()) : nullptr;
            node.clips.push_back(add(std::move(behaviour), clip->duration));
        }
        if (mixer) {
            node.mixer = add(std::move(mixer), track->duration());
            node.mixer->inputs = node.clips;
            // Weights run parallel to the inputs and stay 0 until the first evaluation fills them.
            node.mixer->weights.assign(node.clips.size(), 0.0f);
        }
        graph->tracks.push_back(std::move(node));
    }
    // Starting waits until every node is wired, so a mixer can already look at its inputs in
    // OnGraphStart.
    for (const auto& n : graph->nodes)
        if (n->behaviour) n->behaviour->OnGraphStart(*n);
}

void PlayableDirector::PauseClips(double deltaTime) {
    if (!graph) return;
    for (const auto& n : graph->nodes) {
        if (!n->active) continue;
        // Clearing the flag gives each played clip one pause call, and makes the next evaluation
        // inside its range send OnBehaviourPlay again.
        n->active = false;
        if (n->behaviour) n->behaviour->OnBehaviourPause(*n, {deltaTime, 0.0f});
    }
}

void PlayableDirector::DestroyGraph() {
    if (!graph) return;
    PauseClips(0.0);
    // Pausing needs the graph in place, but from here the member is null, so a Stop called from
    // OnGraphStop finds nothing left to destroy. The local keeps the nodes alive until the loop is
    // done.
    const auto ending = std::move(graph);
    for (const auto& n : ending->nodes)
        if (n->behaviour) n->behaviour->OnGraphStop(*n);
}

void PlayableDirector::RebuildGraph() {
    DestroyGraph();
    EnsureGraph();
}

void PlayableDirector::EvaluateAt(double at, double deltaTime) {
    EnsureGraph();
    if (!graph) return;
    const Ref<PlayableDirector> self(this);
    for (const auto& n : graph->nodes)
        n->playState = playState;
    for (const PlayableGraph::TrackNode& track : graph->tracks) {
        Object* bound = GetGenericBinding(track.track);
        const auto clips = track.track->GetClips();
        // Clips added since the graph was built have no node yet; bounding by both sizes skips
        // them until a rebuild.
        for (std::size_t i = 0; i < clips.size() && i < track.clips.size(); ++i) {
            Playable& node = *track.clips[i];
            const float weight = clips[i]->WeightAt(at);
            const bool inside = at >= clips[i]->start && at <= clips[i]->end();
            node.localTime = clips[i]->ToLocalTime(at);
            // Clips outside their range are written too, with 0, so the mixer doesn't keep a stale
            // weight.
            if (track.mixer) track.mixer->weights[i] = weight;
            const FrameData info{deltaTime, weight};
            // Play and pause are sent on a change of state alone. Both ends count as inside, so a
            // clip ending exactly at the held end of the timeline stays active.
            if (inside != node.active) {
                node.active = inside;
                if (node.behaviour && inside) node.behaviour->OnBehaviourPlay(node, info);
                if (node.behaviour && !inside) node.behaviour->OnBehaviourPause(node, info);
            }
            if (inside && node.behaviour) node.behaviour->PrepareFrame(node, info);
            // A behaviour may have stopped or destroyed this director, and then the graph being
            // walked is gone.
            if (!self || !graph) return;
        }
        // The mixer runs after its clips are prepared, and also when none of them is active, with
        // a weight of 1 for itself.
        if (track.mixer) {
            track.mixer->localTime = at;
            const FrameData info{deltaTime, 1.0f};
            if (track.mixer->behaviour) {
                track.mixer->behaviour->PrepareFrame(*track.mixer, info);
                track.mixer->behaviour->ProcessFrame(*track.mixer, info, bound);
            }
        } else {
            for (std::size_t i = 0; i < clips.size() && i < track.clips.size(); ++i) {
                Playable& node = *track.clips[i];
                if (node.active && node.behaviour)
                    node.behaviour->ProcessFrame(node, {deltaTime, clips[i]->WeightAt(at)}, bound);
            }
        }
        if (!self || !graph) return;
    }
}

void PlayableDirector::Play() {
    if (!asset) {
        Debug::LogWarning("PlayableDirector '" + name() + "' has no playable asset to play.", this);
        return;
    }
    Engine::Instance().Module<DirectorModule>().Register(*this);
    playState = PlayState::Playing;
    // Evaluating with no elapsed time shows the current pose at once, before the played event. The
    // time is not reset, so playing continues from wherever it stands.
    EvaluateAt(currentTime, 0.0);
    played.Invoke(*this);
}

void PlayableDirector::Play(std::shared_ptr<PlayableAsset> value) {
    SetPlayableAsset(std::move(value));
    Play();
}

void PlayableDirector::Pause() {
    if (playState != PlayState::Playing) return;
    playState = PlayState::Paused;
    PauseClips(0.0);
    paused.Invoke(*this);
}

void PlayableDirector::Resume() {
    // After Stop there is no graph, so resuming becomes a full Play. Otherwise only the state
    // changes, and the clips get their play call at the next evaluation.
    if (!graph) {
        Play();
        return;
    }
    playState = PlayState::Playing;
}

void PlayableDirector::Stop() {
    // Read before the graph is destroyed, so stopping twice in a row raises the event once.
    const bool hadGraph = graph != nullptr;
    playState = PlayState::Paused;
    DestroyGraph();
    currentTime = initialTime;
    if (hadGraph) stopped.Invoke(*this);
}

void PlayableDirector::Evaluate() {
    EvaluateAt(currentTime, 0.0);
}

void PlayableDirector::SetTime(double value) {
    currentTime = std::max(0.0, value);
}

void PlayableDirector::SetGenericBinding(const Object* track, Object* value) {
    if (track == nullptr) return;
    // Keyed by instance ID, so the map does not keep the track alive. A null value is stored and
    // reads back as no binding.
    bindings[track->GetInstanceID()] = Ref<Object>(value);
}

Object* PlayableDirector::GetGenericBinding(const Object* track) const {
    if (track == nullptr) return nullptr;
    auto it = bindings.find(track->GetInstanceID());
    return it == bindings.end() ? nullptr : it->second.Get();
}

void PlayableDirector::SetReferenceValue(const std::string& name, Object* value) {
    references[name] = Ref<Object>(value);
}

Object* PlayableDirector::GetReferenceValue(std::string_view name) const {
    auto it = references.find(name);
    return it == references.end() ? nullptr : it->second.Get();
}

void PlayableDirector::Step(float deltaTime) {
    if (playState != PlayState::Playing || !asset) return;
    const double length = duration();
    double next = currentTime + deltaTime;
    if (next >= length) {
        switch (extrapolationMode) {
        case DirectorWrapMode::Hold:
            next = length;
            break;
        case DirectorWrapMode::Loop:
            // The overshoot is kept: with length 4, stepping 0.3 from 3.9 gives 4.2 and wraps to
            // 0.2. A zero length would make fmod return NaN, hence the 0.
            next = length > 0.0 ? std::fmod(next, length) : 0.0;
            break;
        case DirectorWrapMode::None:
            currentTime = length;
            // The final frame is evaluated before Stop, which then moves the time back to
            // initialTime.
            EvaluateAt(length, deltaTime);
            Stop();
            return;
        }
    }
    currentTime = next;
    EvaluateAt(currentTime, deltaTime);
}

void PlayableDirector::OnEnable() {
    Engine::Instance().Module<DirectorModule>().Register(*this);
    if (playOnAwake && asset) {
        // Enabling again restarts from initialTime, unlike a plain Play.
        currentTime = initialTime;
        Play();
    }
}

void PlayableDirector::OnDisable() {
    // This ends the stepping but leaves the graph and play state as they are; the graph is
    // released in OnDestroy.
    if (auto* module = Engine::Instance().FindModule<DirectorModule>()) module->Unregister(*this);
}

void PlayableDirector::OnDestroy() {
    DestroyGraph();
}

void DirectorModule::Register(PlayableDirector& director) {
    for (const auto& d : directors)
        if (d == &director) return;
    directors.emplace_back(&director);
}

void DirectorModule::Unregister(PlayableDirector& director) {
    std::erase_if(directors, [&](const Ref<PlayableDirector>& d) { return !d || d == &director; });
}

void DirectorModule::AfterUpdate() {
    // Behaviours run during Step can register or unregister directors, so the loop walks a copy.
    // One added meanwhile is first stepped on the next pass.
    const auto snapshot = directors;
    for (const auto& d : snapshot) {
        PlayableDirector* director = d.Get();
        if (!director || !director->isActiveAndEnabled()) continue;
        // Manual matches neither test, so such a director moves only when other code evaluates or
        // steps it.
        if (director->timeUpdateMode == DirectorUpdateMode::GameTime) director->Step(Time::deltaTime());
        if (director->timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ||
            director->timeUpdateMode == DirectorUpdateMode::DSPClock)
            director->Step(Time::unscaledDeltaTime());
    }
    std::erase_if(directors, [](const Ref<PlayableDirector>& d) { return !d; });
}

} // namespace Ostra
