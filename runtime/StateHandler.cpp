/*
 * Runs the framework's frame and works out which state the game is in. Objects are registered in
 * typed lists, and Update, LateUpdate, FixedUpdate and OnGUI walk them in a fixed order, leaving
 * out systems whose switch is off. All four wait for CanRun, so a KickStarter must be registered
 * first. The state is derived on demand by gameState; LateUpdate compares it with the last one
 * seen and raises the change event, while OnEnterGameState freezes or releases time. Initialise
 * prepares the persistent systems, and SaveMainData and LoadMainData carry the switches through
 * saves.
 */
#include "runtime/StateHandler.h"

#include "actionlists/ActionListManager.h"
#include "actionlists/Kel_Trigger.h"
#include "cameras/BackgroundCamera.h"
#include "cameras/BackgroundImage.h"
#include "cameras/DragBase.h"
#include "cameras/LimitVisibility.h"
#include "cameras/MainCamera.h"
#include "cameras/Parallax2D.h"
#include "cameras/_Camera.h"
#include "characters/Char.h"
#include "characters/FollowSortingMap.h"
#include "characters/NavMeshBase.h"
#include "characters/Player.h"
#include "characters/PlayerMovement.h"
#include "characters/PlayerQTE.h"
#include "characters/SortingMap.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/RuntimeDocuments.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/RuntimeObjectives.h"
#include "gamedata/RuntimeVariables.h"
#include "interaction/ArrowPrompt.h"
#include "interaction/CursorManager.h"
#include "interaction/DetectHotspots.h"
#include "interaction/Highlight.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/PlayerMenus.h"
#include "persistence/LevelStorage.h"
#include "persistence/MainData.h"
#include "persistence/Options.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StatusBox.h"
#include "speech/Dialog.h"
#include "speech/RuntimeLanguages.h"
#include "speech/Sound.h"
#include "speech/Soundtrack.h"

