#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "cameras/MainCamera.h"
#include "characters/NPC.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "interaction/DetectHotspots.h"
#include "interaction/Hotspot.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/LayerMask.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include "tests/support/kel/KelFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A started game scene, with or without a main camera.
void FreshWorld(bool withMainCamera) {
    Ostra::Engine::Reset();
    Kel::ResetStatics();
    Ostra::Resources::Add("References", KelTest::MakeReferences(std::make_shared<Kel::SettingsManager>()));
    Ostra::SceneManager::AddToBuild("Bench", [withMainCamera](Ostra::Scene) {
        KelTest::MakeSceneEngine();
        if (!withMainCamera) return;
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Kel::MainCamera>();
    });
    Ostra::SceneManager::LoadScene("Bench");
    Ostra::Engine::Instance().RunFrame(0.02f);
}

enum class HotspotCollider { None, Box, Box2D };

std::vector<Ostra::SceneObject*> MakeHotspots(int count, HotspotCollider collider = HotspotCollider::Box) {
    std::vector<Ostra::SceneObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create("Hotspot " + std::to_string(i));
        // Apart from each other, as in a room.
        object->transform().SetPosition(
            {2.0f * static_cast<float>(i % 100), 2.0f * static_cast<float>(i / 100), 0.0f});
        if (collider == HotspotCollider::Box) object->AddComponent<Ostra::BoxCollider>();
        if (collider == HotspotCollider::Box2D) object->AddComponent<Ostra::BoxCollider2D>();
        object->AddComponent<Kel::Hotspot>();
        objects.push_back(object);
    }
    return objects;
}

