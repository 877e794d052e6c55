/*
 * Finds and remembers the objects the game asks for: manager assets, components of the persistent
 * and scene engines, the player and the main camera. Accessors fill one shared Registry on first
 * use and read it afterwards, so a new engine, camera or player has to be announced through the
 * setters here. Initialise starts a scene: it clears cached references, registers its own object
 * as the scene engine, finds or builds the persistent engine, prepares the player and then
 * initialises camera, input, local variables and scene settings. The restart calls clear the
 * running game before changing scene.
 */
#include "core/KickStarter.h"

#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/ActionsManager.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "characters/NavigationManager.h"
#include "characters/Player.h"
#include "characters/PlayerMovement.h"
#include "characters/PlayerQTE.h"
#include "characters/PlayerTemplate.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/References.h"
#include "core/Resource.h"
#include "core/SceneManager.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/RuntimeDocuments.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/RuntimeObjectives.h"
#include "gamedata/RuntimeVariables.h"
#include "gamedata/VariablesManager.h"
#include "interaction/CursorManager.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/MenuManager.h"
#include "menus/MenuPreview.h"
#include "menus/MenuSystem.h"
#include "menus/PlayerMenus.h"
#include "persistence/LevelStorage.h"
#include "persistence/Options.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Nrbf.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/MultiSceneChecker.h"
#include "runtime/StateHandler.h"
#include "speech/Dialog.h"
#include "speech/RuntimeLanguages.h"
#include "speech/Soundtrack.h"
#include "speech/SpeechManager.h"

#include <cstdint>
#include <cstdlib>

namespace Kel {

namespace {

// An empty field means "not looked up yet", which is what the accessors test before they search.
// Managers are held by shared_ptr and so kept alive by the registry.
struct Registry {
    Ostra::Ref<Player> player;
    Ostra::Ref<MainCamera> mainCamera;
    // A search found no main camera and none has been made or woken since.
    bool noMainCamera = false;
    Ostra::Ref<Ostra::Camera> cameraMain;
    Ostra::Ref<Ostra::Transform> cameraMainTransform;
    Ostra::Ref<Ostra::SceneObject> persistentEngine;
    Ostra::Ref<Ostra::SceneObject> gameEngine;
    // A search found no scene settings and none has been made or enabled since.
    bool noGameEngine = false;

// KEL_MANAGER_LIST drives the fields, the clearing, the accessors with their setters and
// NewReferences, so a manager added to the list gets them all. References needs a field of the
// same name.
#define KEL_MANAGER_FIELD(Type, field) std::shared_ptr<Type> field;
    KEL_MANAGER_LIST(KEL_MANAGER_FIELD)
#undef KEL_MANAGER_FIELD

    Ostra::Ref<Options> options;
    Ostra::Ref<RuntimeInventory> runtimeInventory;
    Ostra::Ref<RuntimeVariables> runtimeVariables;
    Ostra::Ref<PlayerMenus> playerMenus;
    Ostra::Ref<StateHandler> stateHandler;
    Ostra::Ref<SceneChanger> sceneChanger;
    Ostra::Ref<SaveSystem> saveSystem;
    Ostra::Ref<LevelStorage> levelStorage;
    Ostra::Ref<RuntimeLanguages> runtimeLanguages;
    Ostra::Ref<RuntimeDocuments> runtimeDocuments;
    Ostra::Ref<RuntimeObjectives> runtimeObjectives;
    Ostra::Ref<ActionListAssetManager> actionListAssetManager;

    Ostra::Ref<MenuSystem> menuSystem;
    Ostra::Ref<Dialog> dialog;
    Ostra::Ref<PlayerInput> playerInput;
    Ostra::Ref<PlayerInteraction> playerInteraction;
    Ostra::Ref<PlayerMovement> playerMovement;
    Ostra::Ref<PlayerCursor> playerCursor;
    Ostra::Ref<PlayerQTE> playerQTE;
    Ostra::Ref<SceneSettings> sceneSettings;
    Ostra::Ref<NavigationManager> navigationManager;
    Ostra::Ref<ActionListManager> actionListManager;
    Ostra::Ref<LocalVariables> localVariables;
    Ostra::Ref<MenuPreview> menuPreview;
    Ostra::Ref<EventManager> eventManager;
    Ostra::Ref<KickStarter> kickStarter;

