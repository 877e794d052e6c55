#include "samples/SampleGame.h"

#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <string>

namespace Samples {

namespace {

// A clock on the wall of the sample room: it ticks once a second of game time.
class WallClock : public Ostra::ScriptBehaviour {
public:
    void Start() override {
        Ostra::Debug::Log("The sample room is open.", this);
        StartRoutine(Tick());
    }

private:
    Ostra::Routine Tick() {
        for (int second = 1;; ++second) {
            co_await Ostra::WaitForSeconds(1.0f);
            Ostra::Debug::Log("Tick " + std::to_string(second) + " at frame " +
                                  std::to_string(Ostra::Time::frameCount()),
                              this);
        }
    }
};

// A doorbell by the door: it answers clicks and typing, so scripted input shows in the log.
class Doorbell : public Ostra::ScriptBehaviour {
public:
    void Update() override {
        if (Ostra::Input::GetMouseButtonDown(0)) {
            const Ostra::Vector3 p = Ostra::Input::mousePosition();
            Ostra::Debug::Log("The doorbell rings (click at " + std::to_string(static_cast<int>(p.x)) + ", " +
                                  std::to_string(static_cast<int>(p.y)) + ").",
                              this);
        }
        if (!Ostra::Input::inputString().empty())
            Ostra::Debug::Log("Someone types '" + Ostra::Input::inputString() + "' on the door pad.", this);
    }
};

void BuildSampleRoom(Ostra::Scene) {
    Ostra::SceneObject* clock = Ostra::SceneObject::Create("WallClock");
    clock->transform().SetPosition(Ostra::Vector3(0.0f, 2.0f, 5.0f));
    clock->AddComponent<WallClock>();
    Ostra::SceneObject::Create("Doorbell")->AddComponent<Doorbell>();
}

} // namespace

void RegisterSampleGame() { Ostra::SceneManager::AddToBuild("SampleRoom", BuildSampleRoom); }

} // namespace Samples
