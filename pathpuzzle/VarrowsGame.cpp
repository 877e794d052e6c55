#include "pathpuzzle/VarrowsGame.h"

#include "pathpuzzle/LevelMenu.h"
#include "pathpuzzle/Localization.h"
#include "pathpuzzle/MainScript.h"
#include "pathpuzzle/MusicScript.h"
#include "pathpuzzle/PanelMain.h"
#include "pathpuzzle/Sound.h"
#include "pathpuzzle/TipPanel.h"
#include "pathpuzzle/Varrow.h"
#include "pathpuzzle/Views.h"
#include "pathpuzzle/WinPanel.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <memory>

namespace Zarnet_Varrows {

namespace {

// Screen rectangle of every panel holder, in world units.
constexpr float panelWidth = 10.0f;
constexpr float panelHeight = 16.0f;
constexpr float boardWidth = 8.0f;

Ostra::SceneObject* Make(const char* name, Ostra::SceneObject* parent = nullptr) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    if (parent != nullptr) object->transform().SetParent(&parent->transform(), false);
    return object;
}

Ostra::SceneObject* Label(const char* name, Ostra::SceneObject* parent) {
    Ostra::SceneObject* object = Make(name, parent);
    object->AddComponent<TextView>();
    return object;
}

// A button with a text child "Text".
Ostra::SceneObject* Button(const char* name, Ostra::SceneObject* parent, std::function<void()> onClick) {
    Ostra::SceneObject* object = Make(name, parent);
    object->AddComponent<SpriteView>();
    object->AddComponent<ButtonView>()->onClick = std::move(onClick);
    Label("Text", object);
    return object;
}

Ostra::SceneObject* Holder(const char* name) {
    Ostra::SceneObject* object = Make(name);
    RectView* rect = object->AddComponent<RectView>();
    rect->width = panelWidth;
    rect->height = panelHeight;
    return object;
}

Ostra::SceneObject* Mask(Ostra::SceneObject* parent) {
    Ostra::SceneObject* mask = Make("mask", parent);
    mask->AddComponent<SpriteView>()->color = Ostra::Color::clear();
    mask->SetActive(false);
    return mask;
}

void SpriteTemplate(const char* path, float scale) {
    Ostra::Resources::AddTemplate(path, [scale](Ostra::SceneObject& root) {
        root.AddComponent<SpriteView>();
        root.transform().SetLocalScale(Ostra::Vector3::one() * scale);
    });
}

} // namespace

void VarrowsGame::RegisterContent() {
    SpriteTemplate("varrows/square", 1.0f);
    SpriteTemplate("varrows/link", 1.0f);
    SpriteTemplate("varrows/dot", 0.6f);
    Ostra::Resources::AddTemplate("varrows/levelButton", [](Ostra::SceneObject& root) {
        root.AddComponent<SpriteView>();
        root.AddComponent<ButtonView>();
        Label("Text", &root);
        Make("lock", &root)->AddComponent<SpriteView>();
    });
    for (const char* sound : {"click", "bgmusic", "d0", "d1", "d2", "d3", "d4", "d5"})
        Ostra::Resources::Add(std::string("sound/") + sound, std::make_shared<SoundClip>(sound));
}

void VarrowsGame::RegisterScenes() {
    Ostra::SceneManager::AddToBuild("Start", [](Ostra::Scene) { BuildStart(); });
    Ostra::SceneManager::AddToBuild("MainMenu", [](Ostra::Scene) { BuildMainMenu(); });
    Ostra::SceneManager::AddToBuild("LevelMenu", [](Ostra::Scene) { BuildLevelMenu(); });
    Ostra::SceneManager::AddToBuild("Game", [](Ostra::Scene) { BuildGame(); });
}

void VarrowsGame::BuildStart() {
    Ostra::SceneObject* music = Make("music");
    music->AddComponent<MusicScript>();
    Localization* localization = music->AddComponent<Localization>();
    if (auto english = Ostra::Resources::Load<Ostra::TextAsset>("varrows/lang/English"))
        localization->languages.push_back(english);
}

