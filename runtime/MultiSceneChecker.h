#pragma once

#include "platform/Component.h"
#include "platform/Scene.h"

namespace Kel {

// The per-scene start-up entry: starts the framework in the main scene, or hands an additively
// opened scene to a SubScene.
class MultiSceneChecker : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.MultiSceneChecker"; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The References asset exists and names all eight managers; logs what is missing.
    static bool TestManagerPresence();
    static MultiSceneChecker* GetSceneInstance(Ostra::Scene scene);

    // This checker started the framework during creation.
    bool runStart = false;
};

} // namespace Kel
