#include "pathpuzzle/VarrowsGame.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionsManager.h"
#include "actions/ActionComment.h"
#include "actions/ActionSoundShot.h"
#include "actions/ActionVarCheck.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SceneManager.h"
#include "core/SettingsManager.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/VariablesManager.h"
#include "interaction/CursorManager.h"
#include "menus/MenuManager.h"
#include "pathpuzzle/LevelMenu.h"
#include "pathpuzzle/Localization.h"
#include "pathpuzzle/MainScript.h"
#include "pathpuzzle/MusicScript.h"
#include "pathpuzzle/PanelMain.h"
#include "pathpuzzle/Panels.h"
#include "pathpuzzle/TipPanel.h"
#include "pathpuzzle/TouchDots.h"
#include "pathpuzzle/Varrow.h"
#include "pathpuzzle/WinPanel.h"
#include "platform/AudioClip.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/TextAnchor.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"
#include "speech/SpeechManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace Zarnet_Varrows {

namespace {

using Ostra::SceneObject;
using Ostra::Vector2;
using Ostra::UI::RectTransform;

// The screens are laid out in canvas units, one per screen pixel, from the centre of the screen.
// The camera shows 10.8 world units from the bottom of the screen to the top, so on a screen
// 1080 pixels high a canvas unit is 0.01 world units and the board's units are 1.
constexpr float cameraSize = 5.4f;
constexpr float canvasDistance = 10.0f;
// The board is 8 units wide, drawn 100 canvas units to its unit.
constexpr float boardScale = 100.0f;
constexpr Vector2 buttonSize{360.0f, 100.0f};
constexpr Vector2 cornerButtonSize{200.0f, 80.0f};
// The dialogs' boxes are dark, so that their white titles read.
constexpr Ostra::Color dialogColour{0.22f, 0.26f, 0.36f, 1.0f};
constexpr Ostra::Color buttonColour{0.16f, 0.3f, 0.55f, 1.0f};
// The level menu: two pages of 5 rows of 10 level buttons, and a dot per page.
constexpr int levelPages = 2;
constexpr int levelButtonColumns = 10;
constexpr int levelButtonRows = 5;
constexpr Vector2 levelButtonSpacing{100.0f, 100.0f};
constexpr Vector2 pageSize{1000.0f, 500.0f};
constexpr float pageDotSpacing = 60.0f;
constexpr Vector2 pageDotSize{40.0f, 40.0f};

// The sprites: a cell's tile, a link from a cell's centre to its right neighbour's, a dot and the
// board's 8-unit square, drawn white to be tinted with their colour (the board is dark); and the
// padlock of a locked level.
struct Sprites {
    std::shared_ptr<Ostra::Sprite> square;
    std::shared_ptr<Ostra::Sprite> link;
    std::shared_ptr<Ostra::Sprite> dot;
    std::shared_ptr<Ostra::Sprite> board;
    std::shared_ptr<Ostra::Sprite> padlock;
};

// A picture made pixel by pixel: `shade` gives each pixel's colour from its centre in the unit
// square, (0, 0) bottom left.
std::shared_ptr<Ostra::Texture2D> Picture(const char* name, int width, int height,
                                          const std::function<Ostra::Color(float, float)>& shade) {
    auto texture = std::make_shared<Ostra::Texture2D>(width, height);
    texture->SetName(name);
    std::vector<Ostra::Color> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(shade((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                   (static_cast<float>(y) + 0.5f) / static_cast<float>(height)));
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

// Inside a square with rounded corners that leaves `margin` free on each side.
bool InRoundedSquare(float u, float v, float margin, float radius) {
    const float dx = std::max(std::abs(u - 0.5f) - (0.5f - margin - radius), 0.0f);
    const float dy = std::max(std::abs(v - 0.5f) - (0.5f - margin - radius), 0.0f);
    return std::abs(u - 0.5f) <= 0.5f - margin && std::abs(v - 0.5f) <= 0.5f - margin &&
           dx * dx + dy * dy <= radius * radius;
}

Sprites MakeSprites() {
    const Ostra::Color white = Ostra::Color::white();
    const Ostra::Color clear = Ostra::Color::clear();
    auto tile = Picture("varrows/tile", 32, 32, [&](float u, float v) {
        return InRoundedSquare(u, v, 0.06f, 0.15f) ? white : clear;
    });
    auto bar = Picture("varrows/link", 32, 8,
                       [&](float, float v) { return std::abs(v - 0.5f) < 0.3f ? white : clear; });
    auto dot = Picture("varrows/dot", 32, 32, [&](float u, float v) {
        const float du = u - 0.5f, dv = v - 0.5f;
        return du * du + dv * dv <= 0.2f ? white : clear;
    });
    // The board: a dark panel with a lighter rim.
    auto board = Picture("varrows/board", 64, 64, [](float u, float v) {
        if (!InRoundedSquare(u, v, 0.0f, 0.04f)) return Ostra::Color::clear();
        return InRoundedSquare(u, v, 0.02f, 0.03f) ? Ostra::Color(0.08f, 0.1f, 0.16f, 1.0f)
                                                   : Ostra::Color(0.45f, 0.5f, 0.6f, 1.0f);
    });
    // A locked level's padlock: a dark body under its shackle.
    auto padlock = Picture("varrows/padlock", 32, 32, [](float u, float v) {
        const Ostra::Color dark(0.2f, 0.22f, 0.28f, 1.0f);
        if (u > 0.28f && u < 0.72f && v > 0.2f && v < 0.52f) return dark;
        const float du = u - 0.5f, dv = v - 0.52f;
        const float r = std::sqrt(du * du + dv * dv);
        return dv > 0.0f && r > 0.11f && r < 0.17f ? dark : Ostra::Color::clear();
    });
    return {Ostra::Sprite::Create(tile, Ostra::Rect(0.0f, 0.0f, 32.0f, 32.0f), {0.5f, 0.5f}, 32.0f),
            Ostra::Sprite::Create(bar, Ostra::Rect(0.0f, 0.0f, 32.0f, 8.0f), {0.0f, 0.5f}, 32.0f),
            Ostra::Sprite::Create(dot, Ostra::Rect(0.0f, 0.0f, 32.0f, 32.0f), {0.5f, 0.5f}, 32.0f),
            Ostra::Sprite::Create(board, Ostra::Rect(0.0f, 0.0f, 64.0f, 64.0f), {0.5f, 0.5f}, 8.0f),
            Ostra::Sprite::Create(padlock, Ostra::Rect(0.0f, 0.0f, 32.0f, 32.0f))};
}

// The main camera of the open scenes, made in the scene being built when there is none yet: the
// scenes open one another additively and share it.
Ostra::Camera* SceneCamera() {
    if (Ostra::Camera* camera = Ostra::Camera::main()) return camera;
    SceneObject* object = SceneObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0.0f, 0.0f, -canvasDistance});
    Ostra::Camera* camera = object->AddComponent<Ostra::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(cameraSize);
    return camera;
}

// Pointer events for the screens' buttons, likewise shared.
void SceneEventSystem() {
    if (Ostra::UI::EventSystem::current() != nullptr) return;
    SceneObject* object = SceneObject::Create("EventSystem");
    object->AddComponent<Ostra::UI::EventSystem>();
    object->AddComponent<Ostra::UI::StandaloneInputModule>();
}

SceneObject* Make(const char* name, SceneObject* parent = nullptr) {
    SceneObject* object = SceneObject::Create(name);
    if (parent != nullptr) object->transform().SetParent(&parent->transform(), false);
    return object;
}

// A rectangle of the given size centred at `position` from its parent's centre.
SceneObject* Rect(const char* name, SceneObject* parent, Vector2 position, Vector2 size) {
    SceneObject* object = Make(name, parent);
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// A rectangle covering its parent's.
SceneObject* Panel(const char* name, SceneObject* parent) {
    SceneObject* object = Make(name, parent);
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(Vector2::zero());
    rect->SetAnchorMax(Vector2::one());
    rect->SetSizeDelta(Vector2::zero());
    rect->SetAnchoredPosition(Vector2::zero());
    return object;
}

// The root of a screen: a canvas before the main camera covering the screen.
SceneObject* ScreenCanvas(const char* name) {
    SceneObject* object = Make(name);
    RectTransform* rect = object->AddComponent<RectTransform>();
    Ostra::UI::Canvas* canvas = object->AddComponent<Ostra::UI::Canvas>();
    canvas->SetRenderMode(Ostra::UI::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(SceneCamera());
    canvas->SetPlaneDistance(canvasDistance);
    // Placed now, so the board's colliders sit where the screen shows them from the first frame.
    rect->rect();
    SceneEventSystem();
    return object;
}

// Text centred in its rectangle, in a size that fits its height; it only shows, so the pointer
// goes through it.
Ostra::UI::Text* CentredText(SceneObject* object, float height) {
    auto* text = object->AddComponent<Ostra::UI::Text>();
    text->raycastTarget = false;
    text->alignment = Ostra::TextAnchor::MiddleCenter;
    text->fontSize = static_cast<int>(height * 0.4f);
    return text;
}

SceneObject* Label(const char* name, SceneObject* parent, Vector2 position, Vector2 size = {600.0f, 60.0f}) {
    SceneObject* object = Rect(name, parent, position, size);
    CentredText(object, size.y);
    return object;
}

// A button with an image and a text child "Text".
SceneObject* Button(const char* name, SceneObject* parent, Vector2 position, Vector2 size,
                    std::function<void()> onClick) {
    SceneObject* object = Rect(name, parent, position, size);
    // A dark blue face, so that its white text reads.
    object->AddComponent<Ostra::UI::Image>()->color = buttonColour;
    Ostra::UI::Button* button = object->AddComponent<Ostra::UI::Button>();
    if (onClick) button->onClick.Add(std::move(onClick));
    CentredText(Panel("Text", object), size.y);
    return object;
}

// The label of a button or toggle is the language file's text of `key`.
SceneObject* Labelled(SceneObject* control, const char* key) {
    ChildNamed(control, "Text")->AddComponent<TextLocalizer>(key);
    return control;
}

SceneObject* Toggle(const char* name, SceneObject* parent, Vector2 position) {
    SceneObject* object = Rect(name, parent, position, {100.0f, 100.0f});
    object->AddComponent<Ostra::UI::Image>()->color = buttonColour;
    object->AddComponent<Ostra::UI::Toggle>();
    CentredText(Panel("Text", object), 60.0f);
    return Labelled(object, name);
}

// The full-screen fade image, over everything else of its canvas.
SceneObject* Mask(SceneObject* canvas) {
    SceneObject* mask = Panel("mask", canvas);
    mask->AddComponent<Ostra::UI::Image>()->color = Ostra::Color::clear();
    mask->SetActive(false);
    return mask;
}

void SpriteTemplate(const char* path, std::shared_ptr<Ostra::Sprite> sprite, float scale) {
    Ostra::Resources::AddTemplate(path, [sprite = std::move(sprite), scale](SceneObject& root) {
        root.AddComponent<Ostra::SpriteRenderer>()->sprite = sprite;
        root.transform().SetLocalScale(Ostra::Vector3::one() * scale);
    });
}

// Sounds are silent clips of these lengths: the engine's audio only follows what plays.
void SoundClip(const char* name, float seconds) {
    constexpr int rate = 44100;
    Ostra::Resources::Add(std::string("sound/") + name,
                          Ostra::AudioClip::Create(name, static_cast<int>(seconds * rate), 1, rate, false));
}

} // namespace

void VarrowsGame::RegisterContent() {
    RegisterBoardContent();
    RegisterClickList();
}

void VarrowsGame::RegisterBoardContent() {
    const Sprites sprites = MakeSprites();
    Ostra::Resources::Add("varrows/board", sprites.board);
    SpriteTemplate("varrows/square", sprites.square, 1.0f);
    SpriteTemplate("varrows/link", sprites.link, 1.0f);
    SpriteTemplate("varrows/dot", sprites.dot, 0.6f);
    Ostra::Resources::AddTemplate("varrows/levelButton", [sprites](SceneObject& root) {
        root.AddComponent<RectTransform>()->SetSizeDelta({70.0f, 70.0f});
        root.AddComponent<Ostra::UI::Image>();
        root.AddComponent<Ostra::UI::Button>();
        // The level menu sets the number's size.
        CentredText(Panel("Text", &root), 70.0f);
        Panel("lock", &root)->AddComponent<Ostra::UI::Image>()->sprite = sprites.padlock;
    });
    SoundClip("click", 0.1f);
    SoundClip("bgmusic", 60.0f);
    for (const char* sound : {"d0", "d1", "d2", "d3", "d4", "d5"})
        SoundClip(sound, 0.3f);
}

void VarrowsGame::RegisterClickList() {
    // The framework runs the dots' click list: it needs its managers, though the puzzle has no
    // player to move.
    auto references = Kel::KickStarter::NewReferences();
    references->settingsManager->movementMethod = Kel::MovementMethod::None;
    references->settingsManager->spawnPersistentEngineTemplate = false;
    Kel::GVar sfxOff(TouchDots::sfxOffVariableID, Kel::VariableType::Boolean);
    sfxOff.label = "Sound effects off";
    references->variablesManager->vars.push_back(sfxOff);
    Ostra::Resources::Add("References", references);

    auto click = std::make_shared<Kel::ActionListAsset>();
    click->SetName("playClick");
    click->actions.push_back(Kel::ActionVarCheck::CreateNew_Global(TouchDots::sfxOffVariableID, false));
    click->actions.push_back(
        Kel::ActionSoundShot::CreateNew(Ostra::Resources::Load<Ostra::AudioClip>("sound/click")));
    auto comment = std::make_shared<Kel::ActionComment>();
    comment->commentText = "The dot clicks.";
    comment->acLogType = Kel::KelLogType::AsInfo;
    click->actions.push_back(comment);
    Ostra::Resources::Add("playClick", click);
}

void VarrowsGame::RegisterScenes() {
    Ostra::SceneManager::AddToBuild("Start", [](Ostra::Scene) { BuildStart(); });
    Ostra::SceneManager::AddToBuild("MainMenu", [](Ostra::Scene) { BuildMainMenu(); });
    Ostra::SceneManager::AddToBuild("LevelMenu", [](Ostra::Scene) { BuildLevelMenu(); });
    Ostra::SceneManager::AddToBuild("Game", [](Ostra::Scene) { BuildGame(); });
}

void VarrowsGame::BuildStart() {
    Kel::KickStarter::SetPersistentEngine();
    SceneObject* music = Make("music");
    music->AddComponent<MusicScript>();
    Localization* localization = music->AddComponent<Localization>();
    if (auto english = Ostra::Resources::Load<Ostra::TextAsset>("varrows/lang/English"))
        localization->languages.push_back(english);
}

void VarrowsGame::BuildMainMenu() {
    SceneObject* canvas = ScreenCanvas("MainCanvas");
    SceneObject* panel = Panel("all_mainMenu", canvas);
    PanelMain* main = panel->AddComponent<PanelMain>();
    Ostra::Ref<PanelMain> self = main;
    Label("maintitle", panel, {0.0f, 400.0f});
    float y = 100.0f;
    for (const char* name : {"btnStart", "btnMore", "btnReview", "btnGC"}) {
        SceneObject* button = Labelled(Button(name, panel, {0.0f, y}, buttonSize, {}), name);
        Ostra::Ref<SceneObject> which = button;
        button->GetComponent<Ostra::UI::Button>()->onClick.Add([self, which] {
            if (self && which) self->OnClick(*which);
        });
        y -= 120.0f;
    }
    float x = -760.0f;
    for (const char* name : {"ToggleMusic", "ToggleSfx"}) {
        auto* toggle = Toggle(name, panel, {x, 440.0f})->GetComponent<Ostra::UI::Toggle>();
        Ostra::Ref<Ostra::UI::Toggle> which = toggle;
        toggle->onValueChanged.Add([self, which](bool) {
            if (self && which) self->OnToggle(*which);
        });
        (std::string_view(name) == "ToggleMusic" ? main->toggleMusic : main->toggleSFX) = toggle;
        x += 140.0f;
    }
    main->mask = Mask(canvas);
}

void VarrowsGame::BuildLevelMenu() {
    SceneObject* canvas = ScreenCanvas("LevelCanvas");
    LevelMenu* menu = canvas->AddComponent<LevelMenu>();
    Ostra::Ref<LevelMenu> self = menu;
    SceneObject* panel = Panel("all_level", canvas);
    Label("txttitle", panel, {0.0f, 480.0f});
    // The level buttons on pages a screen apart, on a strip that a finger drags sideways; shown
    // once the buttons are made. The container's clear image catches drags between the buttons.
    SceneObject* grid = Panel("mainContainer", panel);
    grid->AddComponent<Ostra::UI::Image>()->color = Ostra::Color::clear();
    // Only the page in the container's place shows; the others wait beside it, out of sight.
    grid->AddComponent<Ostra::UI::RectMask2D>();
    auto* swipe = grid->AddComponent<Ostra::UI::EventTrigger>();
    swipe->EntryFor(Ostra::UI::EventTriggerType::Drag).callback.Add([self](Ostra::UI::BaseEventData& data) {
        if (auto* pointer = dynamic_cast<Ostra::UI::PointerEventData*>(&data); pointer && self)
            self->Move(pointer->delta.x);
    });
    swipe->EntryFor(Ostra::UI::EventTriggerType::EndDrag).callback.Add([self](Ostra::UI::BaseEventData&) {
        if (self) self->SwipeEnded();
    });
    grid->SetActive(false);
    menu->mainContainer = grid;
    SceneObject* strip = Rect("strip", grid, Vector2::zero(), Vector2::zero());
    const float pageWidth = static_cast<float>(Ostra::Screen::width());
    for (int p = 0; p < levelPages; ++p)
        menu->gContainer.emplace_back(Rect(("levelPage" + std::to_string(p)).c_str(), strip,
                                           {pageWidth * static_cast<float>(p), 0.0f}, pageSize));
    menu->pages = levelPages - 1;
    menu->buttonsPerPage = levelButtonColumns * levelButtonRows;
    menu->buttonColumns = levelButtonColumns;
    menu->buttonSpacing = levelButtonSpacing;
    SceneObject* levels = Rect("levels", strip,
                               {-levelButtonSpacing.x * (levelButtonColumns - 1) / 2.0f,
                                levelButtonSpacing.y * (levelButtonRows - 1) / 2.0f},
                               Vector2::zero());
    menu->btnParent = &levels->transform();
    menu->levelButton = Ostra::Resources::Load<Ostra::Template>("varrows/levelButton");
    // One dot per page below the grid; a dot's parent "page" + number names its page.
    SceneObject* dots = Rect("pageDots", panel, {0.0f, -330.0f}, Vector2::zero());
    for (int p = 0; p < levelPages; ++p) {
        SceneObject* holder =
            Rect(("page" + std::to_string(p)).c_str(), dots,
                 {pageDotSpacing * (static_cast<float>(p) - static_cast<float>(levelPages - 1) / 2.0f), 0.0f},
                 pageDotSize);
        SceneObject* dot = Rect("dot", holder, Vector2::zero(), pageDotSize);
        dot->AddComponent<Ostra::UI::Image>();
        Ostra::Ref<SceneObject> which = dot;
        dot->AddComponent<Ostra::UI::Button>()->onClick.Add([self, which] {
            if (self && which) self->ClickDot(*which);
        });
        menu->pageDots.emplace_back(dot);
    }
    menu->SetpageDot();
    // The difficulty chooser covers the grid until it slides away.
    SceneObject* middle = Panel("middle", panel);
    middle->AddComponent<Ostra::UI::Image>();
    float y = 200.0f;
    for (const char* name : {"btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert"}) {
        SceneObject* button = Button(name, middle, {0.0f, y}, buttonSize, {});
        Ostra::Ref<SceneObject> which = button;
        button->GetComponent<Ostra::UI::Button>()->onClick.Add([self, which] {
            if (self && which) self->SelectDifficulty(*which);
        });
        y -= 110.0f;
    }
    Labelled(Button("btnChoose", panel, {760.0f, 440.0f}, cornerButtonSize,
                    [self] {
                        if (self) self->ChooseDiff();
                    }),
             "btnChoose");
    Button("confirm", panel, {760.0f, -440.0f}, cornerButtonSize, [self] {
        if (self) self->ContinueLevel();
    });
    Labelled(Button("btnBackMain", panel, {-760.0f, -440.0f}, cornerButtonSize,
                    [self] {
                        if (self) self->BackMain();
                    }),
             "btnBackMain");
    menu->mask = Mask(canvas);
}

void VarrowsGame::BuildGame() {
    SceneObject* canvas = ScreenCanvas("GameCanvas");
    MainScript* main = canvas->AddComponent<MainScript>();
    Ostra::Ref<MainScript> self = main;
    SceneObject* panel = Panel("all_game", canvas);
    Label("lb_level", panel, {0.0f, 490.0f});
    Label("lb_ins", panel, {0.0f, 430.0f});
    Labelled(Button("btnRetry", panel, {-760.0f, -440.0f}, cornerButtonSize,
                    [self] {
                        if (self) self->OnRetryClick();
                    }),
             "retry");
    Labelled(Button("btnLevels", panel, {-760.0f, 440.0f}, cornerButtonSize,
                    [self] {
                        if (self) self->LoadLevelScene();
                    }),
             "btnLevels");

    SceneObject* board = Make("varrow", panel);
    board->transform().SetLocalPosition({0.0f, -40.0f, 0.0f});
    board->transform().SetLocalScale(Ostra::Vector3::one() * boardScale);
    board->AddComponent<Ostra::SpriteRenderer>()->sprite =
        Ostra::Resources::Load<Ostra::Sprite>("varrows/board");
    Make("container", board);
    board->AddComponent<Varrow>();

    SceneObject* win = Panel("panelWin", panel);
    WinPanel* winPanel = win->AddComponent<WinPanel>();
    Ostra::Ref<WinPanel> winRef = winPanel;
    // The dialog: its title above the buttons, inside its box.
    SceneObject* winBg = Rect("bg", win, Vector2::zero(), {800.0f, 500.0f});
    winBg->AddComponent<Ostra::UI::Image>()->color = dialogColour;
    Label("txtComplete", winBg, {0.0f, 160.0f}, {700.0f, 100.0f});
    Button("btnBack", winBg, {0.0f, 0.0f}, buttonSize, [self, winRef] {
        if (winRef) winRef->sceneObject().SetActive(false);
        if (self) self->LoadLevelScene();
    });
    Button("btnConti", winBg, {0.0f, 0.0f}, buttonSize, [winRef] {
        if (winRef) winRef->OnContinueEventHandler();
    });
    Button("btnRetry", winBg, {0.0f, -150.0f}, buttonSize, [winRef] {
        if (winRef) winRef->OnRetryEventHandler();
    });
    win->SetActive(false);
    main->panelWin = win;

    SceneObject* tip = Panel("tipPanel", panel);
    TipPanel* tipPanel = tip->AddComponent<TipPanel>();
    Ostra::Ref<TipPanel> tipRef = tipPanel;
    // Hidden two screens to the right until the hint button slides it in.
    SceneObject* tipBg = Rect("bg", tip, {3840.0f, 0.0f}, {800.0f, 500.0f});
    tipBg->AddComponent<Ostra::UI::Image>()->color = dialogColour;
    Label("tipTitle", tipBg, {0.0f, 180.0f});
    Label("lb_notip", tipBg, {0.0f, 80.0f});
    Button("btnYes", tipBg, {-200.0f, -120.0f}, cornerButtonSize, [tipRef] {
        if (tipRef) tipRef->YesHandler();
    });
    Button("btnNo", tipBg, {200.0f, -120.0f}, cornerButtonSize, [tipRef] {
        if (tipRef) tipRef->NoHandler();
    });
    Labelled(Button("btnTip", panel, {760.0f, -440.0f}, cornerButtonSize,
                    [tipRef] {
                        if (tipRef) tipRef->ShowTipPanel();
                    }),
             "btnTip");
    main->mask = Mask(canvas);
}

} // namespace Zarnet_Varrows
