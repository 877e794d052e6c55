/*
 * Starts a scene under 3D settings and makes named animation clips of a given length for the
 * tests.
 */
#include "tests/characters/Characters3DFixture.h"

#include "core/SettingsManager.h"
#include "platform/Animation.h"
#include "platform/LayerMask.h"

namespace KelTest {

void Characters3DTest::Start3D(std::function<void()> build) {
    // The managers are registered before their settings are written, and the scene is loaded last,
    // so it starts with these values.
    RegisterManagers();
    settings->cameraPerspective = Kel::CameraPerspective::ThreeD;
    settings->movingTurning = Kel::MovingTurning::WorldSpace;
    Ostra::LayerMask::SetLayerName(8, "NavMesh");
    AddGameScene("Room3D", std::move(build));
    LoadAndRun("Room3D");
}

std::shared_ptr<Ostra::AnimationClip> Characters3DTest::Clip(const std::string& name, float length) {
    return std::make_shared<Ostra::AnimationClip>(name, length);
}

} // namespace KelTest
