/*
 * Times one engine frame with many menus present, a quarter of them on. Each benchmark passes its
 * sizes to MenusFrame, which has FreshWorld reset the engine, load a scene, author the menus and
 * rebuild the run-time copies before the clock starts. The three variants differ in what a menu is
 * made of: plain elements, elements bound to UI rectangles in the scene, or labelled buttons.
 * World and statics are process-wide, so they are reset both before and after a measurement.
 */
#include "cameras/MainCamera.h"
#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuElement.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "tests/support/kel/KelFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A clickable slot that draws its background; bound to a UI rectangle in engine UI menus.
class BenchElement : public Kel::MenuElement {
public:
    BenchElement() {
        isClickable = true;
        numSlots = 1;
        sizeType = Kel::Kel_SizeType::AbsolutePixels;
        slotSize = Ostra::Vector2(80.0f, 30.0f);
    }
    std::shared_ptr<Kel::MenuElement> DuplicateSelf(bool, bool) override {
        // The copy's slotRect stays unbound until LoadOstraUI links it, so a run-time copy does
        // not inherit a rectangle from the authored element.
        auto copy = std::make_shared<BenchElement>();
        copy->Copy(*this);
        return copy;
    }
    void LoadOstraUI(Kel::Menu*, Ostra::UI::Canvas* canvas, bool) override {
        slotRect = LinkUIElement<Ostra::UI::RectTransform>(canvas);
    }
    Ostra::UI::RectTransform* GetRectTransform(int) override { return slotRect.Get(); }

    Ostra::Ref<Ostra::UI::RectTransform> slotRect;
};

// Gives each linked UI object its own ID. An engine UI menu of 10 elements takes 12: canvas,
// boundary and one per element, so the first menu uses 1 to 12 and the second starts at 13.
int nextConstantID = 1;

Ostra::SceneObject* Child(Ostra::SceneObject& parent, const std::string& name, int constantID,
                          Ostra::Vector2 size) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->transform().SetParent(&parent.transform(), false);
    object->AddComponent<Ostra::UI::RectTransform>()->SetSizeDelta(size);
    object->AddComponent<Kel::ConstantID>()->constantID = constantID;
    return object;
}

// One authored menu of `elements` elements; an engine UI menu also gets its canvas in the scene.
std::shared_ptr<Kel::Menu> MakeMenu(int id, int elements, bool engineUI, bool buttons) {
    auto menu = std::make_shared<Kel::Menu>();
    menu->id = id;
    menu->title = "Menu " + std::to_string(id);
    menu->appearType = Kel::AppearType::Manual;
    menu->positionType = Kel::Kel_PositionType::Aligned;
    menu->alignment = Ostra::TextAnchor::UpperLeft;
    menu->orientation = Kel::MenuOrientation::Vertical;
    menu->spacing = 0.5f;
    // The menu and its elements share this one small texture, so the number of textures grows with
    // the menus and not with the elements.
    menu->backgroundTexture = std::make_shared<Ostra::Texture2D>(2, 2);
    Ostra::SceneObject* canvas = nullptr;
    if (engineUI) {
        menu->menuSource = Kel::MenuSource::OstraUiInScene;
        canvas = Ostra::SceneObject::Create("Canvas " + std::to_string(id));
        canvas->AddComponent<Ostra::UI::Canvas>();
        menu->canvasID = nextConstantID++;
        canvas->AddComponent<Kel::ConstantID>()->constantID = menu->canvasID;
        menu->rectTransformID = nextConstantID++;
        Child(*canvas, "Boundary", menu->rectTransformID, Ostra::Vector2(200.0f, 400.0f));
    }
    for (int e = 0; e < elements; ++e) {
        std::shared_ptr<Kel::MenuElement> element;
        if (buttons) {
            auto button = std::make_shared<Kel::MenuButton>();
            // Declare runs first, so that the label and the fields set below are not overwritten
            // by it.
            button->Declare();
            button->label = "Button label " + std::to_string(e);
            element = button;
        } else {
            element = std::make_shared<BenchElement>();
        }
        element->ID = e;
        element->title = "Element " + std::to_string(e);
        element->backgroundTexture = menu->backgroundTexture;
        // Framework menus have no canvas and skip this; their elements are not linked to any scene
        // object.
        if (canvas != nullptr) {
            element->linkedUiID = nextConstantID++;
            Child(*canvas, element->title, element->linkedUiID, Ostra::Vector2(80.0f, 30.0f));
        }
        menu->elements.push_back(element);
    }
    return menu;
}

