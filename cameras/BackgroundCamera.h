#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"

namespace Kel {

// The camera that draws nothing but the background-image layer, behind the main camera.
class BackgroundCamera : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.BackgroundCamera"; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The scene's background camera, found on first use (none is made); each read corrects its layer.
    static BackgroundCamera* Instance();
    // Takes the main engine camera's viewport.
    void UpdateRect();
    // Renders exactly the background-image layer.
    void SetCorrectLayer();
    Ostra::Camera* GetCamera();

    static void ResetStatics();

private:
    Ostra::Ref<Ostra::Camera> _camera;
};

} // namespace Kel