namespace Kel {

StateHandler::StateHandler() = default;
StateHandler::~StateHandler() = default;

void StateHandler::OnEnable() {
    // The lambdas capture this, so they are added with this as owner and OnDisable removes them by
    // that owner. A handler left behind could be called on a destroyed object.
    EventManager::OnInitialiseScene.Add([this] { OnInitialiseScene(); }, this);
    EventManager::OnAddSubScene.Add([this](SubScene*) { OnAddSubScene(); }, this);
    EventManager::OnEnterGameState.Add([this](GameState state) { OnEnterGameState(state); }, this);
}

void StateHandler::OnDisable() {
    EventManager::OnInitialiseScene.RemoveOwner(this);
    EventManager::OnAddSubScene.RemoveOwner(this);
    EventManager::OnEnterGameState.RemoveOwner(this);
}

void StateHandler::OnApplicationFocus(bool hasFocus) {
    applicationIsInFocus = hasFocus;
}
void StateHandler::OnApplicationPause(bool paused) {
    applicationIsPaused = paused;
}

// Game state

GameState StateHandler::gameState() const {
    // The first match wins, so the order of the checks is the priority. With both a scripted pause
    // and a scripted cutscene set the result is Paused; a conversation held while an action list
    // blocks gameplay is a Cutscene, not DialogOptions. An absent manager contributes nothing.
    if (inScriptedPause) return GameState::Paused;
    ActionListManager* lists = KickStarter::actionListManager();
    // An open pause menu normally means Paused, but IsGameplayBlockedAndUnfrozen turns that into
    // Cutscene. Either way it returns here, so the scripted cutscene flag below is not looked at
    // while such a menu is on.
    if (PlayerMenus* menus = KickStarter::playerMenus(); menus != nullptr && menus->ArePauseMenusOn(nullptr))
        return lists != nullptr && lists->IsGameplayBlockedAndUnfrozen() ? GameState::Cutscene
                                                                         : GameState::Paused;
    if (inScriptedCutscene) return GameState::Cutscene;
    if (MainCamera* camera = KickStarter::mainCamera(); camera != nullptr && camera->IsShowingForcedOverlay())
        return GameState::Cutscene;
    if (PlayerInteraction* interaction = KickStarter::playerInteraction();
        interaction != nullptr && interaction->inPreInteractionCutscene)
        return GameState::Cutscene;
    if (lists != nullptr && lists->IsGameplayBlocked(nullptr, false)) return GameState::Cutscene;
    if (PlayerInput* input = KickStarter::playerInput(); input != nullptr && input->IsInConversation(true))
        return GameState::DialogOptions;
    return GameState::Normal;
}

bool StateHandler::IsInGameplay() const {
    // While the framework is disabled, this, IsInCutscene and IsPaused all answer false, though
    // gameState still reports a state. A false from one of them therefore does not prove that
    // another is true.
    if (isKelDisabled) return false;
    switch (gameState()) {
    case GameState::Normal:
        return true;
    case GameState::DialogOptions: {
        const auto& settings = KickStarter::settingsManager();
        return settings && settings->allowGameplayDuringConversations;
    }
    default:
        return false;
    }
}

bool StateHandler::IsInCutscene() const {
    return !isKelDisabled && gameState() == GameState::Cutscene;
}

bool StateHandler::IsPaused() const {
    return !isKelDisabled && gameState() == GameState::Paused;
}

void StateHandler::SetInteractionSystem(bool state) {
    interactionIsOff = !state;
    if (!state) {
        // UpdateInteraction is skipped while the system is off, so the selected hotspot is dropped
        // now instead of staying selected.
        if (PlayerInteraction* interaction = KickStarter::playerInteraction())
            interaction->DeselectHotspot(true);
    }
}

void StateHandler::SetDraggableSystem(bool state) {
    draggablesIsOff = !state;
    if (!state) {
        if (PlayerInput* input = KickStarter::playerInput()) input->LetGo();
    }
}

// Registration

void StateHandler::Register(ArrowPrompt* x) {
    arrowPrompts.Add(x);
}
void StateHandler::Unregister(ArrowPrompt* x) {
    arrowPrompts.Remove(x);
}
void StateHandler::Register(DragBase* x) {
    dragBases.Add(x);
}
void StateHandler::Unregister(DragBase* x) {
    dragBases.Remove(x);
}
void StateHandler::Register(Parallax2D* x) {
    parallax2Ds.Add(x);
}
void StateHandler::Unregister(Parallax2D* x) {
    parallax2Ds.Remove(x);
}

void StateHandler::Register(Hotspot* x) {
    // A hotspot that Add does not accept raises no event and is not counted. Unregister leaves
    // hotspotsAdded alone: swapping one hotspot for another keeps the list length but moves the
    // count, say from 12 to 13, and that is how Update learns that a newcomer still needs its
    // proximity step.
    if (!hotspots.Add(x)) return;
    ++hotspotsAdded;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnRegisterHotspot(x, true);
}

void StateHandler::Unregister(Hotspot* x) {
    if (!hotspots.Remove(x)) return;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnRegisterHotspot(x, false);
}

void StateHandler::Register(Highlight* x) {
    highlights.Add(x);
}
void StateHandler::Unregister(Highlight* x) {
    highlights.Remove(x);
}
void StateHandler::Register(Kel_Trigger* x) {
    triggers.Add(x);
}
void StateHandler::Unregister(Kel_Trigger* x) {
    triggers.Remove(x);
}
void StateHandler::Register(_Camera* x) {
    cameras.Add(x);
}
void StateHandler::Unregister(_Camera* x) {
    cameras.Remove(x);
}
void StateHandler::Register(Sound* x) {
    sounds.Add(x);
}
void StateHandler::Unregister(Sound* x) {
    sounds.Remove(x);
}
void StateHandler::Register(LimitVisibility* x) {
    limitVisibilitys.Add(x);
}
void StateHandler::Unregister(LimitVisibility* x) {
    limitVisibilitys.Remove(x);
}
void StateHandler::Register(Char* x) {
    characters.Add(x);
}
void StateHandler::Unregister(Char* x) {
    characters.Remove(x);
}

void StateHandler::Register(FollowSortingMap* x) {
    // Add's result is not used here, so the null test has to come before the call on x.
    if (x == nullptr) return;
    followSortingMaps.Add(x);
    x->UpdateSortingMap();
}

void StateHandler::Unregister(FollowSortingMap* x) {
    followSortingMaps.Remove(x);
}

void StateHandler::Register(NavMeshBase* x) {
    // Collisions are set up at once for a mesh that was really added. OnAddSubScene repeats this
    // for the whole list, because another scene can bring colliders that were not there before.
    if (navMeshBases.Add(x)) x->IgnoreNavMeshCollisions(nullptr);
}

void StateHandler::Unregister(NavMeshBase* x) {
    navMeshBases.Remove(x);
}
void StateHandler::Register(SortingMap* x) {
    sortingMaps.Add(x);
}
void StateHandler::Unregister(SortingMap* x) {
    sortingMaps.Remove(x);
}

void StateHandler::Register(BackgroundCamera* x) {
    if (backgroundCameras.Add(x)) x->UpdateRect();
}

void StateHandler::Unregister(BackgroundCamera* x) {
    backgroundCameras.Remove(x);
}
void StateHandler::Register(BackgroundImage* x) {
    backgroundImages.Add(x);
}
void StateHandler::Unregister(BackgroundImage* x) {
    backgroundImages.Remove(x);
}
void StateHandler::Register(Container* x) {
    containers.Add(x);
}
void StateHandler::Unregister(Container* x) {
    containers.Remove(x);
}
void StateHandler::Register(ConstantID* x) {
    constantIDManager.Register(x);
}
void StateHandler::Unregister(ConstantID* x) {
    constantIDManager.Unregister(x);
}

void StateHandler::Register(KickStarter* x) {
    activeKickStarter = x;
}

void StateHandler::Unregister(KickStarter* x) {
    // Only the active KickStarter may clear the slot. If a new scene registers its own before the
    // old one is disabled, the old one's late call finds a different KickStarter and leaves it
    // active; clearing without the test would stop the frame methods through CanRun.
    if (x != nullptr && activeKickStarter.Get() == x) activeKickStarter = nullptr;
}

// The list getters return a vector by value, so a caller can loop over the result while objects
// register or unregister; such later changes do not show in it.
std::vector<Char*> StateHandler::Characters() const {
    return characters.Live();
}
std::vector<Sound*> StateHandler::Sounds() const {
    return sounds.Live();
}
std::vector<Hotspot*> StateHandler::Hotspots() const {
    return hotspots.Live();
}
std::vector<FollowSortingMap*> StateHandler::FollowSortingMaps() const {
    return followSortingMaps.Live();
}
std::vector<SortingMap*> StateHandler::SortingMaps() const {
    return sortingMaps.Live();
}
std::vector<BackgroundCamera*> StateHandler::BackgroundCameras() const {
    return backgroundCameras.Live();
}
std::vector<BackgroundImage*> StateHandler::BackgroundImages() const {
    return backgroundImages.Live();
}
std::vector<Container*> StateHandler::Containers() const {
    return containers.Live();
}
std::vector<_Camera*> StateHandler::Cameras() const {
    return cameras.Live();
}
std::vector<ConstantID*> StateHandler::ConstantIDs() const {
    return constantIDManager.ConstantIDs();
}
KickStarter* StateHandler::ActiveKickStarter() const {
    return activeKickStarter.Get();
}

// The frame

bool StateHandler::CanRun() const {
    // The KickStarter slot is filled by Register and emptied when that same one unregisters, so
    // with none active the frame methods return without doing any work.
    return !isKelDisabled && activeKickStarter;
}

void StateHandler::Update() {
    if (!CanRun()) return;
    const auto settings = KickStarter::settingsManager();
    SceneChanger* changer = KickStarter::sceneChanger();
    PlayerMenus* menus = KickStarter::playerMenus();
    if ((settings && settings->IsInLoadingScene()) || (changer != nullptr && changer->isLoading)) {
        if (!menuIsOff && menus != nullptr) menus->UpdateLoadingMenus();
        return;
    }

    // This value serves the input block only. Later steps ask IsInGameplay again, because input,
    // dialog or menus may have changed the state within the frame.
    const GameState state = gameState();
    PlayerInput* input = KickStarter::playerInput();
    PlayerInteraction* interaction = KickStarter::playerInteraction();

    if (!inputIsOff && input != nullptr) {
        if (state == GameState::DialogOptions) input->DetectConversationInputs();
        input->UpdateInput();
        input->UpdateDirectInput(IsInGameplay());
        if (state != GameState::Paused) {
            if (PlayerQTE* qte = KickStarter::playerQTE()) qte->UpdateQTE();
        }
    }

    if (Dialog* dialog = KickStarter::dialog()) dialog->_Update();
    if (interaction != nullptr) interaction->UpdateInteractionLabel();

    if (!cursorIsOff) {
        if (PlayerCursor* cursor = KickStarter::playerCursor()) cursor->UpdateCursor();
        const bool unhandledCheck =
            settings && settings->interactionMethod == Kel_InteractionMethod::ChooseInteractionThenHotspot &&
            settings->hideUnhandledHotspots;
        const Player* player = KickStarter::player();
        const bool distantLayerUpdate = settings &&
                                        settings->hotspotDetection == HotspotDetection::PlayerVicinity &&
                                        settings->placeDistantHotspotsOnSeparateLayer && player != nullptr;
        // The detector stays null unless vicinity detection, the separate layer setting and a
        // player are all present, and a null detector switches the whole proximity step off.
        DetectHotspots* detector = distantLayerUpdate ? player->hotspotDetector.Get() : nullptr;
        const bool iconUpdate = settings && settings->hotspotIconDisplay != HotspotIconDisplay::Never;
        const Hotspot::ProximityLayers layers =
            detector != nullptr ? Hotspot::GetProximityLayers() : Hotspot::ProximityLayers{};
        const bool proximityAlone = detector != nullptr && !unhandledCheck && !iconUpdate;
        // The key holds what the proximity step depends on: the detector and its held list, the
        // two layers, the layer generation and the number of hotspots added. It is filled only
        // when proximity is the sole reason to walk; with icons or the unhandled check on, the
        // walk happens anyway and the key stays empty.
        const std::optional<ProximitySeen> seen =
            proximityAlone
                ? std::optional(ProximitySeen{detector->GetInstanceID(), detector->HeldGeneration(),
                                              layers.hotspot, layers.distant,
                                              Ostra::SceneObject::layerGeneration(), hotspotsAdded})
                : std::nullopt;
        // Alone, the proximity step has work only once a hotspot came, a layer moved or the
        // detector's list changed since it last walked.
        const bool proximityUpdate = detector != nullptr && (!proximityAlone || seen != settledProximity);
        // Scenes hold thousands of hotspots: they are walked only when there is work for them.
        if (unhandledCheck || iconUpdate || proximityUpdate)
            hotspots.ForEach([&](Hotspot& hotspot) {
                // A hotspot that fails the unhandled check gets neither its icon nor its proximity
                // updated in this frame.
                if (unhandledCheck && !hotspot.UpdateUnhandledVisibility()) return;
                if (iconUpdate) {
                    hotspot.UpdateIcon();
                    // World space icons are drawn from here, screen space ones from OnGUI.
                    if (settings->hotspotDrawing == ScreenWorld::WorldSpace) hotspot.DrawHotspotIcon(true);
                }
                if (proximityUpdate) hotspot.UpdateProximity(detector, layers);
            });
        // An empty key stored after a frame with icons or the unhandled check forces a walk the
        // first time proximity runs alone again, since a filled key does not equal an empty one.
        // When filled, its generation is read afresh: if the walk's moves take it from 5 to 8,
        // then 8 is kept, as 5 would cause a needless walk next frame.
        settledProximity = seen;
        // The walk's own moves leave every hotspot settled.
        if (settledProximity) settledProximity->layerGeneration = Ostra::SceneObject::layerGeneration();
    }

    if (!menuIsOff && menus != nullptr) {
        // On a touch screen the menus get an extra update while the pointer is in use, ahead of
        // UpdateInteraction, so they can react to the touch before hotspots do. The regular menu
        // update still follows further down.
        menus->CheckForInput();
        if (settings && settings->inputMethod == InputMethod::TouchScreen && input != nullptr &&
            input->GetMouseState(true) != MouseState::Normal)
            menus->UpdateAllMenus();
    }

    if (!interactionIsOff) {
        if (interaction != nullptr) interaction->UpdateInteraction();
        highlights.ForEach([](Highlight& highlight) { highlight._Update(); });
        if (settings && settings->hotspotDetection == HotspotDetection::MouseOver &&
            settings->scaleHighlightWithMouseProximity) {
            const bool inGameplay = IsInGameplay();
            hotspots.ForEach([inGameplay](Hotspot& hotspot) { hotspot.SetProximity(inGameplay); });
        }
    }

    // Triggers follow positions while switched off too, so an entry then is not seen as fresh later.
    triggers.ForEach([](Kel_Trigger& trigger) { trigger._Update(); });

    if (!menuIsOff && menus != nullptr) menus->UpdateAllMenus();

    dragBases.ForEach([](DragBase& dragBase) { dragBase.UpdateMovement(); });

    // Movement comes before the character updates below, so what it sets is in place for their
    // _Update in the same frame.
    if (!movementIsOff && IsInGameplay() && settings && settings->movementMethod != MovementMethod::None) {
        if (PlayerMovement* movement = KickStarter::playerMovement()) movement->UpdatePlayerMovement();
    }

    if (!interactionIsOff && interaction != nullptr) interaction->UpdateInventory();

    limitVisibilitys.ForEach([](LimitVisibility& limit) { limit._Update(); });
    sounds.ForEach([](Sound& sound) { sound._Update(); });

    characters.ForEach([this](Char& character) {
        // The playerIsOff switch leaves out player characters only; others go on updating.
        // LateUpdate and FixedUpdate apply the same test.
        if (playerIsOff && character.IsPlayer()) return;
        character._Update();
    });

    // Cameras come after the characters, so one that follows a character can work from its
    // position in this frame.
    if (!cameraIsOff) cameras.ForEach([](_Camera& camera) { camera._Update(); });
}

void StateHandler::LateUpdate() {
    if (!CanRun()) return;
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->IsInLoadingScene()) return;

