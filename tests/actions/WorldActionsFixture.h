#pragma once

#include "tests/support/kel/KelFixture.h"

#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/Vector.h"

#include <functional>

namespace Kel {
class Action;
class NPC;
} // namespace Kel

namespace KelTest {

// A started 3D room with a main camera and no navigation mesh, and a runner that calls an action as a list
// would.
class WorldActionsTest : public KelTest {
protected:
    void StartRoom(std::function<void()> build = {});
    // A character on its own object at the position.
    static Kel::NPC* MakeNPC(const char* name, Ostra::Vector3 position);
    // A game camera of type T with an engine camera, at a position.
    template <class T> static T* MakeCamera(const char* name, Ostra::Vector3 position = {}) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<Ostra::Camera>();
        return object->AddComponent<T>();
    }
    // Assigns values and runs the action until it is done or the frame limit is reached: a positive
    // wait is waited out in frames, a negative one waits a frame. Gives the frames run.
    int RunAction(Kel::Action& action, int maxFrames = 2000, float deltaTime = 0.02f);
    // Runs the action's first call and `frames` frames of its later calls, without finishing it.
    void StartAction(Kel::Action& action, int frames, float deltaTime = 0.02f);
};

} // namespace KelTest