    // Forgets the components of a scene engine that is being replaced. A new scene component needs
    // a line here, or its accessor keeps returning the old engine's. playerMenus is looked up on
    // the persistent engine but is dropped here too, and found again at the next call.
    void ClearSceneComponents() {
        menuSystem = nullptr;
        playerCursor = nullptr;
        playerInput = nullptr;
        playerInteraction = nullptr;
        playerMovement = nullptr;
        playerMenus = nullptr;
        playerQTE = nullptr;
        kickStarter = nullptr;
        sceneSettings = nullptr;
        dialog = nullptr;
        menuPreview = nullptr;
        navigationManager = nullptr;
        actionListManager = nullptr;
        localVariables = nullptr;
        eventManager = nullptr;
    }

    void ClearManagers() {
#define KEL_CLEAR_MANAGER(Type, field) field = nullptr;
        KEL_MANAGER_LIST(KEL_CLEAR_MANAGER)
#undef KEL_CLEAR_MANAGER
    }
};

// Constant-initialised, so that the accessors read it with no guard and no call: they run
// thousands of times a frame.
constinit Registry registry;

Registry& R() {
    return registry;
}

// Returns the cache slot itself, so the result changes when the manager is set or cleared; callers
// that need it to last copy the pointer, as the methods below do with auto. A manager missing from
// the references is not remembered as missing but asked for again at each call.
template <class T>
const std::shared_ptr<T>& Manager(std::shared_ptr<T>& cache, std::shared_ptr<T> References::*field) {
    if (!cache) {
        if (const auto references = Resource::References()) {
            if ((*references).*field) cache = (*references).*field;
        }
    }
    return cache;
}

// Never builds or searches for the engine: before SetPersistentEngine has run, the result is null
// unless the component was cached by AddCached.
template <class T> T* PersistentComponent(Ostra::Ref<T>& cache) {
    if (!cache) {
        if (Ostra::SceneObject* engine = R().persistentEngine.Get()) cache = engine->GetComponent<T>();
    }
    return cache.Get();
}

// With no engine known, SetGameEngine(nullptr) searches the scene for one; its noGameEngine flag
// keeps that search from running again on each call while there is none.
template <class T> T* SceneComponent(Ostra::Ref<T>& cache) {
    if (!cache) {
        KickStarter::SetGameEngine(nullptr);
        if (Ostra::SceneObject* engine = R().gameEngine.Get()) cache = engine->GetComponent<T>();
    }
    return cache.Get();
}

// Caching at once lets the accessors find the component while the engine under construction is not
// yet in the registry.
template <class T> T* AddCached(Ostra::SceneObject& object, Ostra::Ref<T>& cache) {
    T* component = object.AddComponent<T>();
    cache = component;
    return component;
}

} // namespace

KEL_REGISTER_RESET(&KickStarter::ResetStatics)

void KickStarter::ResetStatics() {
    // A fresh Registry empties each cache and both "not found" flags, including fields added
    // later.
    R() = Registry{};
}

void KickStarter::Awake() {
    if (GetComponent<MultiSceneChecker>() == nullptr)
        KelDebug::LogError(
            "A 'MultiSceneChecker' component must be attached to the GameEngine template - please "
            "re-import Kel.",
            &sceneObject());
}

// Manager assets

#define KEL_MANAGER_ACCESSORS(Type, field)                                                                   \
    const std::shared_ptr<Type>& KickStarter::field() {                                                      \
        return Manager(R().field, &References::field);                                                       \
    }                                                                                                        \
    void KickStarter::Set##Type(std::shared_ptr<Type> value) {                                               \
        R().field = std::move(value);                                                                        \
    }
// Each entry gets a getter and a setter. Setting null does not switch a manager off: it empties
// the cache, and the next getter call takes the one from the references.
KEL_MANAGER_LIST(KEL_MANAGER_ACCESSORS)

