#include "tests/cameras/DragFixture.h"

#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace KelTest {

void DragTest::StartDragScene(std::function<void()> extra) {
    StartScene(std::move(extra));
    input = Kel::KickStarter::playerInput();
    ASSERT_NE(input, nullptr);
    // Past the click block of the scene start.
    RunFrames(6);
}

Ostra::SceneObject* DragTest::MakeBox(const std::string& name, Ostra::Vector3 position, bool withBody,
                                      Ostra::Vector3 size) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->transform().SetPosition(position);
    object->AddComponent<Ostra::BoxCollider>()->SetSize(size);
    if (withBody) object->AddComponent<Ostra::Rigidbody>()->SetUseGravity(false);
    return object;
}

Ostra::Vector2 DragTest::ScreenOf(Ostra::Vector3 world) const {
    const Ostra::Vector3 screen = engineCamera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void DragTest::PressAndHold(Ostra::Vector2 screen, int frames) {
    mouse = screen;
    Ostra::InputDriver::SetMousePosition(mouse);
    Ostra::InputDriver::PressMouse(0);
    RunFrames(frames);
}

void DragTest::DragBy(Ostra::Vector2 step, int frames) {
    for (int i = 0; i < frames; ++i) {
        mouse += step;
        Ostra::InputDriver::SetMousePosition(mouse);
        RunFrames(1);
    }
}

void DragTest::Release(int frames) {
    Ostra::InputDriver::ReleaseMouse(0);
    RunFrames(frames);
}

} // namespace KelTest