// One frame of a scene holding the given number of hotspots; the second argument is whether a
// main camera exists.
void BM_FrameWithHotspots(benchmark::State& state) {
    FreshWorld(state.range(1) != 0);
    MakeHotspots(static_cast<int>(state.range(0)));
    Ostra::Engine::Instance().RunFrames(2, 0.02f);
    for (auto _ : state)
        Ostra::Engine::Instance().RunFrame(0.02f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithHotspots)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->ArgNames({"hotspots", "camera"})
    ->Unit(benchmark::kMicrosecond);

// Hotspots registered in a started scene and then removed, in the order they were made; the
// second argument is whether each has a collider (whose removal is the physics world's work).
void BM_RegisterAndRemoveHotspots(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshWorld(true);
        state.ResumeTiming();
        const std::vector<Ostra::SceneObject*> objects =
            MakeHotspots(static_cast<int>(state.range(0)),
                         state.range(1) != 0 ? HotspotCollider::Box : HotspotCollider::None);
        Ostra::Engine::Instance().RunFrame(0.02f);
        for (Ostra::SceneObject* object : objects)
            Ostra::Destroy(object);
        Ostra::Engine::Instance().RunFrame(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegisterAndRemoveHotspots)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->ArgNames({"hotspots", "colliders"})
    ->Unit(benchmark::kMillisecond);

// Waits one second of game time.
class BenchWait : public Kel::Action {
public:
    float Run() override {
        isRunning = !isRunning;
        return isRunning ? 1.0f : 0.0f;
    }
};

// A list of one action, running in the background from now.
void StartBackgroundList(std::shared_ptr<Kel::Action> step) {
    auto* list = Ostra::SceneObject::Create("List")->AddComponent<Kel::Cutscene>();
    list->actionListType = Kel::ActionListType::RunInBackground;
    list->actions.push_back(std::move(step));
    list->Interact();
}

std::shared_ptr<Kel::Menu> TitledMenu(int number) {
    auto menu = std::make_shared<Kel::Menu>();
    menu->title = "Menu " + std::to_string(number);
    return menu;
}

// One read of the game state while the given number of background lists run.
void BM_GameStateWhileListsRun(benchmark::State& state) {
    FreshWorld(true);
    for (int i = 0; i < state.range(0); ++i)
        StartBackgroundList(std::make_shared<BenchWait>());
    const Kel::StateHandler* handler = Kel::KickStarter::stateHandler();
    for (auto _ : state)
        benchmark::DoNotOptimize(handler->gameState());
}
BENCHMARK(BM_GameStateWhileListsRun)->Arg(1000)->Arg(16000)->ArgName("lists")->Unit(benchmark::kNanosecond);

// Leaving a scene of N hotspots, N/10 walking characters, N/10 running lists and N/50 menus for
// an empty one: the teardown, and the first frame of the next scene.
void BM_ChangeSceneAway(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FreshWorld(true);
        Ostra::SceneManager::AddToBuild("Empty", [](Ostra::Scene) { KelTest::MakeSceneEngine(); });
        MakeHotspots(count);
        for (int i = 0; i < count / 10; ++i) {
            Ostra::SceneObject* object = Ostra::SceneObject::Create("Walker " + std::to_string(i));
            object->AddComponent<Kel::NPC>()->MoveToPoint({static_cast<float>(i), 50.0f, 0.0f});
            StartBackgroundList(std::make_shared<BenchWait>());
        }
        if (Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus())
            for (int i = 0; i < count / 50; ++i) {
                menus->RegisterCustomMenu(TitledMenu(i), true);
            }
        Ostra::Engine::Instance().RunFrames(2, 0.02f);
        state.ResumeTiming();
        Ostra::SceneManager::LoadScene("Empty");
        Ostra::Engine::Instance().RunFrames(2, 0.02f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChangeSceneAway)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->ArgName("hotspots")
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Waits a second at a time for ever, as a list running in the background of a room does.
class BenchLoop : public Kel::Action {
public:
    float Run() override {
        isRunning = true;
        return 1.0f;
    }
};

// A scene like the sample's rooms, in 2D: N hotspots, N/10 characters walking across it, N/10
// lists running, N/50 menus on; with vicinity detection a player's detector holds N/10 hotspots.
void SampleLikeScene(int count, bool vicinity) {
    Ostra::Engine::Reset();
    Kel::ResetStatics();
    auto settings = std::make_shared<Kel::SettingsManager>();
    settings->cameraPerspective = Kel::CameraPerspective::TwoD;
    settings->movingTurning = Kel::MovingTurning::Ostra2D;
    settings->interactionMethod = Kel::Kel_InteractionMethod::ChooseHotspotThenInteraction;
    if (vicinity) settings->hotspotDetection = Kel::HotspotDetection::PlayerVicinity;
    Ostra::LayerMask::SetLayerName(9, settings->distantHotspotLayer);
    Ostra::Resources::Add("References", KelTest::MakeReferences(settings));
    Ostra::SceneManager::AddToBuild("Room", [vicinity](Ostra::Scene) {
        KelTest::MakeSceneEngine();
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Kel::MainCamera>();
        if (vicinity) Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>();
    });
    Ostra::SceneManager::LoadScene("Room");
    Ostra::Engine::Instance().RunFrame(0.02f);

    const std::vector<Ostra::SceneObject*> hotspots = MakeHotspots(count, HotspotCollider::Box2D);
    for (int i = 0; i < count / 10; ++i) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create("Walker " + std::to_string(i));
        object->transform().SetPosition({0.0f, -5.0f - static_cast<float>(i), 0.0f});
        // Far enough never to arrive while measured.
        object->AddComponent<Kel::NPC>()->MoveToPoint({1.0e6f, -5.0f - static_cast<float>(i), 0.0f});
        StartBackgroundList(std::make_shared<BenchLoop>());
    }
    if (Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus())
        for (int i = 0; i < count / 50; ++i) {
            const std::shared_ptr<Kel::Menu> menu = TitledMenu(i);
            menu->appearType = Kel::AppearType::Manual;
            menus->RegisterCustomMenu(menu);
            menu->TurnOn(false);
        }
    if (Kel::Player* player = vicinity ? Kel::KickStarter::player() : nullptr) {
        auto* detector = Ostra::SceneObject::Create("Sensor")->AddComponent<Kel::DetectHotspots>();
        player->hotspotDetector = detector;
        for (int i = 0; i < count / 10; ++i)
            detector->OnTriggerStay2D(
                *hotspots[static_cast<std::size_t>(i)]->GetComponent<Ostra::Collider2D>());
    }
    Ostra::Engine::Instance().RunFrames(2, 0.02f);
}

// One frame of the sample-like scene through the frame driver; the second argument is whether
// hotspots are found by the player's vicinity rather than by the pointer.
void BM_SampleLikeFrame(benchmark::State& state) {
    SampleLikeScene(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        Ostra::Engine::Instance().RunFrame(0.02f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SampleLikeFrame)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->ArgNames({"hotspots", "vicinity"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