std::shared_ptr<References> KickStarter::NewReferences() {
    // Builds a separate set with every manager in the list default-made; the registry is not
    // touched.
    auto references = std::make_shared<References>();
#define KEL_MAKE_MANAGER(Type, field) references->field = std::make_shared<Type>();
    KEL_MANAGER_LIST(KEL_MAKE_MANAGER)
#undef KEL_MAKE_MANAGER
    return references;
}
#undef KEL_MANAGER_ACCESSORS

// Persistent components

Options* KickStarter::options() {
    return PersistentComponent(R().options);
}
RuntimeInventory* KickStarter::runtimeInventory() {
    return PersistentComponent(R().runtimeInventory);
}
RuntimeVariables* KickStarter::runtimeVariables() {
    return PersistentComponent(R().runtimeVariables);
}
PlayerMenus* KickStarter::playerMenus() {
    return PersistentComponent(R().playerMenus);
}
StateHandler* KickStarter::stateHandler() {
    return PersistentComponent(R().stateHandler);
}
SceneChanger* KickStarter::sceneChanger() {
    return PersistentComponent(R().sceneChanger);
}
SaveSystem* KickStarter::saveSystem() {
    return PersistentComponent(R().saveSystem);
}
LevelStorage* KickStarter::levelStorage() {
    return PersistentComponent(R().levelStorage);
}
RuntimeLanguages* KickStarter::runtimeLanguages() {
    return PersistentComponent(R().runtimeLanguages);
}
RuntimeDocuments* KickStarter::runtimeDocuments() {
    return PersistentComponent(R().runtimeDocuments);
}
RuntimeObjectives* KickStarter::runtimeObjectives() {
    return PersistentComponent(R().runtimeObjectives);
}
ActionListAssetManager* KickStarter::actionListAssetManager() {
    return PersistentComponent(R().actionListAssetManager);
}

// Scene components

MenuSystem* KickStarter::menuSystem() {
    return SceneComponent(R().menuSystem);
}
Dialog* KickStarter::dialog() {
    return SceneComponent(R().dialog);
}
PlayerInput* KickStarter::playerInput() {
    return SceneComponent(R().playerInput);
}
PlayerInteraction* KickStarter::playerInteraction() {
    return SceneComponent(R().playerInteraction);
}
PlayerMovement* KickStarter::playerMovement() {
    return SceneComponent(R().playerMovement);
}
PlayerCursor* KickStarter::playerCursor() {
    return SceneComponent(R().playerCursor);
}
PlayerQTE* KickStarter::playerQTE() {
    return SceneComponent(R().playerQTE);
}
SceneSettings* KickStarter::sceneSettings() {
    return SceneComponent(R().sceneSettings);
}
NavigationManager* KickStarter::navigationManager() {
    return SceneComponent(R().navigationManager);
}
ActionListManager* KickStarter::actionListManager() {
    return SceneComponent(R().actionListManager);
}
LocalVariables* KickStarter::localVariables() {
    return SceneComponent(R().localVariables);
}
MenuPreview* KickStarter::menuPreview() {
    return SceneComponent(R().menuPreview);
}
EventManager* KickStarter::eventManager() {
    return SceneComponent(R().eventManager);
}
KickStarter* KickStarter::kickStarter() {
    return SceneComponent(R().kickStarter);
}

Music* KickStarter::music() {
    StateHandler* handler = stateHandler();
    return handler != nullptr ? handler->GetMusicEngine() : nullptr;
}

// Objects

Player* KickStarter::player() {
    // Never searches, unlike mainCamera(): it is null until SetPlayer has given a player.
    return R().player.Get();
}

MainCamera* KickStarter::mainCamera() {
    Registry& r = R();
    // Searches only when neither a camera nor its absence is on record, so a scene without a main
    // camera costs one search, not one a call.
    if (!r.mainCamera && !r.noMainCamera) {
        r.mainCamera = Ostra::FindObjectOfType<MainCamera>();
        r.noMainCamera = !r.mainCamera;
    }
    return r.mainCamera.Get();
}

void KickStarter::SetMainCamera(MainCamera* value) {
    if (value != nullptr) R().mainCamera = value;
}

void KickStarter::OnMainCameraAdded() {
    R().noMainCamera = false;
}

