#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <string_view>

namespace Kel {

// Keeps its object at a fixed point of the main camera's view, one unit in front of the camera
// (viewport (0, 0) is the bottom left, (1, 1) the top right).
class HUDAnchor : public Ostra::ScriptBehaviour {
public:
    void Start() override { Place(); }
    void Update() override { Place(); }

    const float viewportX;
    const float viewportY;

protected:
    HUDAnchor(float viewportX, float viewportY) : viewportX(viewportX), viewportY(viewportY) {}

private:
    void Place();
};

class HUDbottom_right : public HUDAnchor {
public:
    HUDbottom_right() : HUDAnchor(0.95f, 0.11f) {}
    std::string_view TypeName() const override { return "Kel.HUDbottom_right"; }
};

class HUDcenter_center : public HUDAnchor {
public:
    HUDcenter_center() : HUDAnchor(0.495f, 0.5f) {}
    std::string_view TypeName() const override { return "Kel.HUDcenter_center"; }
};

class HUDcenter_down : public HUDAnchor {
public:
    HUDcenter_down() : HUDAnchor(0.5f, 0.2f) {}
    std::string_view TypeName() const override { return "Kel.HUDcenter_down"; }
};

class HUDcenter_left : public HUDAnchor {
public:
    HUDcenter_left() : HUDAnchor(0.03f, 0.57f) {}
    std::string_view TypeName() const override { return "Kel.HUDcenter_left"; }
};

class HUDcenter_right : public HUDAnchor {
public:
    HUDcenter_right() : HUDAnchor(0.97f, 0.57f) {}
    std::string_view TypeName() const override { return "Kel.HUDcenter_right"; }
};

// Also keeps `beta` across scene loads: the first of the run only.
class HUDcenter_top : public HUDAnchor {
public:
    HUDcenter_top() : HUDAnchor(0.5f, 0.97f) {}
    std::string_view TypeName() const override { return "Kel.HUDcenter_top"; }
    void Awake() override;

    Ostra::Ref<Ostra::SceneObject> beta;
    static bool created;
};

class HUDtopright : public HUDAnchor {
public:
    HUDtopright() : HUDAnchor(0.95f, 0.95f) {}
    std::string_view TypeName() const override { return "Kel.HUDtopright"; }
};

} // namespace Kel