// A started scene with the menus built; the first `on` of them are on, the pointer over the first.
void FreshWorld(int menus, int elements, int on, bool engineUI, bool buttons) {
    // The old world goes before the statics, and the new references are registered before the
    // scene loads, since the scene's engine is built on top of them.
    Ostra::Engine::Reset();
    Kel::ResetStatics();
    nextConstantID = 1;
    auto references = KelTest::MakeReferences(std::make_shared<Kel::SettingsManager>());
    Ostra::Resources::Add("References", references);
    // Every scene has its main camera; the registry finds it once.
    Ostra::SceneManager::AddToBuild("Bench", [](Ostra::Scene) {
        KelTest::MakeSceneEngine();
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Ostra::Camera>();
        camera->AddComponent<Kel::MainCamera>();
    });
    Ostra::SceneManager::LoadScene("Bench");
    // One frame lets the scene's objects start before menus are added.
    Ostra::Engine::Instance().RunFrame(0.02f);
    for (int m = 0; m < menus; ++m)
        references->menuManager->menus.push_back(MakeMenu(m, elements, engineUI, buttons));
    Kel::PlayerMenus* runtime = Kel::KickStarter::playerMenus();
    // The menus were authored after the scene started, so the run-time copies have to be built
    // again by hand. TurnOn below must act on those copies, not on the authored menus.
    runtime->RebuildMenus(references->menuManager);
    for (int m = 0; m < on; ++m)
        runtime->menus[static_cast<std::size_t>(m)]->TurnOn(false);
    // Given from the bottom of the screen: at a height of 1080 this is 20 pixels below the top,
    // over a menu aligned to the upper left.
    Ostra::InputDriver::SetMousePosition(Ostra::Vector2(40.0f, 1060.0f));
    // These untimed frames take the first-use work, so that the timed ones measure a steady state.
    Ostra::Engine::Instance().RunFrames(5, 0.02f);
}

// Kept out of line so a profiler can count the timed frames alone.
[[gnu::noinline]] void TimedFrame(Ostra::Engine& engine) {
    engine.RunFrame(0.02f);
}

// One frame: the menus' input, update and (for framework menus) the immediate-mode drawing pass.
void MenusFrame(benchmark::State& state, bool engineUI, bool buttons = false) {
    const int menus = static_cast<int>(state.range(0));
    const int elements = static_cast<int>(state.range(1));
    // Whole-number division: 20 menus give 5 on, and fewer than 4 would give none.
    FreshWorld(menus, elements, menus / 4, engineUI, buttons);
    Ostra::Engine& engine = Ostra::Engine::Instance();
    for (auto _ : state)
        TimedFrame(engine);
    // Items are authored elements, including those of menus that are off: 20 menus of 10 count as
    // 200 per frame.
    state.SetItemsProcessed(state.iterations() * menus * elements);
    state.counters["menus"] = menus;
    state.counters["elements"] = elements;
    Ostra::Engine::Reset();
    Kel::ResetStatics();
}

void BM_FrameworkMenusFrame(benchmark::State& state) {
    MenusFrame(state, false);
}
void BM_EngineUIMenusFrame(benchmark::State& state) {
    MenusFrame(state, true);
}
// Labelled buttons: the per-frame label text work.
void BM_ButtonMenusFrame(benchmark::State& state) {
    MenusFrame(state, false, true);
}

// 20 menus of 10 elements with 5 on, then twice and four times the menus, and twice the elements.
void Sizes(benchmark::internal::Benchmark* benchmark) {
    // The totals pair up, which separates the cost of a menu from that of an element: 40 x 10 and
    // 20 x 20 both hold 400 elements, 80 x 10 and 20 x 40 both hold 800. The number of menus on
    // differs within a pair, 10 against 5 in the first.
    benchmark->Args({20, 10})->Args({40, 10})->Args({80, 10})->Args({20, 20})->Args({20, 40});
    benchmark->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_FrameworkMenusFrame)->Apply(Sizes);
BENCHMARK(BM_EngineUIMenusFrame)->Apply(Sizes);
BENCHMARK(BM_ButtonMenusFrame)->Apply(Sizes);

} // namespace

// Stands outside the unnamed namespace because it defines the program's main.
BENCHMARK_MAIN();