Ostra::Camera* KickStarter::CameraMain() {
    const auto settings = settingsManager();
    // Without the setting every call asks for the current main camera, and one given through
    // SetCameraMain is not used.
    if (!settings || !settings->cacheCameraMain) return Ostra::Camera::main();
    if (!R().cameraMain) {
        R().cameraMain = Ostra::Camera::main();
        R().cameraMainTransform = nullptr;
    }
    return R().cameraMain.Get();
}

void KickStarter::SetCameraMain(Ostra::Camera* value) {
    if (value == nullptr) return;
    R().cameraMain = value;
    R().cameraMainTransform = nullptr;
}

Ostra::Transform* KickStarter::CameraMainTransform() {
    if (!R().cameraMainTransform) {
        if (Ostra::Camera* camera = CameraMain()) R().cameraMainTransform = &camera->transform();
    }
    return R().cameraMainTransform.Get();
}

Ostra::SceneObject* KickStarter::persistentEngine() {
    return R().persistentEngine.Get();
}
Ostra::SceneObject* KickStarter::gameEngine() {
    return R().gameEngine.Get();
}

// The player's own items, documents and objectives replace the previous player's.
void KickStarter::SwapInPlayerData(const PlayerData& record) {
    // The three collections are emptied before anything of the new player is assigned, so the two
    // players' belongings cannot mix. Each of the three components may be missing on its own.
    RuntimeInventory* inventory = runtimeInventory();
    if (inventory != nullptr) {
        inventory->SetNull();
        inventory->RemoveRecipes();
    }
    RuntimeObjectives* objectives = runtimeObjectives();
    if (objectives != nullptr) objectives->ClearUniqueToPlayer();
    RuntimeDocuments* documents = runtimeDocuments();
    if (documents != nullptr) documents->ClearCollection();
    if (inventory != nullptr) inventory->AssignPlayerInventory(InvCollection::LoadData(record.inventoryData));
    if (documents != nullptr) documents->AssignPlayerDocuments(record);
    if (objectives != nullptr) objectives->AssignPlayerObjectives(record);
}

// Makes a player the current one. Its ID must be set beforehand, since the ID picks the saved
// record and is stored as the current player's.
void KickStarter::SetPlayer(Player* value) {
    Player* previous = R().player.Get();
    if (previous == value) return;

    // The previous player is no longer kept across scene loads.
    if (previous != nullptr && previous->transform().parent() == nullptr)
        Ostra::SceneManager::MoveObjectToScene(&previous->sceneObject(), SceneChanger::CurrentScene());

    // Set before anything else is told, so that code called below already gets the new player from
    // player().
    R().player = value;
    // Clearing the player ends here: the current ID in the saves stays and no event is sent.
    if (value == nullptr) return;

    const auto settings = settingsManager();
    if (value->IsLocalPlayer()) {
        for (Player* other : Ostra::FindObjectsOfType<Player>())
            if (other != value) other->RemoveFromScene();
        if (settings) {
            if (const auto defaultPlayer = settings->GetDefaultPlayer(false))
                KelDebug::Log("Local player " + value->name() + " found - this will override the default, " +
                                  defaultPlayer->name() + ", for the duration of scene " +
                                  value->sceneObject().scene().name(),
                              value);
        }
    } else {
        // Only with switching allowed is the saved record of the new player brought in. Items,
        // documents and objectives are left alone when the inventory is shared, but the camera is
        // loaded either way.
        if (settings && settings->playerSwitching == PlayerSwitching::Allow) {
            SaveSystem* saves = saveSystem();
            if (PlayerData* record = saves != nullptr ? saves->GetPlayerData(value->ID()) : nullptr) {
                if (!settings->shareInventory) SwapInPlayerData(*record);
                if (MainCamera* camera = mainCamera()) camera->LoadData(*record, false);
            }
        }
        // Only an object without a parent is kept across scene loads, the same test by which the
        // previous player is handed back to the scene above.
        if (value->transform().parent() == nullptr) Ostra::DontDestroyOnLoad(&value->sceneObject());
    }

    if (StateHandler* handler = stateHandler()) {
        handler->IgnoreNavMeshCollisions();
        handler->UpdateAllMaxVolumes();
        for (_Camera* camera : handler->Cameras())
            camera->ResetTarget();
    }
    // The ID is stored before the event goes out, so listeners that read it from the saves get the
    // new one.
    if (SaveSystem* saves = saveSystem()) saves->SetCurrentPlayerID(value->ID());
    if (EventManager* events = eventManager()) events->Call_OnSetPlayer(value);
}

