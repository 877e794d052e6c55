/*
 * Measures how long composing one picture takes as the number of meshes or canvas images grows.
 * Both benchmarks reset the engine, build a scene, and then call only FrameComposer::Compose in
 * the timed loop, so scene building and frame updates stay out of the figures. The screen and the
 * picture have the same size of 640 by 360. The count is passed on as N so that the library can
 * fit the times to N log N, the growth expected from sorting. No main is defined here, so another
 * file or library in the program has to supply it.
 */
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/FrameComposer.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/PixelBuffer.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Ostra;

// Used for both the mesh and the item count of the benchmark, so the reported triangles per second
// stay right when it changes.
constexpr int discSteps = 32;

// Builds a flat fan around vertex 0 with a radius of 0.4. The rim takes vertices 1 to 32, which
// gives 33 vertices and 32 triangles.
std::shared_ptr<Mesh> Disc() {
    auto mesh = std::make_shared<Mesh>("Disc");
    mesh->vertices.push_back(Vector3::zero());
    for (int step = 0; step < discSteps; ++step) {
        const float angle = 6.2831853f * static_cast<float>(step) / discSteps;
        mesh->vertices.push_back({0.4f * std::cos(angle), 0.4f * std::sin(angle), 0.0f});
        // The remainder closes the fan: step 0 gives the triangle 0, 1, 2 and the last step, 31,
        // gives 0, 32, 1.
        mesh->triangles.insert(mesh->triangles.end(), {0, 1 + step, 1 + (step + 1) % discSteps});
    }
    return mesh;
}

// The picture of a frame showing `count` discs of 32 triangles each, at depths that all differ,
// through an orthographic camera: the triangles are projected, sorted far to near and filled.
void BM_PaintMeshes(benchmark::State& state) {
    // The library may call this function several times for one count, and each call must start
    // from an empty world.
    Engine::Reset();
    Screen::SetSize(640, 360);
    const int count = static_cast<int>(state.range(0));
    SceneObject* eye = SceneObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(9.0f);
    // One mesh and one material serve all discs, so a larger count adds objects and triangles but
    // no further copies of the geometry.
    const auto mesh = Disc();
    const auto material = std::make_shared<Material>();
    // The smallest square grid that holds all discs: 16 discs give 4 columns spaced 4 apart, and
    // 1024 give 32 columns spaced 0.5 apart. At that spacing the discs, 0.8 wide, overlap their
    // neighbours.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        SceneObject* object = SceneObject::Create("Disc");
        object->transform().SetPosition({static_cast<float>(i % columns) * 16.0f / columns - 8.0f,
                                         static_cast<float>(i / columns) * 16.0f / columns - 8.0f,
                                         static_cast<float>(i % 7)});
        object->AddComponent<MeshFilter>()->mesh = mesh;
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    // Allocated once outside the loop, so the timing covers filling the pixels and not obtaining
    // the memory.
    PixelBuffer picture(640, 360);
    for (auto _ : state) {
        FrameComposer::Compose(picture, Color::black());
        // Makes the pixels count as used, so the compiler cannot drop the work as having no
        // effect.
        benchmark::DoNotOptimize(picture.data().data());
    }
    state.SetComplexityN(count);
    // Items are triangles here, not discs.
    state.SetItemsProcessed(state.iterations() * count * discSteps);
    Engine::Reset();
}
BENCHMARK(BM_PaintMeshes)
    ->RangeMultiplier(4)
    ->Range(16, 1024)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// The picture of a frame showing `count` images of an overlay canvas, in rows of ten under panels
// of their own, made in reverse order: they are sorted by canvas and hierarchy, then filled.
void BM_PaintGraphics(benchmark::State& state) {
    Engine::Reset();
    Screen::SetSize(640, 360);
    const int count = static_cast<int>(state.range(0));
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<UI::RectTransform>();
    root->AddComponent<UI::Canvas>();
    std::vector<SceneObject*> rows;
    // Rounds up so that a partly filled last row gets its panel: 16 images need 2 rows. The panels
    // must exist before the images, which are attached to them by index.
    for (int r = 0; r < (count + 9) / 10; ++r) {
        SceneObject* row = SceneObject::Create("Row");
        row->transform().SetParent(&root->transform(), false);
        row->AddComponent<UI::RectTransform>()->SetSizeDelta({600.0f, 20.0f});
        rows.push_back(row);
    }
    for (int i = count - 1; i >= 0; --i) {
        SceneObject* image = SceneObject::Create("Image");
        image->transform().SetParent(&rows[static_cast<std::size_t>(i / 10)]->transform(), false);
        auto* rect = image->AddComponent<UI::RectTransform>();
        rect->SetSizeDelta({40.0f, 20.0f});
        // Columns run from -225 to 225 in steps of 50, leaving gaps of 10 between images 40 wide.
        // Rows start again at the bottom after 16, so image 163 lands on (-75, -160), the same
        // offset as image 3; larger counts therefore stack images instead of leaving the picture.
        rect->SetAnchoredPosition(
            {static_cast<float>(i % 10) * 50.0f - 225.0f, static_cast<float>(i / 10 % 16) * 20.0f - 160.0f});
        image->AddComponent<UI::Image>()->color = Color(0.2f, 0.4f, 0.8f, 1.0f);
    }
    PixelBuffer picture(640, 360);
    for (auto _ : state) {
        FrameComposer::Compose(picture, Color::black());
        benchmark::DoNotOptimize(picture.data().data());
    }
    state.SetComplexityN(count);
    // Items are images here; the row panels are not counted.
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Reset();
}
// Runs with 16, 64, 256 and 1024 images, the same counts as the mesh benchmark.
BENCHMARK(BM_PaintGraphics)
    ->RangeMultiplier(4)
    ->Range(16, 1024)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

} // namespace