void VarrowsGame::BuildMainMenu() {
    Ostra::SceneObject* canvas = Holder("MainCanvas");
    Ostra::SceneObject* panel = Make("all_mainMenu", canvas);
    PanelMain* main = panel->AddComponent<PanelMain>();
    Ostra::Ref<PanelMain> self = main;
    Label("maintitle", panel);
    for (const char* name : {"btnStart", "btnMore", "btnReview", "btnGC"}) {
        Ostra::SceneObject* button = Button(name, panel, {});
        Ostra::Ref<Ostra::SceneObject> which = button;
        button->GetComponent<ButtonView>()->onClick = [self, which] {
            if (self && which) self->OnClick(*which);
        };
    }
    for (const char* name : {"ToggleMusic", "ToggleSfx"}) {
        ToggleView* toggle = Make(name, panel)->AddComponent<ToggleView>();
        Ostra::Ref<ToggleView> which = toggle;
        toggle->onValueChanged = [self, which] {
            if (self && which) self->OnToggle(*which);
        };
        (std::string_view(name) == "ToggleMusic" ? main->toggleMusic : main->toggleSFX) = toggle;
    }
    main->mask = Mask(canvas);
}

void VarrowsGame::BuildLevelMenu() {
    Ostra::SceneObject* canvas = Holder("LevelCanvas");
    LevelMenu* menu = canvas->AddComponent<LevelMenu>();
    Ostra::Ref<LevelMenu> self = menu;
    Ostra::SceneObject* panel = Make("all_level", canvas);
    Label("txttitle", panel);
    Ostra::SceneObject* middle = Make("middle", panel);
    for (const char* name : {"btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert"}) {
        Ostra::SceneObject* button = Button(name, middle, {});
        Ostra::Ref<Ostra::SceneObject> which = button;
        button->GetComponent<ButtonView>()->onClick = [self, which] {
            if (self && which) self->SelectDifficulty(*which);
        };
    }
    Button("btnChoose", panel, [self] {
        if (self) self->ChooseDiff();
    });
    Ostra::SceneObject* grid = Make("mainContainer", panel);
    grid->SetActive(false);
    menu->mainContainer = grid;
    menu->btnParent = &Make("levels", grid)->transform();
    menu->levelButton = Ostra::Resources::Load<Ostra::Template>("varrows/levelButton");
    Button("confirm", panel, [self] {
        if (self) self->ContinueLevel();
    });
    Button("btnBackMain", panel, [self] {
        if (self) self->BackMain();
    });
    menu->mask = Mask(canvas);
}

void VarrowsGame::BuildGame() {
    Ostra::SceneObject* canvas = Holder("GameCanvas");
    MainScript* main = canvas->AddComponent<MainScript>();
    Ostra::Ref<MainScript> self = main;
    Ostra::SceneObject* panel = Make("all_game", canvas);
    Label("lb_level", panel);
    Label("lb_ins", panel);
    Button("btnRetry", panel, [self] {
        if (self) self->OnRetryClick();
    });
    Button("btnLevels", panel, [self] {
        if (self) self->LoadLevelScene();
    });

    Ostra::SceneObject* board = Make("varrow", panel);
    board->AddComponent<SpriteView>()->width = boardWidth;
    Make("container", board);
    board->AddComponent<Varrow>();

    Ostra::SceneObject* win = Make("panelWin", panel);
    WinPanel* winPanel = win->AddComponent<WinPanel>();
    Ostra::Ref<WinPanel> winRef = winPanel;
    Label("txtComplete", win);
    Ostra::SceneObject* winBg = Make("bg", win);
    Button("btnBack", winBg, [self, winRef] {
        if (winRef) winRef->sceneObject().SetActive(false);
        if (self) self->LoadLevelScene();
    });
    Button("btnConti", winBg, [winRef] {
        if (winRef) winRef->OnContinueEventHandler();
    });
    Button("btnRetry", winBg, [winRef] {
        if (winRef) winRef->OnRetryEventHandler();
    });
    win->SetActive(false);
    main->panelWin = win;

    Ostra::SceneObject* tip = Make("tipPanel", panel);
    TipPanel* tipPanel = tip->AddComponent<TipPanel>();
    Ostra::Ref<TipPanel> tipRef = tipPanel;
    Label("tipTitle", tip);
    Ostra::SceneObject* tipBg = Make("bg", tip);
    tipBg->transform().SetLocalPosition({panelWidth * 2.0f, 0.0f, 0.0f});
    Label("lb_notip", tipBg);
    Button("btnYes", tipBg, [tipRef] {
        if (tipRef) tipRef->YesHandler();
    });
    Button("btnNo", tipBg, [tipRef] {
        if (tipRef) tipRef->NoHandler();
    });
    Button("btnTip", panel, [tipRef] {
        if (tipRef) tipRef->ShowTipPanel();
    });
    main->mask = Mask(canvas);
}

} // namespace Zarnet_Varrows