    characters.ForEach([this](Char& character) {
        if (playerIsOff && character.IsPlayer()) return;
        character._LateUpdate();
    });
    if (!cameraIsOff) {
        // The main camera is updated before the parallax offsets, which can then use where it
        // stands in this frame.
        if (MainCamera* camera = KickStarter::mainCamera()) camera->_LateUpdate();
    }
    parallax2Ds.ForEach([](Parallax2D& parallax) { parallax.UpdateOffset(); });
    SortingMap::UpdateSimilarFollowers(sortingMaps.Live(), followSortingMaps.Live());
    if (Dialog* dialog = KickStarter::dialog()) dialog->_LateUpdate();

    const GameState state = gameState();
    // At most one change is raised per LateUpdate: Normal last time and Paused now gives one call
    // with that pair. A state entered and left between two LateUpdates goes unreported. The stored
    // state moves on even without an EventManager, so an old change is not announced later.
    if (state != previousUpdateState) {
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnChangeGameState(previousUpdateState, state);
        previousUpdateState = state;
    }
}

void StateHandler::FixedUpdate() {
    if (!CanRun()) return;
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->IsInLoadingScene()) return;

    characters.ForEach([this](Char& character) {
        if (playerIsOff && character.IsPlayer()) return;
        character._FixedUpdate();
    });
    dragBases.ForEach([](DragBase& dragBase) { dragBase._FixedUpdate(); });
    if (PlayerInput* input = KickStarter::playerInput()) input->_FixedUpdate();
}

