/*
 * Holds the settings for controlling a timeline director and the state of one wait. newBindings is
 * the set list of track objects and runtimeBindings the objects found from it, matched by
 * position. AssignValues fills the runtime references, Run uses them, and lastFrameDuration
 * carries the last seen time from one waiting call to the next. Reset goes through Skip when a run
 * is still under way.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <vector>

namespace Ostra {
class PlayableDirector;
class TimelineAsset;
} // namespace Ostra

namespace Kel {

enum class ActionDirectorMethod { Play = 0, Stop = 1 };

// Plays or stops a timeline, telling the characters on its tracks that it drives them.
class ActionTimeline : public Action {
public:
    // A new object for one of the timeline's output tracks.
    class BindingData : public Ostra::Record {
    public:
        static constexpr std::string_view recordClassName = "Kel.ActionTimeline+BindingData";
        BindingData() = default;
        BindingData(const BindingData& other) = default;
        BindingData& operator=(const BindingData& other) = default;
        std::string_view ClassName() const override { return recordClassName; }
        void VisitFields(Ostra::FieldVisitor& visitor) override;

        // Used when isPlayer is false; otherwise playerID and parameterID pick the player and this
        // is not read.
        Ostra::Ref<Ostra::SceneObject> sceneObject;
        bool isPlayer = false;
        int playerID = -1;
        int constantID = 0;
        // Stands for a player or an object, depending on isPlayer.
        int parameterID = -1;
    };

    std::string_view TypeName() const override { return "Kel.ActionTimeline"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionTimeline>(*this); }
    ActionCategory Category() const override { return ActionCategory::Engine; }
    std::string Title() const override { return "Control Timeline"; }
    std::string Description() const override {
        return "Controls a Timeline.  This is only compatible with Ostra 2017 or newer.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;
    void Reset(ActionList* actionList) override;

    static std::shared_ptr<ActionTimeline> CreateNew_Play(Ostra::PlayableDirector* director,
                                                          std::shared_ptr<Ostra::TimelineAsset> timelineAsset,
                                                          bool playFromBeginning, bool disableKelCamera,
                                                          bool waitUntilFinish);
    static std::shared_ptr<ActionTimeline> CreateNew_Stop(Ostra::PlayableDirector* director,
                                                          bool pauseTimeline, bool enableKelCamera);

    // For Play, Run turns the main camera off only when it waits, and back on at the end; for
    // Stop, the same flag turns the camera on.
    bool disableCamera = false;
    Ostra::Ref<Ostra::PlayableDirector> director;
    Ostra::Ref<Ostra::PlayableDirector> runtimeDirector;
    int directorConstantID = 0;
    int directorParameterID = -1;
    // Replaces the director's timeline on a restart; null keeps the one it has. A resume does not
    // apply it.
    std::shared_ptr<Ostra::TimelineAsset> newTimeline;
    ActionDirectorMethod method = ActionDirectorMethod::Play;
    bool restart = true;
    // Read only for Stop: true holds the timeline where it is, false ends it.
    bool pause = false;
    bool updateBindings = false;
    std::vector<BindingData> newBindings;
    // Holds the director's time at the last check, not a length.
    double lastFrameDuration = 0.0;

private:
    void PrepareDirector(Ostra::PlayableDirector& player);
    void PrepareDirectorEnd(Ostra::PlayableDirector& player);
    void StartPlaying(Ostra::PlayableDirector& player);
    static bool IsLooping(const Ostra::PlayableDirector& player);

    // The bound objects of the run, by binding entry.
    std::vector<Ostra::Ref<Ostra::SceneObject>> runtimeBindings;
};

} // namespace Kel
