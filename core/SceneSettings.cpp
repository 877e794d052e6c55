/*
 * Runs a scene's opening and loading steps and answers questions about its settings. OnStart
 * places the player, then starts the global sounds and events and last the scene's own action
 * list, while OnLoad runs just the loading list. The static perspective queries all go through
 * Perspective, which prefers the current scene's override to the settings manager. Managers are
 * fetched from KickStarter at each use and may be absent.
 */
#include "core/SceneSettings.h"

#include "actionlists/ActionListAsset.h"
#include "characters/FollowSortingMap.h"
#include "characters/NavigationManager.h"
#include "characters/NavigationMesh.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "gamedata/InvVar.h"
#include "persistence/PlayerStart.h"
#include "persistence/SaveSystem.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "runtime/StateHandler.h"
#include "speech/Sound.h"

namespace Kel {

SceneSettings::SceneSettings() {
    KickStarter::OnSceneSettingsAdded();
}
SceneSettings::~SceneSettings() = default;

void SceneSettings::OnEnable() {
    // Repeated on enabling, so KickStarter also hears of an instance that is switched back on
    // after construction.
    KickStarter::OnSceneSettingsAdded();
}

void SceneSettings::OnInitGameEngine() {
    if (NavigationManager* navigation = KickStarter::navigationManager()) navigation->OnAwake(navMesh.Get());
}

void SceneSettings::OnStart() {
    // Without a save system, player ID 0 is used. The missing start is reported just when there is
    // a player to place.
    SaveSystem* saves = KickStarter::saveSystem();
    if (PlayerStart* start = GetPlayerStart(saves != nullptr ? saves->CurrentPlayerID() : 0))
        start->PlacePlayerAt();
    else if (KickStarter::player() != nullptr)
        KelDebug::LogWarning(
            "No default PlayerStart was found.  The Player and camera may not be set up correctly "
            "until one is defined in the Scene Manager.");

    // These run after the placement and before the scene's own list, so listeners find the player
    // already moved.
    if (StateHandler* handler = KickStarter::stateHandler()) handler->PlayGlobalOnStart();
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnStartScene();

    // The source setting alone picks the list. With AssetFile chosen and no asset set, nothing
    // runs, even if a cutscene is assigned.
    if (actionListSource == ActionListSource::AssetFile) {
        if (actionListAssetOnStart) actionListAssetOnStart->Interact();
    } else if (Cutscene* cutscene = cutsceneOnStart.Get()) {
        cutscene->Interact();
    }
}

void SceneSettings::OnLoad() {
    if (actionListSource == ActionListSource::AssetFile) {
        if (actionListAssetOnLoad) actionListAssetOnLoad->Interact();
    } else if (Cutscene* cutscene = cutsceneOnLoad.Get()) {
        cutscene->Interact();
    }
}

// The default start is put last, so any other start that matches the previous scene wins over it.
// If B and the default both match, B is returned; if none match, the default is returned anyway,
// or null when there is none.
PlayerStart* SceneSettings::GetPlayerStart(int playerID) const {
    PlayerStart* defaultStart = defaultPlayerStart.Get();
    std::vector<PlayerStart*> candidates;
    for (PlayerStart* start : Ostra::FindObjectsOfType<PlayerStart>())
        if (start != defaultStart) candidates.push_back(start);
    if (defaultStart != nullptr) candidates.push_back(defaultStart);
    for (PlayerStart* start : candidates)
        if (start->MatchesPreviousScene(playerID)) return start;
    return defaultStart;
}

void SceneSettings::PlayDefaultSound(const std::shared_ptr<Ostra::AudioClip>& audioClip, bool doLoop,
                                     bool avoidRestarting) {
    if (!audioClip) return;
    Sound* sound = defaultSound.Get();
    if (sound == nullptr) {
        KelDebug::Log("Cannot play audio '" + audioClip->name() +
                          "' since no Default Sound is defined in the scene - please assign one in the Scene "
                          "Manager.",
                      audioClip.get());
        return;
    }
    StateHandler* handler = KickStarter::stateHandler();
    if (handler != nullptr && handler->IsPaused() && !sound->playWhilePaused)
        KelDebug::LogWarning("Cannot play audio '" + audioClip->name() + "' on Sound '" +
                                 sound->sceneObject().name() +
                                 "' while the game is paused - check 'Play while game paused?' on the Sound "
                                 "component's Inspector.",
                             sound);

    // The cache follows the default sound when the scene assigns another.
    if (!defaultAudioSource || &defaultAudioSource->sceneObject() != &sound->sceneObject())
        defaultAudioSource = sound->GetComponent<Ostra::AudioSource>();
    Ostra::AudioSource* source = defaultAudioSource.Get();
    if (source == nullptr) return;

    // A plain one-shot does not call SetClip, so the clip comparison below is no test for sounds
    // started here.
    if (!doLoop && !avoidRestarting) {
        sound->SetMaxVolume();
        source->PlayOneShot(audioClip);
        return;
    }
    // Reached without looping just when avoidRestarting is set: the same clip, still playing, is
    // left to run on. A looping request skips this test and goes on to Play whatever
    // avoidRestarting says.
    if (!doLoop && source->clip() == audioClip && source->isPlaying()) return;
    source->SetClip(audioClip);
    sound->Play(doLoop);
}

void SceneSettings::UpdateAllSortingMaps() {
    if (StateHandler* handler = KickStarter::stateHandler())
        for (FollowSortingMap* follower : handler->FollowSortingMaps())
            follower->UpdateSortingMap();
}

// Negative IDs mean no attribute. With duplicate IDs the first wins. The pointer leads into
// attributes, so don't keep it across a change to that list.
const InvVar* SceneSettings::GetAttribute(int ID) const {
    if (ID < 0) return nullptr;
    for (const InvVar& attribute : attributes)
        if (attribute.id == ID) return &attribute;
    return nullptr;
}

float SceneSettings::GetVerticalReductionFactor() const {
    if (overrideVerticalReductionFactor) return verticalReductionFactor;
    const auto& settings = KickStarter::settingsManager();
    // The scene's own factor also serves as the fallback when there is no settings manager.
    return settings ? settings->verticalReductionFactor : verticalReductionFactor;
}

// The override flag is not enough: the values must differ from the global ones. Turning is
// compared just for TwoD, so two ThreeD setups with different turning give false, while TwoD with
// TopDown against TwoD with ScreenSpace gives true.
bool SceneSettings::OverridesCameraPerspective() const {
    if (!overrideCameraPerspective) return false;
    const auto settings = KickStarter::settingsManager();
    if (!settings) return true;
    if (cameraPerspective != settings->cameraPerspective) return true;
    return settings->cameraPerspective == CameraPerspective::TwoD && movingTurning != settings->movingTurning;
}

// Both outputs come from the same source, so a scene's perspective is never paired with the global
// turning. On false they are left untouched.
bool SceneSettings::Perspective(CameraPerspective& perspective, MovingTurning& turning) {
    if (const SceneSettings* scene = KickStarter::sceneSettings();
        scene != nullptr && scene->overrideCameraPerspective) {
        perspective = scene->cameraPerspective;
        turning = scene->movingTurning;
        return true;
    }
    if (const auto& settings = KickStarter::settingsManager()) {
        perspective = settings->cameraPerspective;
        turning = settings->movingTurning;
        return true;
    }
    return false;
}

CameraPerspective SceneSettings::GetCameraPerspective() {
    CameraPerspective perspective = CameraPerspective::ThreeD;
    MovingTurning turning = MovingTurning::WorldSpace;
    return Perspective(perspective, turning) ? perspective : CameraPerspective::ThreeD;
}

bool SceneSettings::IsOstra2D() {
    CameraPerspective perspective = CameraPerspective::ThreeD;
    // The starting values are never taken as an answer, because a false result from Perspective
    // ends the test.
    MovingTurning turning = MovingTurning::WorldSpace;
    return Perspective(perspective, turning) && perspective == CameraPerspective::TwoD &&
           turning == MovingTurning::Ostra2D;
}

bool SceneSettings::IsTopDown() {
    CameraPerspective perspective = CameraPerspective::ThreeD;
    MovingTurning turning = MovingTurning::WorldSpace;
    return Perspective(perspective, turning) && perspective == CameraPerspective::TwoD &&
           turning == MovingTurning::TopDown;
}

// Overlaps with IsOstra2D: TwoD with Ostra2D turning makes both true, TwoD with ScreenSpace makes
// just this one true, and TwoD with TopDown makes neither true.
bool SceneSettings::ActInScreenSpace() {
    CameraPerspective perspective = CameraPerspective::ThreeD;
    MovingTurning turning = MovingTurning::WorldSpace;
    return Perspective(perspective, turning) && perspective == CameraPerspective::TwoD &&
           (turning == MovingTurning::ScreenSpace || turning == MovingTurning::Ostra2D);
}

} // namespace Kel
