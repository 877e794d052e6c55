#pragma once

#include "tests/cameras/CameraFixture.h"

#include "core/KelEnums.h"
#include "platform/Vector.h"

#include <functional>
#include <string>

namespace Ostra {
class Collider;
class Rigidbody;
class SceneObject;
} // namespace Ostra

namespace Kel {
class PlayerInput;
}

namespace KelTest {

// A started scene seen by a perspective main camera at the origin looking along +z, with the
// input reader's helpers to press, drag and release the mouse at screen points.
class DragTest : public CameraTest {
protected:
    void StartDragScene(std::function<void()> extra = {});

    // A box collider on the hotspot layer, optionally with a rigid body without gravity.
    static Ostra::SceneObject* MakeBox(const std::string& name, Ostra::Vector3 position,
                                       bool withBody = false, Ostra::Vector3 size = Ostra::Vector3::one());
    Ostra::Vector2 ScreenOf(Ostra::Vector3 world) const;

    // Presses the mouse at a screen point and holds it for the frames given (at least two: the
    // click, then the hold that grabs).
    void PressAndHold(Ostra::Vector2 screen, int frames = 2);
    // Moves the held mouse by a step per frame.
    void DragBy(Ostra::Vector2 step, int frames);
    // Releases, and runs the frames in which the release is seen.
    void Release(int frames = 2);

    Kel::PlayerInput* input = nullptr;
    Ostra::Vector2 mouse;
};

} // namespace KelTest