void StateHandler::OnGUI() {
    if (!CanRun()) return;
    const auto settings = KickStarter::settingsManager();
    SceneChanger* changer = KickStarter::sceneChanger();
    PlayerMenus* menus = KickStarter::playerMenus();
    MainCamera* camera = KickStarter::mainCamera();
    const bool inLoadingScene = settings && settings->IsInLoadingScene();

    if (inLoadingScene || (changer != nullptr && changer->isLoading)) {
        // A load in an ordinary scene draws the fade and the normal menus; the loading scene draws
        // the loading menus and no fade. Borders and the debug window belong to both cases.
        if (!cameraIsOff && camera != nullptr && !inLoadingScene) camera->DrawCameraFade();
        if (!menuIsOff && menus != nullptr) {
            if (inLoadingScene)
                menus->DrawLoadingMenus();
            else
                menus->DrawMenus();
        }
        if (!cameraIsOff && camera != nullptr) camera->DrawBorders();
        StatusBox::DrawDebugWindow();
        return;
    }

    if (!cursorIsOff) {
        SaveSystem* saves = KickStarter::saveSystem();
        // Hotspot and grab icons are held back while a save screenshot is taken, so that they do
        // not end up in it.
        if (saves == nullptr || !saves->isTakingSaveScreenshot) {
            if (settings && settings->hotspotIconDisplay != HotspotIconDisplay::Never &&
                settings->hotspotDrawing == ScreenWorld::ScreenSpace)
                hotspots.ForEach([](Hotspot& hotspot) { hotspot.DrawHotspotIcon(false); });
            if (IsInGameplay()) dragBases.ForEach([](DragBase& dragBase) { dragBase.DrawGrabIcon(); });
        }
    }

    if (!inputIsOff) {
        if (PlayerInput* input = KickStarter::playerInput()) {
            if (gameState() == GameState::DialogOptions) input->DetectConversationNumerics();
            input->DrawDragLine();
        }
        arrowPrompts.ForEach([](ArrowPrompt& prompt) { prompt.DrawArrows(); });
    }

    if (!menuIsOff && menus != nullptr) menus->DrawMenus();

    if (!cursorIsOff) {
        const auto cursors = KickStarter::cursorManager();
        // PlayerCursor draws a software cursor. Otherwise, and also when there is no cursor
        // manager, only the count of a valid selected item is drawn.
        if (cursors && cursors->cursorRendering == CursorRendering::Software) {
            if (PlayerCursor* cursor = KickStarter::playerCursor()) cursor->DrawCursor();
        } else if (RuntimeInventory* inventory = KickStarter::runtimeInventory();
                   inventory != nullptr && InvInstance::IsValid(inventory->SelectedInstance())) {
            // The system cursor cannot show the count, so it is drawn beside it.
            inventory->DrawSelectedInventoryCount();
        }
    }

    if (!cameraIsOff && camera != nullptr) {
        camera->DrawCameraFade();
        camera->DrawBorders();
    }
    StatusBox::DrawDebugWindow();
}

