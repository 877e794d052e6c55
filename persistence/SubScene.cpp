/*
 * Represents a scene opened beside the main one and keeps its engine object and camera switched
 * off until it takes over. A self-initialising sub-scene registers with the scene changer in
 * Awake; an adopted one is set up by Initialise and registers in Start. MakeMain hands its camera
 * and engine to KickStarter, then removes the sub-scene, whose contents stay as the main scene.
 */
#include "persistence/SubScene.h"

#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/OstraVersionHandler.h"
#include "core/SettingsManager.h"
#include "persistence/SceneChanger.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "runtime/MultiSceneChecker.h"

namespace Kel {

void SubScene::Awake() {
    if (!selfInitialise) return;
    SceneChanger* changer = KickStarter::sceneChanger();
    if (changer == nullptr) return;
    // The scene, index and name are filled in before registering, so the changer receives a
    // sub-scene that can already be identified.
    scene = sceneObject().scene();
    sceneIndex = scene.buildIndex();
    sceneName = scene.name();
    changer->RegisterSubScene(this);
}

// Also runs after MakeMain has unregistered the sub-scene, so UnregisterSubScene has to accept one
// that is no longer listed.
void SubScene::OnDestroy() {
    if (SceneChanger* changer = KickStarter::sceneChanger()) changer->UnregisterSubScene(this);
}

void SubScene::Initialise(MultiSceneChecker* multiSceneChecker) {
    if (multiSceneChecker == nullptr) return;
    Ostra::SceneObject& engineObject = multiSceneChecker->sceneObject();
    scene = engineObject.scene();
    sceneIndex = scene.buildIndex();
    sceneName = scene.name();
    // These references are taken from the engine object before it is switched off; MakeMain needs
    // kickStarter to switch it on again.
    kickStarter = engineObject.GetComponent<KickStarter>();
    localVariables = engineObject.GetComponent<LocalVariables>();
    sceneSettings = engineObject.GetComponent<SceneSettings>();

    sceneObject().SetName("SubScene " + std::to_string(sceneIndex));
    // The sub-scene's holder lives in the scene it adopted, so it closes with it.
    Ostra::SceneManager::MoveObjectToScene(&sceneObject(), scene);
    engineObject.SetActive(false);

    // The lookups are given this holder, so they come after its move into the adopted scene. The
    // camera is kept for MakeMain, while the player is only switched off.
    mainCamera = OstraVersionHandler::GetOwnSceneInstance<MainCamera>(&sceneObject());
    if (mainCamera) mainCamera->sceneObject().SetActive(false);
    if (Player* player = OstraVersionHandler::GetOwnSceneInstance<Player>(&sceneObject()))
        player->sceneObject().SetActive(false);

    if (sceneSettings && sceneSettings->OverridesCameraPerspective())
        KelDebug::LogError(
            "The added scene (" + sceneName + ", " + std::to_string(sceneIndex) +
                ") overrides the default camera perspective - this feature should not be used in "
                "conjunction with multiple-open scenes.",
            this);
    registerOnStart = true;
}

// Registered once the adopted scene's objects are all enabled, so its remembered components take
// their stored records and its start-up lists hear of the addition.
void SubScene::Start() {
    if (!registerOnStart) return;
    // Cleared first, so the registration is requested only once.
    registerOnStart = false;
    if (SceneChanger* changer = KickStarter::sceneChanger()) changer->RegisterSubScene(this);
}

void SubScene::MakeMain() {
    if (mainCamera) {
        mainCamera->sceneObject().SetActive(true);
        const auto settings = KickStarter::settingsManager();
        // The overlay covers the first 4 frames of the newly enabled camera.
        if (settings && settings->blackOutWhenInitialising) mainCamera->ForceOverlayForFrames(4);
    }
    if (kickStarter) {
        kickStarter->sceneObject().SetActive(true);
        KickStarter::SetGameEngine(&kickStarter->sceneObject());
        // The camera is handed over only along with an engine object, and after that engine has
        // become the current one.
        if (mainCamera) KickStarter::SetMainCamera(mainCamera.Get());
    }
    if (SceneChanger* changer = KickStarter::sceneChanger()) changer->UnregisterSubScene(this);
    // Comes last because it destroys the object that holds this component.
    Ostra::Destroy(&sceneObject());
}

} // namespace Kel