// Operations

void KickStarter::SetGameEngine(Ostra::SceneObject* sceneObject) {
    Registry& r = R();
    // Works in two ways. An object becomes the scene engine and the components cached from the old
    // one are dropped; null only asks for a search, made when no engine is known and none has
    // failed since the flag was last cleared.
    if (sceneObject != nullptr) {
        r.gameEngine = sceneObject;
        r.noGameEngine = false;
        r.ClearSceneComponents();
        return;
    }
    if (!r.gameEngine && !r.noGameEngine) {
        if (SceneSettings* found = Ostra::FindObjectOfType<SceneSettings>())
            r.gameEngine = &found->sceneObject();
        r.noGameEngine = !r.gameEngine;
    }
}

void KickStarter::OnSceneSettingsAdded() {
    R().noGameEngine = false;
}

bool KickStarter::SetPersistentEngine() {
    Registry& r = R();
    // An engine kept from an earlier scene is recognised by its StateHandler and reused, so a
    // second one is not built.
    if (!r.persistentEngine) {
        if (StateHandler* existing = Ostra::FindObjectOfType<StateHandler>())
            r.persistentEngine = &existing->sceneObject();
    }
    if (r.persistentEngine) {
        if (StateHandler* handler = stateHandler()) handler->RegisterInitialConstantIDs();
        return true;
    }

    Ostra::SceneObject* engine = nullptr;
    const auto settings = settingsManager();
    // Before the persistent components first read preferences or saves.
    if (settings) {
        Ostra::Application::SetProductName(settings->productName);
        Ostra::BinaryFormatter::SetLibraryName(settings->saveAssemblyName);
        Ostra::BinaryFormatter::SetLibraryVersion(settings->saveAssemblyVersion);
        Ostra::Prefs::SetHeaderName(settings->preferencesHeaderName);
    }
    // The template is tried unless the settings turn it off. If it is turned off or cannot be
    // loaded, the engine is put together by hand below.
    if (!settings || settings->spawnPersistentEngineTemplate) {
        if (const auto persistentTemplate = Ostra::Resources::Load<Ostra::Template>("PersistentEngine")) {
            engine = persistentTemplate->Instantiate();
            if (engine != nullptr) engine->SetName("PersistentEngine");
        }
        if (engine == nullptr)
            KelDebug::LogWarning(
                "Could not locate Resources/PersistentEngine template - generating from scratch.");
    }
    if (engine == nullptr) {
        engine = Ostra::SceneObject::Create("PersistentEngine");
        // These match the accessors that use PersistentComponent; one left out would stay null for
        // as long as this engine is used.
        AddCached(*engine, r.options);
        AddCached(*engine, r.runtimeInventory);
        AddCached(*engine, r.runtimeVariables);
        AddCached(*engine, r.stateHandler);
        AddCached(*engine, r.sceneChanger);
        AddCached(*engine, r.saveSystem);
        AddCached(*engine, r.levelStorage);
        AddCached(*engine, r.playerMenus);
        AddCached(*engine, r.runtimeLanguages);
        AddCached(*engine, r.actionListAssetManager);
        AddCached(*engine, r.runtimeDocuments);
        AddCached(*engine, r.runtimeObjectives);
    }
    // Has to come before stateHandler(): an engine made from the template may have nothing cached
    // yet, so its handler can only be found through this field.
    r.persistentEngine = engine;
    if (StateHandler* handler = stateHandler()) handler->Initialise(true);
    return true;
}

