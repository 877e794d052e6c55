/*
 * Starts the framework in a known state for the system action tests and provides helpers for
 * making lists and parameters and for timing a run. SetUp depends on its order: managers, settings
 * and variables come first, then the scene descriptions, then the BeforeStart hook, then the load
 * that reads them all. A derived fixture therefore has to make its changes in BeforeStart, since
 * the room is already running when SetUp returns.
 */
#include "tests/actions/SystemActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "gamedata/GVar.h"
#include "gamedata/VariablesManager.h"
#include "persistence/SaveFile.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"

namespace KelTest {

using Kel::EventManager;

void SystemActionsTest::SetUp() {
    KelTest::SetUp();
    auto references = RegisterManagers();
    settings->saveFileName = "Test";
    variablesManager = references->variablesManager;
    speechManager = references->speechManager;
    Kel::GVar label(0, Kel::VariableType::String);
    label.label = "Label";
    Kel::GVar slot(1, Kel::VariableType::Integer);
    slot.label = "Slot";
    variablesManager->vars = {label, slot};
    // The scene starts uncovered, so that no black-out frames put it in a cutscene.
    settings->blackOutWhenInitialising = false;
    AddGameScene("Room", [] {
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Ostra::Camera>();
        camera->AddComponent<Kel::MainCamera>();
        Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>();
    });
    AddGameScene("Hall");
    BeforeStart();
    LoadAndRun("Room");
    // The handlers are added after the room has loaded, so nothing raised during the start gets
    // into `events`. A null file is recorded as "Saved -1".
    EventManager::OnFinishSaving.Add([this](Kel::SaveFile* file) {
        events.push_back("Saved " + std::to_string(file ? file->saveID : -1));
    });
    EventManager::OnFailSaving.Add([this](int id) { events.push_back("SaveFailed " + std::to_string(id)); });
    EventManager::OnFinishLoading.Add([this] { events.push_back("Loaded"); });
    EventManager::OnFailLoading.Add([this](int id) { events.push_back("LoadFailed " + std::to_string(id)); });
}

Kel::Cutscene* SystemActionsTest::MakeList(const std::string& name,
                                           std::vector<std::shared_ptr<Kel::Action>> actions) {
    // The component belongs to the new scene object, so callers must not delete the returned
    // pointer.
    auto* list = Ostra::SceneObject::Create(name)->AddComponent<Kel::Cutscene>();
    list->actions = std::move(actions);
    return list;
}

std::vector<Kel::ActionParameter> SystemActionsTest::FloatParameter(float value) {
    std::vector<Kel::ActionParameter> parameters{Kel::ActionParameter(0, "Value", Kel::ParameterType::Float)};
    parameters[0].floatValue = value;
    return parameters;
}

std::vector<Kel::ActionParameter> SystemActionsTest::IntegerParameter(int value) {
    std::vector<Kel::ActionParameter> parameters{
        Kel::ActionParameter(0, "Value", Kel::ParameterType::Integer)};
    parameters[0].intValue = value;
    return parameters;
}

int SystemActionsTest::RunUntilEnded(Kel::Cutscene* list, int limit, float deltaTime) {
    // The list is looked up before each frame, so one that has already ended gives 0 without
    // running any. The highest count returned is limit - 1, because after the last allowed frame
    // the loop ends with no further look.
    for (int frames = 0; frames < limit; ++frames) {
        if (!Kel::ActionListManager::IsListRegistered(list)) return frames;
        RunFrames(1, deltaTime);
    }
    return -1;
}

} // namespace KelTest
