#pragma once

#include "core/KelEnums.h"
#include "core/SettingsManager.h"
#include "platform/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class AudioClip;
class AudioSource;
} // namespace Ostra

namespace Kel {

class Cutscene;
class InvVar;
class ActionListAsset;
class ManagerPackage;
class NavigationMesh;
class PlayerStart;
class SortingMap;
class Sound;
class TintMap;

enum class Kel_NavigationMethod { OstraNavigation = 0, meshCollider = 1, PolygonCollider = 2, Custom = 3 };

// The per-scene settings on the scene engine object, and the scene's start.
class SceneSettings : public Ostra::ScriptBehaviour {
public:
    SceneSettings();
    ~SceneSettings() override;
    std::string_view TypeName() const override { return "Kel.SceneSettings"; }
    void OnEnable() override;

    // Last step of the scene start-up: the navigation manager builds the scene's engine.
    void OnInitGameEngine();
    // Scene start after a plain scene change.
    void OnStart();
    // After a load restored this scene.
    void OnLoad();

    // The start meant for arrivals from the player's previous scene, else the default one.
    PlayerStart* GetPlayerStart(int playerID) const;
    // Plays a clip through the scene's default sound: once over whatever plays, or as the
    // source's own clip when looping or when it must not restart while it plays.
    void PlayDefaultSound(const std::shared_ptr<Ostra::AudioClip>& audioClip, bool doLoop,
                          bool avoidRestarting);
    void UpdateAllSortingMaps();
    const InvVar* GetAttribute(int ID) const;
    float GetVerticalReductionFactor() const;
    bool OverridesCameraPerspective() const;

    // How the scene is drawn: the scene's override, else the settings; false with neither.
    static CameraPerspective GetCameraPerspective();
    static bool IsOstra2D();
    static bool IsTopDown();
    static bool ActInScreenSpace();

    ActionListSource actionListSource = ActionListSource::InScene;
    Ostra::Ref<Cutscene> cutsceneOnStart;
    Ostra::Ref<Cutscene> cutsceneOnLoad;
    Ostra::Ref<Cutscene> cutsceneOnVarChange;
    std::shared_ptr<ActionListAsset> actionListAssetOnStart;
    std::shared_ptr<ActionListAsset> actionListAssetOnLoad;
    std::shared_ptr<ActionListAsset> actionListAssetOnVarChange;
    Ostra::Ref<PlayerStart> defaultPlayerStart;
    Kel_NavigationMethod navigationMethod = Kel_NavigationMethod::OstraNavigation;
    std::string customNavigationClass;
    Ostra::Ref<NavigationMesh> navMesh;
    Ostra::Ref<SortingMap> sortingMap;
    Ostra::Ref<Sound> defaultSound;
    Ostra::Ref<TintMap> tintMap;
    std::vector<InvVar> attributes;
    std::shared_ptr<ManagerPackage> requiredManagerPackage;
    bool overrideVerticalReductionFactor = false;
    float verticalReductionFactor = 0.7f;
    float sharedLayerSeparationDistance = 0.001f;
    bool overrideCameraPerspective = false;
    CameraPerspective cameraPerspective = CameraPerspective::TwoD;
    MovingTurning movingTurning = MovingTurning::Ostra2D;
    // The default sound's audio source, found on first use.
    Ostra::Ref<Ostra::AudioSource> defaultAudioSource;

private:
    static bool Perspective(CameraPerspective& perspective, MovingTurning& turning);
};

} // namespace Kel
