#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Ostra;

// 1,000 colliders on a 40 x 25 grid, one unit apart; shapes alternate so every kind is tested.
void Build2D() {
    Engine::Reset();
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = SceneObject::Create("Collider");
        o->transform().SetPosition(Vector3(static_cast<float>(i % 40), static_cast<float>(i / 40), 0));
        if (i % 3 == 0)
            o->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        else if (i % 3 == 1)
            o->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
        else
            o->AddComponent<PolygonCollider2D>()->SetPath(0, {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0, 0.3f}});
    }
}

void BM_Physics2DOverlapPoint(benchmark::State& state) {
    Build2D();
    int i = 0;
    for (auto _ : state) {
        const Vector2 p(static_cast<float>(i % 40) + 0.1f, static_cast<float>((i / 40) % 25));
        benchmark::DoNotOptimize(Physics2D::OverlapPoint(p));
        ++i;
    }
    Engine::Reset();
}
BENCHMARK(BM_Physics2DOverlapPoint);

void BM_Physics2DRaycast(benchmark::State& state) {
    Build2D();
    int i = 0;
    for (auto _ : state) {
        const Vector2 origin(-1.0f, static_cast<float>(i % 25) + 0.1f);
        benchmark::DoNotOptimize(Physics2D::Raycast(origin, Vector2(1.0f, 0.05f), 10.0f));
        ++i;
    }
    Engine::Reset();
}
BENCHMARK(BM_Physics2DRaycast);

void BM_PhysicsRaycast(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = SceneObject::Create("Collider");
        o->transform().SetPosition(Vector3(static_cast<float>(i % 10) * 2,
                                           static_cast<float>((i / 10) % 10) * 2,
                                           static_cast<float>(i / 100) * 2));
        if (i % 2 == 0)
            o->AddComponent<BoxCollider>();
        else
            o->AddComponent<SphereCollider>();
    }
    int i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Vector3 origin(static_cast<float>(i % 10) * 2, static_cast<float>((i / 10) % 10) * 2, -5);
        benchmark::DoNotOptimize(Physics::Raycast(Ray(origin, Vector3(0.01f, 0, 1)), hit, 10.0f));
        ++i;
    }
    Engine::Reset();
}
BENCHMARK(BM_PhysicsRaycast);

} // namespace
