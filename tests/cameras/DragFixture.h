#pragma once

#include "tests/cameras/CameraFixture.h"

#include "actionlists/Action.h"
#include "core/KelEnums.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/Vector.h"

#include <functional>
#include <memory>
#include <string>

namespace Ostra {
class Collider;
class Rigidbody;
class SceneObject;
} // namespace Ostra

namespace Kel {
class Interaction;
class PlayerInput;
} // namespace Kel

namespace KelTest {

// Keeps its list running for a second.
class HoldListAction : public Kel::Action {
public:
    std::string_view TypeName() const override { return "Kel.HoldListAction"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<HoldListAction>(*this); }
    float Run() override;
};

// A started scene seen by a perspective main camera at the origin looking along +z, with the
// input reader's helpers to press, drag and release the mouse at screen points.
class DragTest : public CameraTest {
protected:
    void StartDragScene(std::function<void()> extra = {});

    // A box collider on the hotspot layer, optionally with a rigid body without gravity.
    static Ostra::SceneObject* MakeBox(const std::string& name, Ostra::Vector3 position,
                                       bool withBody = false, Ostra::Vector3 size = Ostra::Vector3::one());
    Ostra::Vector2 ScreenOf(Ostra::Vector3 world) const;

    // A component on a new object at a position, configured before it wakes.
    template <class T>
    static T* Spawn(const std::string& name, Ostra::Vector3 position,
                    const std::function<void(T&)>& configure = {}) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->SetActive(false);
        object->transform().SetPosition(position);
        T* component = object->AddComponent<T>();
        if (configure) configure(*component);
        object->SetActive(true);
        return component;
    }

    // A list that runs in the background and stays running for a second.
    static Kel::Interaction* MakeHoldingList(const std::string& name);
    // Counts the starts of a list from now on.
    std::shared_ptr<int> CountStarts(const Kel::Interaction* list);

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