// Entering a state

void StateHandler::OnEnterGameState(GameState state) {
    // Cancels a PauseAfterFirstFrame that is still waiting. Without this, a pause entered and left
    // within the first frame would be followed by the routine freezing time in a state that is no
    // longer Paused.
    StopAllRoutines();
    if (state == GameState::Paused) {
        if (Ostra::Time::time() > 0.0f) {
            Ostra::AudioListener::SetPause(true);
            Ostra::Time::SetTimeScale(0.0f);
        } else {
            StartRoutine(PauseAfterFirstFrame());
        }
        return;
    }
    // A running clock means there is no freeze to undo, so going from Normal to Cutscene keeps the
    // current scale. After a pause the scale is 0 and returns to the value held by PlayerInput,
    // for example 0.5 for slow motion, or to 1 without a PlayerInput.
    if (Ostra::Time::timeScale() > 0.0f) return;
    Ostra::AudioListener::SetPause(false);
    PlayerInput* input = KickStarter::playerInput();
    Ostra::Time::SetTimeScale(input != nullptr ? input->timeScale : 1.0f);
}

Ostra::Routine StateHandler::PauseAfterFirstFrame() {
    // In the very first frame no time has passed; pausing then would freeze start-up work.
    co_await Ostra::NextFrame{};
    Ostra::AudioListener::SetPause(true);
    Ostra::Time::SetTimeScale(0.0f);
}

