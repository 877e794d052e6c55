/*
 * Drives a drag the way a user would, by feeding mouse state to the input driver and running
 * frames so that the game code sees it. A test starts the scene first, which also fetches the
 * input reader, then presses, moves in steps and releases. Press and drag share one remembered
 * mouse position, so a drag goes on from where the press was made.
 */
#include "tests/cameras/DragFixture.h"

#include "actionlists/ActionList.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace KelTest {

KEL_REGISTER_ACTION(HoldListAction, "HoldListAction")

float HoldListAction::Run() {
    // The first call marks the action as running and returns 1, which keeps the list busy for a
    // second; the next call clears the mark and returns 0 to finish, so the same action can run
    // again.
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    return 1.0f;
}

Kel::Interaction* DragTest::MakeHoldingList(const std::string& name) {
    auto* list = Ostra::SceneObject::Create(name)->AddComponent<Kel::Interaction>();
    list->actionListType = Kel::ActionListType::RunInBackground;
    list->actions = {std::make_shared<HoldListAction>()};
    return list;
}

std::shared_ptr<int> DragTest::CountStarts(const Kel::Interaction* list) {
    auto count = std::make_shared<int>(0);
    // The handler holds its own reference to the counter, so the count stays valid even if the
    // caller drops the returned pointer. Starts of other lists are filtered out by address.
    Kel::EventManager::OnBeginActionList.Add(
        [count, list](Kel::ActionList* started, Kel::ActionListAsset*, int, bool) {
            if (started == list) ++*count;
        },
        this);
    return count;
}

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
