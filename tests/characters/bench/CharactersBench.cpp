/*
 * Times route finding, walking frames and sprite sorting on scenes built in code. The 2D route
 * benchmarks make a World before their timed loop and then drive its navigation engine or its
 * walkers; the 3D ones put triangles straight into the engine's navigation mesh and load no scene.
 * Engine state is shared by the whole process, so a benchmark resets it before building anything
 * and again at its end. The route counters hold the size of the last route found, which shows
 * whether a change in time comes with a change of route.
 */
#include "characters/FollowSortingMap.h"
#include "characters/NPC.h"
#include "characters/NavigationEngine_PolygonCollider.h"
#include "characters/NavigationManager.h"
#include "characters/NavigationMesh.h"
#include "characters/SortingMap.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/LayerMask.h"
#include "platform/NavMesh.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/SceneEngine.h"
#include "runtime/StateHandler.h"
#include "tests/characters/WavyFloor.h"
#include "tests/support/kel/KelFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using Ostra::Vector2;
using Ostra::Vector3;

// A fresh world holding the started floor scene, and the given number of walkers; with character
// evasion each walker has a circle collider and stands on a grid of its own.
class World {
public:
    // The resets come first, so nothing from an earlier benchmark is left when the settings and
    // layer name are registered. The scene's content is built by a callback on loading, and the
    // frame after that keeps the start-up work out of the timings.
    explicit World(int walkers, Kel::CharacterEvasion evasion = Kel::CharacterEvasion::None) {
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        auto settings = std::make_shared<Kel::SettingsManager>();
        settings->cameraPerspective = Kel::CameraPerspective::TwoD;
        settings->movingTurning = Kel::MovingTurning::Ostra2D;
        Ostra::Resources::Add("References", KelTest::MakeReferences(settings));
        Ostra::LayerMask::SetLayerName(8, "NavMesh");
        Ostra::SceneManager::AddToBuild("Bench", [walkers, evasion](Ostra::Scene) {
            KelTest::MakeSceneEngine();
            Ostra::SceneObject* object = Ostra::SceneObject::Create("Floor");
            auto* polygon = object->AddComponent<Ostra::PolygonCollider2D>();
            const auto paths = KelTest::WavyFloor();
            polygon->SetPathCount(static_cast<int>(paths.size()));
            for (size_t i = 0; i < paths.size(); ++i)
                polygon->SetPath(static_cast<int>(i), paths[i]);
            polygon->SetIsTrigger(true);
            auto* mesh = object->AddComponent<Kel::NavigationMesh>();
            mesh->characterEvasion = evasion;
            auto* scene = Ostra::FindObjectOfType<Kel::SceneSettings>();
            scene->navigationMethod = Kel::Kel_NavigationMethod::PolygonCollider;
            scene->navMesh = mesh;
            for (int i = 0; i < walkers; ++i) {
                Ostra::SceneObject* walker = Ostra::SceneObject::Create("Walker");
                if (evasion == Kel::CharacterEvasion::None) {
                    walker->transform().SetPosition(
                        Vector3(-17.0f, -4.0f + 0.08f * static_cast<float>(i), 0.0f));
                } else {
                    // Rows of 20, with 1.6 between columns and 1.2 between rows. Walker 25 has
                    // column 25 % 20 = 5 and row 25 / 20 = 1, so it stands at (-8, -4.8). Both
                    // gaps exceed the circles' diameter of 0.6, so neighbours don't overlap at the
                    // start.
                    walker->transform().SetPosition(Vector3(-16.0f + 1.6f * static_cast<float>(i % 20),
                                                            -6.0f + 1.2f * static_cast<float>(i / 20), 0.0f));
                    walker->AddComponent<Ostra::CircleCollider2D>()->SetRadius(0.3f);
                }
                walker->AddComponent<Kel::NPC>();
            }
        });
        Ostra::SceneManager::LoadScene("Bench");
        Ostra::Engine::Instance().RunFrame(0.02f);
    }
    ~World() {
        Ostra::Engine::Reset();
        Kel::ResetStatics();
    }

    // The cast is unchecked and relies on the scene having chosen the PolygonCollider method. The
    // manager keeps ownership, so the pointer must not be used after this world is gone.
    Kel::NavigationEngine_PolygonCollider* Engine() const {
        return static_cast<Kel::NavigationEngine_PolygonCollider*>(
            Kel::KickStarter::navigationManager()->navigationEngine.get());
    }
};

// Both ends lie on y = 1.5, where the even holes are centred at x = -13.5, -7.5, -1.5, 4.5 and
// 10.5. The straight line crosses all five, so the route has to bend.
const Vector3 from(-16.0f, 1.5f, 0.0f);
const Vector3 to(16.0f, 1.5f, 0.0f);

