#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FrameComposer.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/PixelBuffer.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace Ostra;

constexpr int discSteps = 32;

std::shared_ptr<Mesh> Disc() {
    auto mesh = std::make_shared<Mesh>("Disc");
    mesh->vertices.push_back(Vector3::zero());
    for (int step = 0; step < discSteps; ++step) {
        const float angle = 6.2831853f * static_cast<float>(step) / discSteps;
        mesh->vertices.push_back({0.4f * std::cos(angle), 0.4f * std::sin(angle), 0.0f});
        mesh->triangles.insert(mesh->triangles.end(), {0, 1 + step, 1 + (step + 1) % discSteps});
    }
    return mesh;
}

// The picture of a frame showing `count` discs of 32 triangles each, at depths that all differ,
// through an orthographic camera: the triangles are projected, sorted far to near and filled.
void BM_PaintMeshes(benchmark::State& state) {
    Engine::Reset();
    Screen::SetSize(640, 360);
    const int count = static_cast<int>(state.range(0));
    SceneObject* eye = SceneObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(9.0f);
    const auto mesh = Disc();
    const auto material = std::make_shared<Material>();
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        SceneObject* object = SceneObject::Create("Disc");
        object->transform().SetPosition({static_cast<float>(i % columns) * 16.0f / columns - 8.0f,
                                         static_cast<float>(i / columns) * 16.0f / columns - 8.0f,
                                         static_cast<float>(i % 7)});
        object->AddComponent<MeshFilter>()->mesh = mesh;
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    PixelBuffer picture(640, 360);
    for (auto _ : state) {
        FrameComposer::Compose(picture, Color::black());
        benchmark::DoNotOptimize(picture.data().data());
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count * discSteps);
    Engine::Reset();
}
BENCHMARK(BM_PaintMeshes)
    ->RangeMultiplier(4)
    ->Range(16, 1024)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

} // namespace
