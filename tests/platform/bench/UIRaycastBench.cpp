/*
 * Measures how two UI costs grow with the number of Image graphics: a raycast through the event
 * system over a tiled screen, and switching images off and on. Both benchmarks reset the engine,
 * build a canvas scene through MakeRect, time only the loop, and reset again so that no scene is
 * left for the next one. Each gives its image count to the library, which fits the times against a
 * linear cost.
 */
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace Ostra;
using namespace Ostra::UI;

RectTransform* MakeRect(Transform* parent, Vector2 position, Vector2 size) {
    SceneObject* o = SceneObject::Create("Rect");
    if (parent) o->transform().SetParent(parent, false);
    RectTransform* r = o->AddComponent<RectTransform>();
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

// One raycast of the event system over a screen tiled by `count` images in rows of panels,
// at a point that moves each time; every point hits one image.
void BM_RaycastAllOverGraphics(benchmark::State& state) {
    Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    EventSystem* events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    // Rounding up both ways leaves room for the whole count: 1000 images give 32 columns and 32
    // rows, and the last row takes the 8 left over.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Vector2 cell(screen.x / static_cast<float>(columns), screen.y / static_cast<float>(rows));
    for (int row = 0, made = 0; row < rows; ++row) {
        // Positions count from the middle of the parent, so half the screen is taken off. With 10
        // rows, row 0 has its centre at 0.05 - 0.5 = -0.45 of the screen height.
        const float y = (static_cast<float>(row) + 0.5f) * cell.y - screen.y / 2;
        RectTransform* panel = MakeRect(&root->transform(), {0, y}, {screen.x, cell.y});
        for (int column = 0; column < columns && made < count; ++column, ++made) {
            const float x = (static_cast<float>(column) + 0.5f) * cell.x - screen.x / 2;
            MakeRect(&panel->transform(), {x, 0}, cell)->sceneObject().AddComponent<Image>();
        }
    }
    // One frame runs before the timed loop, so what the engine does in a first frame for the new
    // components is not measured.
    Engine::Instance().RunFrame(0.016f);
    PointerEventData data;
    std::vector<RaycastResult> results;
    int step = 0;
    for (auto _ : state) {
        // Multiplying and wrapping spreads the points in a repeatable way: step 0 gives (3.5,
        // 5.5), step 1 gives (40.5, 58.5), and at step 52 x wraps to 14.5.
        data.position =
            Vector2(static_cast<float>(step * 37 % 1913) + 3.5f, static_cast<float>(step * 53 % 1069) + 5.5f);
        events->RaycastAll(data, results);
        benchmark::DoNotOptimize(results.data());
        ++step;
    }
    state.SetComplexityN(count);
    // Items are graphics under test, not raycasts, so runs with different counts compare per
    // graphic.
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Reset();
}
BENCHMARK(BM_RaycastAllOverGraphics)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Every graphic switched off, first made first, and on again: the registry's sign-outs and
// sign-ins cost the same however many graphics there are.
void BM_SwitchGraphicsOffAndOn(benchmark::State& state) {
    Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    std::vector<Image*> images;
    for (int i = 0; i < count; ++i)
        images.push_back(MakeRect(&root->transform(), {}, {10, 10})->sceneObject().AddComponent<Image>());
    // An iteration ends with the images enabled, so the next one starts from the same state.
    for (auto _ : state) {
        for (Image* image : images)
            image->SetEnabled(false);
        for (Image* image : images)
            image->SetEnabled(true);
    }
    state.SetComplexityN(count);
    // Two switches per image: 1000 images make 2000 items an iteration.
    state.SetItemsProcessed(state.iterations() * count * 2);
    Engine::Reset();
}
BENCHMARK(BM_SwitchGraphicsOffAndOn)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