// The whole graph of the floor rebuilt, then the request.
void BM_PathQueryFirst(benchmark::State& state) {
    World world(0);
    Kel::NavigationMesh* mesh = Kel::KickStarter::sceneSettings()->navMesh.Get();
    size_t nodes = 0;
    for (auto _ : state) {
        world.Engine()->ResetHoles(mesh);
        const auto route = world.Engine()->GetPointsArray(from, to, nullptr);
        nodes = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["route_nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_PathQueryFirst)->Unit(benchmark::kMillisecond);

// A request on the cached graph: only the start's and the target's legs are tested.
void BM_PathQueryCached(benchmark::State& state) {
    World world(0);
    size_t nodes = 0;
    for (auto _ : state) {
        const auto route = world.Engine()->GetPointsArray(from, to, nullptr);
        nodes = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["route_nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_PathQueryCached)->Unit(benchmark::kMicrosecond);

// One frame of 100 characters walking routes across the floor.
void BM_FrameOf100Walkers(benchmark::State& state) {
    World world(100);
    auto walkers = Ostra::FindObjectsOfType<Kel::NPC>();
    int frames = 0;
    for (auto _ : state) {
        // New orders go out on frames 0, 200, 400 and so on, and frames has already been increased
        // when the target is chosen: 1 % 400 is 1 and sends the walkers right, 201 sends them back
        // left, 401 right again. The clock is paused meanwhile, so the MoveToPoint calls
        // themselves are not counted.
        if (frames++ % 200 == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < walkers.size(); ++i)
                walkers[i]->MoveToPoint(frames % 400 == 1
                                            ? Vector3(17.0f, -4.0f + 0.08f * static_cast<float>(i), 0.0f)
                                            : Vector3(-17.0f, -4.0f + 0.08f * static_cast<float>(i), 0.0f),
                                        false, true);
            state.ResumeTiming();
        }
        Ostra::Engine::Instance().RunFrame(0.02f);
    }
}
BENCHMARK(BM_FrameOf100Walkers)->Unit(benchmark::kMicrosecond);

// Every one of N standing characters asks for a route in the same frame, with the floor evading
// the characters that stand still: each request walks the characters for the holes they make.
void BM_RepathingWithCharacterEvasion(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)), Kel::CharacterEvasion::OnlyStationaryCharacters);
    auto walkers = Ostra::FindObjectsOfType<Kel::NPC>();
    for (auto _ : state) {
        // With at most 16 characters, i / 20 stays 0, so all of them ask for the same target, (16,
        // -6).
        for (size_t i = 0; i < walkers.size(); ++i)
            walkers[i]->MoveToPoint(Vector3(16.0f, -6.0f + 1.2f * static_cast<float>(i / 20), 0.0f), false,
                                    true);
        state.PauseTiming();
        // Ending the paths makes the characters stand again, so the next pass meets the same
        // situation. The clock is stopped so that this is not counted.
        for (Kel::NPC* walker : walkers)
            walker->EndPath();
        state.ResumeTiming();
    }
    // A pass makes one request per character, so 10 passes with 16 characters count as 160 items
    // and the rate is per request.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RepathingWithCharacterEvasion)
    ->RangeMultiplier(2)
    ->Range(2, 16)
    ->ArgName("characters")
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// A rolling floor of 26 x 20 unit cells with two walls 20 cells long between them: 1,000
// triangles. The route from one corner to the other weaves round both walls.
void AddRollingFloor() {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // Height depends on position alone, so corners where neighbouring cells meet come out at
    // exactly the same point, although each cell adds four vertices of its own.
    auto height = [](float x, float z) { return 0.5f * std::sin(0.3f * x) * std::cos(0.2f * z); };
    for (int i = 0; i < 26; ++i)
        for (int j = 0; j < 20; ++j) {
            // Leaving cells out makes the walls: column 9 is open only from z = 14 upwards and
            // column 18 only below it, so a route must change sides between them. The 14 + 6
            // missing cells leave 520 - 20 = 500, with two triangles each.
            if ((i == 9 && j < 14) || (i == 18 && j >= 14)) continue;
            // Index of the cell's first vertex. The corners follow in the order (0,0), (1,0),
            // (0,1), (1,1), so base + 1 is one step in x and base + 2 one step in z.
            const int base = static_cast<int>(vertices.size());
            for (const auto& [dx, dz] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                const float x = static_cast<float>(i + dx), z = static_cast<float>(j + dz);
                vertices.emplace_back(x, height(x, z), z);
            }
            // Both triangles wind the same way and share the diagonal from base + 1 to base + 2.
            // For the second cell base is 4, which gives 4, 6, 5 and 5, 6, 7.
            triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
        }
    Ostra::NavMesh::AddTriangles(vertices, triangles);
}

// A path query on the engine's navigation mesh of 1,000 triangles, its joins already made.
void BM_NavMeshQuery3D(benchmark::State& state) {
    Ostra::Engine::Reset();
    AddRollingFloor();
    const int triangleCount = Ostra::NavMesh::triangleCount();
    const Vector3 start(1.0f, 0.2f, 1.0f), end(25.0f, 0.0f, 19.0f);
    size_t corners = 0;
    for (auto _ : state) {
        Ostra::NavMeshPath path;
        Ostra::NavMesh::CalculatePath(start, end, path);
        corners = path.corners.size();
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["triangles"] = static_cast<double>(triangleCount);
    state.counters["corners"] = static_cast<double>(corners);
    Ostra::Engine::Reset();
}
BENCHMARK(BM_NavMeshQuery3D)->Unit(benchmark::kMicrosecond);

// The same query right after the mesh changed: the triangles are joined again first.
void BM_NavMeshRejoinAndQuery3D(benchmark::State& state) {
    Ostra::Engine::Reset();
    AddRollingFloor();
    for (auto _ : state) {
        // The spare triangle lies between x = -2 and x = -1, clear of the floor that begins at x =
        // 0, and goes as soon as it is added. The mesh is back to its 1,000 triangles and the same
        // route, yet it has changed, so the joins are due again. Both changes are part of the
        // measured time.
        Ostra::NavMesh::RemoveTriangles(
            Ostra::NavMesh::AddTriangles({{-2, 0, 0}, {-2, 0, 1}, {-1, 0, 0}}, {0, 1, 2}));
        Ostra::NavMeshPath path;
        Ostra::NavMesh::CalculatePath({1.0f, 0.2f, 1.0f}, {25.0f, 0.0f, 19.0f}, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    Ostra::Engine::Reset();
}
BENCHMARK(BM_NavMeshRejoinAndQuery3D)->Unit(benchmark::kMicrosecond);

} // namespace

// The late step of a scene whose N sprites follow four sorting maps of ten bands each.
void BM_LateStepOfSortingMapFollowers(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Ostra::Engine::Reset();
    Kel::ResetStatics();
    Ostra::Resources::Add("References", KelTest::MakeReferences(std::make_shared<Kel::SettingsManager>()));
    Ostra::SceneManager::AddToBuild("Bench", [count](Ostra::Scene) {
        KelTest::MakeSceneEngine();
        auto* camera = Ostra::SceneObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        camera->AddComponent<Ostra::Camera>()->SetOrthographic(true);
        std::vector<Kel::SortingMap*> maps;
        for (int m = 0; m < 4; ++m) {
            auto* map = Ostra::SceneObject::Create("SortingMap")->AddComponent<Kel::SortingMap>();
            for (int band = 0; band < 10; ++band)
                map->sortingAreas.emplace_back(static_cast<float>(band + 1), band);
            maps.push_back(map);
        }
        auto* scene = Ostra::FindObjectOfType<Kel::SceneSettings>();
        scene->sharedLayerSeparationDistance = 0.01f;
        for (int i = 0; i < count; ++i) {
            auto* sprite = Ostra::SceneObject::Create("Sprite");
            // Spreads the sprites over 37 heights and 11 depths, and over the four maps in turn.
            // Sprite 50 stands at y = 13, z = 6 and follows maps[2].
            sprite->transform().SetPosition(
                Vector3(0.0f, static_cast<float>(i % 37), static_cast<float>(i % 11)));
            sprite->AddComponent<Ostra::SpriteRenderer>();
            sprite->AddComponent<Kel::FollowSortingMap>()->SetSortingMap(maps[static_cast<size_t>(i % 4)]);
        }
    });
    Ostra::SceneManager::LoadScene("Bench");
    Ostra::Engine::Instance().RunFrame(0.02f);
    // The late step is called on the handler directly, so the rest of a frame is not measured. One
    // ordinary frame has already run, which keeps start-up out of the first sample.
    Kel::StateHandler* handler = Kel::KickStarter::stateHandler();
    for (auto _ : state)
        handler->LateUpdate();
    state.SetComplexityN(state.range(0));
    Ostra::Engine::Reset();
    Kel::ResetStatics();
}
BENCHMARK(BM_LateStepOfSortingMapFollowers)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

BENCHMARK_MAIN();