void KickStarter::ClearVariables() {
    // Both "not found" flags fall with the references, so the new scene is searched afresh, and
    // the last line does so for the scene engine at once. Managers given through the setters are
    // dropped too.
    Registry& r = R();
    r.player = nullptr;
    r.mainCamera = nullptr;
    r.noMainCamera = false;
    r.persistentEngine = nullptr;
    r.gameEngine = nullptr;
    r.noGameEngine = false;
    r.ClearManagers();
    r.options = nullptr;
    r.runtimeInventory = nullptr;
    r.runtimeVariables = nullptr;
    r.playerMenus = nullptr;
    r.stateHandler = nullptr;
    r.sceneChanger = nullptr;
    r.saveSystem = nullptr;
    r.levelStorage = nullptr;
    r.runtimeLanguages = nullptr;
    r.actionListAssetManager = nullptr;
    r.ClearSceneComponents();
    SetGameEngine(nullptr);
}

void KickStarter::ClearManagerCache() {
    R().ClearManagers();
}

bool KickStarter::CheckRequiredManagerPackage(const std::shared_ptr<ManagerPackage>&) {
    return true;
}

int KickStarter::StableSceneNameHash(const std::string& sceneName) {
    // FNV-1a over the name's bytes, kept to 30 bits so that -2 minus it cannot overflow.
    std::uint32_t hash = 2166136261u;
    // The bytes are read as unsigned, since a signed char above 127 would be widened with its sign
    // and give another hash on other platforms. The largest result is 1073741823, so the lowest ID
    // made from it is -1073741825.
    for (const unsigned char c : sceneName) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash & 0x3FFFFFFFu);
}

// Local IDs start at -2 and go down: scene 0 gives -2 and scene 3 gives -5, which keeps them apart
// from the -1 of a placed player and the 0 of the default one. By name, the ID survives a
// reordering of the build list; by index, it changes with it.
int KickStarter::LocalPlayerID(int sceneBuildIndex, const std::string& sceneName) {
    const auto settings = settingsManager();
    if (settings && settings->referenceScenesInSave == ChooseSceneBy::Name)
        return -2 - StableSceneNameHash(sceneName);
    // A scene outside the build list has index -1; it must not give the placed-player ID -1.
    return -2 - (sceneBuildIndex < 0 ? 0 : sceneBuildIndex);
}

void KickStarter::PreparePlayer() {
    SaveSystem* saves = saveSystem();
    // Spawning comes before the search, so the players it adds to the scene can be in the list
    // below.
    if (saves != nullptr) saves->SpawnAllPlayers();

    const std::vector<Player*> players = Ostra::FindObjectsOfType<Player>();
    const auto settings = settingsManager();

    if (settings && settings->playerSwitching == PlayerSwitching::Allow) {
        for (Player* placed : players) {
            if (placed->ID() <= -1)
                KelDebug::LogWarning(
                    "Local Player " + placed->name() + " found in scene " +
                        placed->sceneObject().scene().name() +
                        ". This is not allowed when Player Switching is enabled - in this mode, "
                        "Players can only be spawned in.",
                    placed);
        }
        if (PlayerTemplate* entry =
                settings->GetPlayerTemplate(saves != nullptr ? saves->CurrentPlayerID() : 0))
            entry->SpawnInScene(true);
    } else {
        // A placed player with ID -1 beats one with ID 0 wherever they stand in the list, which is
        // why there are two loops. With scenes referenced by index, one in scene 3 gets the ID -5
        // before SetPlayer reads it.
        for (Player* placed : players) {
            if (placed->ID() != -1) continue;
            const Ostra::Scene scene = SceneChanger::CurrentScene();
            placed->SetID(LocalPlayerID(scene.buildIndex(), scene.name()));
            SetPlayer(placed);
            return;
        }
        for (Player* placed : players) {
            if (placed->ID() != 0) continue;
            SetPlayer(placed);
            return;
        }
        if (settings) {
            if (const auto defaultPlayer = settings->GetDefaultPlayer(true))
                SetPlayer(Player::SpawnFromTemplate(defaultPlayer, 0));
        }
    }

    Player* current = player();
    if (current == nullptr && settings && settings->movementMethod != MovementMethod::None)
        KelDebug::LogWarning("No Player found - this can be assigned in the Settings Manager.");
    if (current != nullptr) {
        // A player kept from the scene before may still be on its way somewhere, so its path is
        // ended here.
        current->EndPath();
        current->Halt(false);
    }
    if (saves != nullptr) saves->SpawnFollowingPlayers();
}