void StateHandler::OnInitialiseScene() {
    // Takes over the present state so that the next LateUpdate does not announce it as new. It is
    // read before the flag below drops: if that flag alone made it Cutscene, the next LateUpdate
    // reports the move away from it.
    previousUpdateState = gameState();
    inScriptedCutscene = false;
}

void StateHandler::OnAddSubScene() {
    IgnoreNavMeshCollisions();
}

// Start-up

void StateHandler::Initialise(bool rebuildMenus) {
    // IDs already in the open scenes are registered before the systems below initialise, so a
    // lookup by ID during their set-up can find them.
    RegisterInitialConstantIDs();
    Ostra::Time::SetTimeScale(1.0f);
    if (sceneObject().transform().parent() == nullptr) Ostra::DontDestroyOnLoad(&sceneObject());

    if (SceneChanger* changer = KickStarter::sceneChanger()) changer->OnInitPersistentEngine();
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) inventory->OnInitPersistentEngine();
    if (SaveSystem* saves = KickStarter::saveSystem()) saves->SetInitialPlayerID();
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) languages->OnInitPersistentEngine();
    RuntimeVariables* variables = KickStarter::runtimeVariables();
    // Variables are prepared in two steps. The transfer comes before Options and LevelStorage
    // initialise and the variables' own initialisation comes after, so those two run with the
    // transferred variables in place.
    if (variables != nullptr) variables->TransferFromManager();
    if (Options* options = KickStarter::options()) options->OnInitPersistentEngine();
    if (LevelStorage* storage = KickStarter::levelStorage()) storage->OnInitPersistentEngine();
    if (variables != nullptr) variables->OnInitPersistentEngine();
    if (RuntimeDocuments* documents = KickStarter::runtimeDocuments()) documents->OnInitPersistentEngine();
    if (RuntimeObjectives* objectives = KickStarter::runtimeObjectives())
        objectives->OnInitPersistentEngine();
    PlayerMenus* menus = KickStarter::playerMenus();
    if (menus != nullptr) {
        if (rebuildMenus) menus->OnInitPersistentEngine();
        menus->RecalculateAll();
    }
}

