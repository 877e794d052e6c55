#pragma once

#include "core/SceneSettings.h"
#include "gamedata/LocalVariables.h"
#include "platform/Component.h"
#include "platform/Scene.h"

namespace Kel {

class MultiSceneChecker;

// A scene opened additively into the main scene.
class SubScene : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.SubScene"; }

    void Initialise(MultiSceneChecker* multiSceneChecker);

    Ostra::Ref<LocalVariables> localVariables;
    Ostra::Ref<SceneSettings> sceneSettings;
    // The scene this sub-scene adopted.
    Ostra::Scene scene;
};

} // namespace Kel
