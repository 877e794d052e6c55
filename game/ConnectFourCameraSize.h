#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace ConnectFour {

// Fits the orthographic camera on its object to the height of the board plus a row of margin.
class CameraSize : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "ConnectFour.CameraSize"; }

    void Awake() override;
    void LateUpdate() override;

    Ostra::Ref<Ostra::Camera> cam;
};

} // namespace ConnectFour
