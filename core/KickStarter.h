#pragma once

#include "core/ManagerList.h"
#include "platform/Component.h"

namespace Ostra {
class Camera;
class Transform;
} // namespace Ostra

#include <memory>
#include <string>

namespace Kel {

KEL_MANAGER_LIST(KEL_DECLARE_MANAGER_CLASS)
class Options;
class RuntimeInventory;
class RuntimeVariables;
class PlayerMenus;
class StateHandler;
class SceneChanger;
class SaveSystem;
class LevelStorage;
class RuntimeLanguages;
class RuntimeDocuments;
class RuntimeObjectives;
class ActionListAssetManager;
class MenuSystem;
class Dialog;
class PlayerInput;
class PlayerInteraction;
class PlayerMovement;
class PlayerCursor;
class PlayerQTE;
class SceneSettings;
class NavigationManager;
class ActionListManager;
class LocalVariables;
class MenuPreview;
class EventManager;
class Player;
class PlayerData;
class MainCamera;
class Music;
class ManagerPackage;
class References;

// The service registry and the owner of scene start-up. Every cache is static (one registry per
// program), filled on first read and treated as empty once its target is destroyed.
class KickStarter : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.KickStarter"; }

    void Awake() override;

    // The scene start-up, run by the scene's MultiSceneChecker.
    void Initialise();

    // Manager assets, from the References asset on first use. The cached pointer itself, so that
    // a reader that keeps no copy pays no count: they are read thousands of times a frame.
#define KEL_MANAGER_ACCESSORS(Type, field)                                                                   \
    static const std::shared_ptr<Type>& field();                                                             \
    static void Set##Type(std::shared_ptr<Type> value);
    KEL_MANAGER_LIST(KEL_MANAGER_ACCESSORS)
#undef KEL_MANAGER_ACCESSORS
    // A References asset naming a new, empty manager of each kind, for a game to fill in.
    static std::shared_ptr<References> NewReferences();

    // Persistent components, from the persistent engine object.
    static Options* options();
    static RuntimeInventory* runtimeInventory();
    static RuntimeVariables* runtimeVariables();
    static PlayerMenus* playerMenus();
    static StateHandler* stateHandler();
    static SceneChanger* sceneChanger();
    static SaveSystem* saveSystem();
    static LevelStorage* levelStorage();
    static RuntimeLanguages* runtimeLanguages();
    static RuntimeDocuments* runtimeDocuments();
    static RuntimeObjectives* runtimeObjectives();
    static ActionListAssetManager* actionListAssetManager();

    // Scene components, from the scene engine object.
    static MenuSystem* menuSystem();
    static Dialog* dialog();
    static PlayerInput* playerInput();
    static PlayerInteraction* playerInteraction();
    static PlayerMovement* playerMovement();
    static PlayerCursor* playerCursor();
    static PlayerQTE* playerQTE();
    static SceneSettings* sceneSettings();
    static NavigationManager* navigationManager();
    static ActionListManager* actionListManager();
    static LocalVariables* localVariables();
    static MenuPreview* menuPreview();
    static EventManager* eventManager();
    static KickStarter* kickStarter();

    // The state handler's music player, or none without a state handler.
    static Music* music();

    // The current player: never searched for.
    static Player* player();
    // Making a player current.
    static void SetPlayer(Player* value);
    static void SwapInPlayerData(const PlayerData& record);

    // Searched for only until found, and again once the found camera is destroyed or a new one
    // appears: scenes without one would otherwise search every object on every read.
    static MainCamera* mainCamera();
    static void SetMainCamera(MainCamera* value);
    // Called by every main camera when it is made, woken or enabled.
    static void OnMainCameraAdded();

    // The engine's main camera: cached only when the settings ask for it.
    static Ostra::Camera* CameraMain();
    static void SetCameraMain(Ostra::Camera* value);
    static Ostra::Transform* CameraMainTransform();

    static Ostra::SceneObject* persistentEngine();
    static Ostra::SceneObject* gameEngine();

    // With none, looks for the scene's settings, but only until a search misses and again once
    // scene settings appear: a scene being torn down would otherwise search every object on every
    // read of a scene component.
    static void SetGameEngine(Ostra::SceneObject* sceneObject);
    // Called by every scene settings component when it is made or enabled.
    static void OnSceneSettingsAdded();
    static bool SetPersistentEngine();
    static void ClearVariables();
    static void ClearManagerCache();
    static void PreparePlayer();
    static void TurnOnKel();
    static void TurnOffKel();
    static void RestartGame(bool rebuildMenus, int newSceneIndex);
    static void RestartGame(bool rebuildMenus, const std::string& newSceneName);
    static void OnRestart(bool rebuildMenus);
    // Has no effect: the package is not consulted at run time.
    static bool CheckRequiredManagerPackage(const std::shared_ptr<ManagerPackage>& requiredManagerPackage);

    // The ID of a player placed in a scene while switching is off: -2 minus the scene's key.
    static int LocalPlayerID(int sceneBuildIndex, const std::string& sceneName);
    // A hash of a scene name that is the same on every run and platform, in 0 .. 2^30 - 1.
    static int StableSceneNameHash(const std::string& sceneName);

    // Empties every cache (program start).
    static void ResetStatics();
};

} // namespace Kel