void KickStarter::TurnOnKel() {
    if (StateHandler* handler = stateHandler()) {
        // The event follows the switch here but comes before it in TurnOffKel, so listeners of
        // both are called while the state is on.
        handler->SetKelState(true);
        if (EventManager* events = eventManager()) events->Call_OnManuallySwitchKel(true);
        KelDebug::Log("Kel has been turned on.");
    } else {
        KelDebug::LogWarning(
            "Cannot turn Kel on because the PersistentEngine and GameEngine are not present!");
    }
}

void KickStarter::TurnOffKel() {
    if (StateHandler* handler = stateHandler()) {
        if (EventManager* events = eventManager()) events->Call_OnManuallySwitchKel(false);
        handler->SetKelState(false);
        KelDebug::Log("Kel has been turned off.");
    } else {
        KelDebug::LogWarning("Cannot turn Kel off because it is not on!");
    }
}

// The old game is cleared first, while the present scene is still there; only then is the scene
// changed.
void KickStarter::RestartGame(bool rebuildMenus, int newSceneIndex) {
    OnRestart(rebuildMenus);
    if (SceneChanger* changer = sceneChanger()) changer->ChangeScene(newSceneIndex, false, true, false);
}

void KickStarter::RestartGame(bool rebuildMenus, const std::string& newSceneName) {
    OnRestart(rebuildMenus);
    if (SceneChanger* changer = sceneChanger()) changer->ChangeScene(newSceneName, false, true, false);
}

void KickStarter::OnRestart(bool rebuildMenus) {
    if (RuntimeInventory* inventory = runtimeInventory()) {
        inventory->SetNull();
        inventory->RemoveRecipes();
    }
    const auto settings = settingsManager();
    if (settings && settings->blackOutWhenInitialising) {
        if (MainCamera* camera = mainCamera()) camera->overlayFrames = 6;
    }
    // Destroyed at once rather than later in the frame, so the player is gone before the data is
    // cleared and the state handler starts again.
    if (Player* current = player()) Ostra::DestroyImmediate(&current->sceneObject());
    if (SaveSystem* saves = saveSystem()) saves->ClearAllData();
    if (LevelStorage* storage = levelStorage()) storage->ClearAllLevelData();
    if (StateHandler* handler = stateHandler()) handler->Initialise(rebuildMenus);
    if (EventManager* events = eventManager()) events->Call_OnRestartGame();
    if (StateHandler* handler = stateHandler()) handler->CanGlobalOnStart();
}

void KickStarter::Initialise() {
    const auto settings = settingsManager();
    // The loading scene leaves the cache as it is, since the return comes before ClearVariables.
    if (settings && settings->IsInLoadingScene()) {
        KelDebug::Log("Bypassing regular Kel startup because the current scene is the 'Loading' scene.");
        return;
    }

    ClearVariables();
    // Has to follow ClearVariables, which would drop it. Giving its own object replaces whatever
    // engine the search there found.
    SetGameEngine(&sceneObject());
    SetPersistentEngine();
    // The game's catalogue lists every kind of the action library beside its own.
    if (const auto catalogue = actionsManager()) catalogue->AddLibraryActions();

    SceneSettings* scene = sceneSettings();
    CheckRequiredManagerPackage(scene != nullptr ? scene->requiredManagerPackage : nullptr);

    // The player is set up before the camera, input and local variables, so their start-up code
    // can already use player().
    PreparePlayer();

    if (MainCamera* camera = mainCamera())
        camera->OnInitGameEngine(true);
    else
        KelDebug::LogWarning(
            "No MainCamera found - please organise the scene at the top of the Scene Manager to create one.");

    if (PlayerInput* input = playerInput()) input->OnInitGameEngine();
    if (LocalVariables* variables = localVariables()) variables->OnInitGameEngine();
    if (SceneSettings* current = sceneSettings()) current->OnInitGameEngine();
}

} // namespace Kel