void StateHandler::RegisterInitialConstantIDs() {
    for (ConstantID* id : Ostra::FindObjectsOfType<ConstantID>())
        constantIDManager.Register(id);
}

bool StateHandler::PlayGlobalOnStart() {
    // The flag is set before any other work, so a nested or later call returns false without
    // showing the start menus or running the list again.
    if (runAtLeastOnce) return false;
    runAtLeastOnce = true;

    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->ShowEnabledOnStartMenus();
    const auto settings = KickStarter::settingsManager();
    if (settings) {
        ActiveInput::Upgrade();
        for (ActiveInput& activeInput : settings->activeInputs)
            activeInput.SetDefaultState();
    }
    // This is asked after the start menus are shown: if one of them pauses the game, the audio is
    // not released.
    if (gameState() != GameState::Paused) Ostra::AudioListener::SetPause(false);
    // True means that a list was started, so a first call without settings or without a list also
    // returns false.
    if (!settings || !settings->actionListOnStart) return false;
    KelGame::RunActionListAsset(settings->actionListOnStart.get(), -1, 0);
    return true;
}

void StateHandler::IgnoreNavMeshCollisions() {
    // No list means every collider of the open scenes.
    navMeshBases.ForEach([](NavMeshBase& mesh) { mesh.IgnoreNavMeshCollisions(nullptr); });
}

void StateHandler::UpdateAllMaxVolumes() {
    sounds.ForEach([](Sound& sound) { sound.SetMaxVolume(); });
}

MainData& StateHandler::SaveMainData(MainData& mainData) {
    mainData.cursorIsOff = cursorIsOff;
    mainData.inputIsOff = inputIsOff;
    mainData.interactionIsOff = interactionIsOff;
    mainData.menuIsOff = menuIsOff;
    mainData.movementIsOff = movementIsOff;
    mainData.cameraIsOff = cameraIsOff;
    mainData.triggerIsOff = triggerIsOff;
    mainData.playerIsOff = playerIsOff;
    // Saving uses a player that exists and does not create one.
    if (Music* player = music.Get()) player->SaveMainData(mainData);
    if (Ambience* player = ambience.Get()) player->SaveMainData(mainData);
    if (RuntimeObjectives* objectives = KickStarter::runtimeObjectives())
        objectives->SaveGlobalObjectives(mainData);
    return mainData;
}

void StateHandler::LoadMainData(const MainData& mainData) {
    cursorIsOff = mainData.cursorIsOff;
    inputIsOff = mainData.inputIsOff;
    interactionIsOff = mainData.interactionIsOff;
    menuIsOff = mainData.menuIsOff;
    movementIsOff = mainData.movementIsOff;
    cameraIsOff = mainData.cameraIsOff;
    triggerIsOff = mainData.triggerIsOff;
    playerIsOff = mainData.playerIsOff;
    // Loading goes through the getters, which create a missing player, so saved soundtrack data
    // has a player to go to.
    GetMusicEngine()->LoadMainData(mainData);
    GetAmbienceEngine()->LoadMainData(mainData);
    if (RuntimeObjectives* objectives = KickStarter::runtimeObjectives())
        objectives->AssignGlobalObjectives(mainData);
}

namespace {

// A soundtrack player on its own object, with the audio source it plays through.
template <class T> T* MakeSoundtrackObject(const std::string& name) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    // The audio source goes on first, so it is already on the object when the player component is
    // added.
    object->AddComponent<Ostra::AudioSource>();
    return object->AddComponent<T>();
}

} // namespace

Music* StateHandler::GetMusicEngine() {
    // Made on first use, and made again if the handle has become empty. Callers that need a player
    // should come through here, as music can be empty until then; GetAmbienceEngine works the same
    // way.
    if (!music) music = MakeSoundtrackObject<Music>("_Music");
    return music.Get();
}

Ambience* StateHandler::GetAmbienceEngine() {
    if (!ambience) ambience = MakeSoundtrackObject<Ambience>("_Ambience");
    return ambience.Get();
}

} // namespace Kel
