#pragma once

#include "core/SceneSettings.h"
#include "gamedata/LocalVariables.h"
#include "platform/Component.h"
#include "platform/Scene.h"

#include <string>

namespace Kel {

class KickStarter;
class MainCamera;
class MultiSceneChecker;

// A scene opened additively beside the main scene: its own engine object, camera and player stay
// switched off while it is a sub-scene.
class SubScene : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.SubScene"; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Initialise(MultiSceneChecker* multiSceneChecker);
    // Turns the sub-scene into the main scene when the engine has made it the active one.
    void MakeMain();

    int SceneIndex() const { return sceneIndex; }
    const std::string& SceneName() const { return sceneName; }
    LocalVariables* GetLocalVariables() const { return localVariables.Get(); }
    SceneSettings* GetSceneSettings() const { return sceneSettings.Get(); }

    int sceneIndex = -1;
    std::string sceneName;
    Ostra::Ref<LocalVariables> localVariables;
    Ostra::Ref<SceneSettings> sceneSettings;
    Ostra::Ref<KickStarter> kickStarter;
    Ostra::Ref<MainCamera> mainCamera;
    bool selfInitialise = false;
    // The scene this sub-scene adopted.
    Ostra::Scene scene;

private:
    bool registerOnStart = false;
};

} // namespace Kel
