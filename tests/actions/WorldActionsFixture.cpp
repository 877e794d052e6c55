/*
 * Builds a 3D room with a main camera and steps single actions through it. StartRoom must come
 * first, since it registers the managers and loads the scene; the two runners then assign values,
 * call Run and let frames pass between calls.
 */
#include "tests/actions/WorldActionsFixture.h"

#include "actionlists/Action.h"
#include "cameras/MainCamera.h"
#include "characters/NPC.h"
#include "core/SettingsManager.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Transform.h"

#include <cmath>

namespace KelTest {

void WorldActionsTest::StartRoom(std::function<void()> build) {
    RegisterManagers();
    settings->cameraPerspective = Kel::CameraPerspective::ThreeD;
    // The main camera is made before the test's own objects, so those can already find it.
    AddGameScene("Room", [build] {
        Ostra::SceneObject* object = Ostra::SceneObject::Create("MainCamera");
        object->SetTag("MainCamera");
        object->AddComponent<Ostra::Camera>();
        object->AddComponent<Kel::MainCamera>()->fadeTexture = std::make_shared<Ostra::Texture2D>(2, 2);
        if (build) build();
    });
    LoadAndRun("Room");
}

Kel::NPC* WorldActionsTest::MakeNPC(const char* name, Ostra::Vector3 position) {
    auto* object = Ostra::SceneObject::Create(name);
    object->transform().SetPosition(position);
    return object->AddComponent<Kel::NPC>();
}

int WorldActionsTest::RunAction(Kel::Action& action, int maxFrames, float deltaTime) {
    action.AssignValues(nullptr);
    int frames = 0;
    float wait = action.Run();
    while (wait != 0.0f && frames < maxFrames) {
        // The small subtraction absorbs float error: a quotient of 5.00001 gives 5 frames, not 6.
        // The lower bound of 1 keeps tiny waits moving.
        const int steps =
            wait > 0.0f ? std::max(1, static_cast<int>(std::ceil(wait / deltaTime - 1e-4f))) : 1;
        RunFrames(steps, deltaTime);
        frames += steps;
        if (!action.isRunning) break;
        wait = action.Run();
    }
    return frames;
}

void WorldActionsTest::StartAction(Kel::Action& action, int frames, float deltaTime) {
    action.AssignValues(nullptr);
    action.Run();
    // Each later call follows after one frame, whatever wait Run returned.
    for (int i = 0; i < frames && action.isRunning; ++i) {
        RunFrames(1, deltaTime);
        action.Run();
    }
}

} // namespace KelTest
