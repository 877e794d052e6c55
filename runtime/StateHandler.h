#pragma once

#include "core/ConstantID.h"
#include "core/KelEnums.h"
#include "core/RefSet.h"
#include "platform/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Kel {

class ArrowPrompt;
class DragBase;
class Parallax2D;
class Hotspot;
class Highlight;
class Kel_Trigger;
class _Camera;
class Sound;
class LimitVisibility;
class Char;
class FollowSortingMap;
class NavMeshBase;
class SortingMap;
class BackgroundCamera;
class BackgroundImage;
class Container;
class ConstantID;
class KickStarter;
class Music;
class Ambience;
struct MainData;

// The game-state machine and the framework's only per-frame driver. It lives on the persistent
// engine object, calls every subsystem's frame work in a fixed order, and announces state changes.
class StateHandler : public Ostra::ScriptBehaviour {
public:
    StateHandler();
    ~StateHandler() override;
    std::string_view TypeName() const override { return "Kel.StateHandler"; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnGUI() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    // The state, worked out on every read: several of its inputs are fields that other subsystems
    // set directly, while the list registries and the main camera answer from their own indexes.
    GameState gameState() const;
    bool IsInGameplay() const;
    bool IsInCutscene() const;
    bool IsPaused() const;

    void SetKelState(bool state) { isKelDisabled = !state; }
    bool IsKelEnabled() const { return !isKelDisabled; }

    bool EnforceCutsceneMode() const { return inScriptedCutscene; }
    void SetEnforceCutsceneMode(bool value) { inScriptedCutscene = value; }
    bool EnforcePauseMode() const { return inScriptedPause; }
    void SetEnforcePauseMode(bool value) { inScriptedPause = value; }

    // The nine system switches: each takes whether the system is on.
    void SetCursorSystem(bool state) { cursorIsOff = !state; }
    void SetInputSystem(bool state) { inputIsOff = !state; }
    void SetInteractionSystem(bool state);
    void SetDraggableSystem(bool state);
    void SetMenuSystem(bool state) { menuIsOff = !state; }
    void SetMovementSystem(bool state) { movementIsOff = !state; }
    void SetCameraSystem(bool state) { cameraIsOff = !state; }
    void SetTriggerSystem(bool state) { triggerIsOff = !state; }
    void SetPlayerSystem(bool state) { playerIsOff = !state; }

    bool CanInteract() const { return !interactionIsOff; }
    bool CanInteractWithDraggables() const { return !draggablesIsOff; }
    bool AreTriggersDisabled() const { return triggerIsOff; }
    bool AreCamerasDisabled() const { return cameraIsOff; }
    bool MovementIsOff() const { return movementIsOff; }

    // Registration of the objects that receive per-frame calls.
    void Register(ArrowPrompt* x);
    void Unregister(ArrowPrompt* x);
    void Register(DragBase* x);
    void Unregister(DragBase* x);
    void Register(Parallax2D* x);
    void Unregister(Parallax2D* x);
    void Register(Hotspot* x);
    void Unregister(Hotspot* x);
    void Register(Highlight* x);
    void Unregister(Highlight* x);
    void Register(Kel_Trigger* x);
    void Unregister(Kel_Trigger* x);
    void Register(_Camera* x);
    void Unregister(_Camera* x);
    void Register(Sound* x);
    void Unregister(Sound* x);
    void Register(LimitVisibility* x);
    void Unregister(LimitVisibility* x);
    void Register(Char* x);
    void Unregister(Char* x);
    void Register(FollowSortingMap* x);
    void Unregister(FollowSortingMap* x);
    void Register(NavMeshBase* x);
    void Unregister(NavMeshBase* x);
    void Register(SortingMap* x);
    void Unregister(SortingMap* x);
    void Register(BackgroundCamera* x);
    void Unregister(BackgroundCamera* x);
    void Register(BackgroundImage* x);
    void Unregister(BackgroundImage* x);
    void Register(Container* x);
    void Unregister(Container* x);
    void Register(ConstantID* x);
    void Unregister(ConstantID* x);
    void Register(KickStarter* x);
    void Unregister(KickStarter* x);

    // The registered objects, in registration order.
    std::vector<Char*> Characters() const;
    std::vector<Sound*> Sounds() const;
    std::vector<Hotspot*> Hotspots() const;
    std::vector<FollowSortingMap*> FollowSortingMaps() const;
    std::vector<SortingMap*> SortingMaps() const;
    std::vector<BackgroundCamera*> BackgroundCameras() const;
    std::vector<BackgroundImage*> BackgroundImages() const;
    std::vector<Container*> Containers() const;
    std::vector<_Camera*> Cameras() const;
    std::vector<ConstantID*> ConstantIDs() const;
    ConstantIDManager& ConstantIDManagerView() { return constantIDManager; }
    KickStarter* ActiveKickStarter() const;

    // Once per run, and again on a restart.
    void Initialise(bool rebuildMenus);
    void RegisterInitialConstantIDs();
    // The once-per-run start step; true when it ran the game's start list.
    bool PlayGlobalOnStart();
    void CanGlobalOnStart() { runAtLeastOnce = false; }
    void IgnoreNavMeshCollisions();
    void UpdateAllMaxVolumes();
    MainData& SaveMainData(MainData& mainData);
    void LoadMainData(const MainData& mainData);
    Music* GetMusicEngine();
    Ambience* GetAmbienceEngine();
    bool ApplicationIsInFocus() const { return applicationIsInFocus; }
    bool ApplicationIsPaused() const { return applicationIsPaused; }

private:
    bool CanRun() const;
    void OnInitialiseScene();
    void OnAddSubScene();
    void OnEnterGameState(GameState state);
    Ostra::Routine PauseAfterFirstFrame();

    Ostra::Ref<Music> music;
    Ostra::Ref<Ambience> ambience;
    bool inScriptedCutscene = false;
    bool inScriptedPause = false;
    GameState previousUpdateState = GameState::Normal;
    bool isKelDisabled = false;
    bool cursorIsOff = false;
    bool inputIsOff = false;
    bool interactionIsOff = false;
    bool draggablesIsOff = false;
    bool menuIsOff = false;
    bool movementIsOff = false;
    bool cameraIsOff = false;
    bool triggerIsOff = false;
    bool playerIsOff = false;
    bool applicationIsInFocus = true;
    bool applicationIsPaused = false;
    bool runAtLeastOnce = false;
    Ostra::Ref<KickStarter> activeKickStarter;

    RefSet<ArrowPrompt> arrowPrompts;
    RefSet<DragBase> dragBases;
    RefSet<Parallax2D> parallax2Ds;
    RefSet<Hotspot> hotspots;
    std::uint64_t hotspotsAdded = 0;
    // What the proximity step saw when it last walked the hotspots on its own. While all of it is
    // unchanged every hotspot is on its right layer, so a walk would change nothing.
    struct ProximitySeen {
        int detectorID = 0;
        std::uint64_t detectorHeld = 0;
        int hotspotLayer = -1;
        int distantLayer = -1;
        std::uint64_t layerGeneration = 0;
        std::uint64_t hotspotsAdded = 0;
        bool operator==(const ProximitySeen&) const = default;
    };
    std::optional<ProximitySeen> settledProximity;
    RefSet<Highlight> highlights;
    RefSet<Kel_Trigger> triggers;
    RefSet<_Camera> cameras;
    RefSet<Sound> sounds;
    RefSet<LimitVisibility> limitVisibilitys;
    RefSet<Char> characters;
    RefSet<FollowSortingMap> followSortingMaps;
    RefSet<NavMeshBase> navMeshBases;
    RefSet<SortingMap> sortingMaps;
    RefSet<BackgroundCamera> backgroundCameras;
    RefSet<BackgroundImage> backgroundImages;
    RefSet<Container> containers;
    ConstantIDManager constantIDManager;
};

} // namespace Kel
