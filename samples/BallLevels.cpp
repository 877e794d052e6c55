/*
 * Builds two scenes in code, a main menu and one playable level, and registers each under a name.
 * A builder first makes the scene engine, cameras, sounds and backdrop, then the game manager, and
 * then the canvas whose buttons call that manager. In the level, pointer events on a wheel picture
 * go to the component that turns the tray, and the goal is given an action list that ends by
 * asking the manager for the completion dialog. Each scene also gets a reporter component, which
 * watches the finished objects frame by frame and logs what they show.
 */
#include "samples/BallLevels.h"
#include "samples/SceneSorting.h"

#include "actionlists/ActionList.h"
#include "actions/ActionComment.h"
#include "actions/ActionPause.h"
#include "actions/ActionSendMessage.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "core/SceneSettings.h"
#include "game/BallLogic.h"
#include "game/GameMenus.h"
#include "game/LevelEnd.h"
#include "game/LevelRotate.h"
#include "game/LevelSelectButtonStars.h"
#include "game/PlayButtonAnimation.h"
#include "game/ScoreCounting.h"
#include "game/Sound.h"
#include "game/UnlockLevel.h"
#include "game/Vars.h"
#include "persistence/PlayerStart.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/EventSystem.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"
#include "runtime/SceneEngine.h"
#include "samples/SampleMenus.h"
#include "samples/SamplePictures.h"

#include <functional>
#include <memory>
#include <string>

namespace Samples {

namespace {

using Ostra::SceneObject;
using Ostra::Vector2;

// What each ball scores when it reaches the goal.
constexpr int ballScore = 300;

// Without a parent the object stands at the root of its scene, as the engine's objects, the sounds
// and the managers here do.
SceneObject* Make(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* object = SceneObject::Create(name);
    if (parent != nullptr) object->transform().SetParent(&parent->transform(), false);
    return object;
}

// A rectangle of the canvas, `position` pixels from its parent's centre.
SceneObject* Rect(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size) {
    SceneObject* object = Make(name, parent);
    auto* rect = object->AddComponent<Ostra::UI::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// An image of the canvas showing one of the kit's pictures, tinted by `color`.
SceneObject* Picture(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size,
                     std::string_view picture, Ostra::Color color = Ostra::Color::white()) {
    SceneObject* object = Rect(name, parent, position, size);
    auto* image = object->AddComponent<Ostra::UI::Image>();
    image->sprite = PuzzlePicture(picture);
    image->color = color;
    return object;
}

SceneObject* Label(const std::string& name, SceneObject* parent, const std::string& text, Vector2 position,
                   Vector2 size, int fontSize) {
    SceneObject* object = Rect(name, parent, position, size);
    auto* label = object->AddComponent<Ostra::UI::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = Ostra::TextAnchor::MiddleCenter;
    // The pointer passes through the text to the picture beneath it. The PLAY label needs this,
    // being 300 by 120 and so covering the whole of its button.
    label->raycastTarget = false;
    return object;
}

SceneObject* Button(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size,
                    std::string_view picture, std::function<void()> onClick) {
    SceneObject* object = Picture(name, parent, position, size, picture);
    // The image is already on the object, put there by Picture. Callbacks given here hold plain
    // pointers to the game manager, so the manager must live as long as the button; both belong to
    // the same scene.
    object->AddComponent<Ostra::UI::Button>()->onClick.Add(std::move(onClick));
    return object;
}

// A picture in the world, drawn under those of higher order.
Ostra::SpriteRenderer* Drawn(SceneObject& object, std::string_view picture, int order) {
    auto* renderer = object.AddComponent<Ostra::SpriteRenderer>();
    renderer->sprite = PuzzlePicture(picture);
    renderer->sortingOrder = order;
    return renderer;
}

// The pointer reaches it through the event system the framework makes.
SceneObject* Canvas() {
    SceneObject* canvas = Make("Canvas");
    canvas->AddComponent<Ostra::UI::RectTransform>();
    canvas->AddComponent<Ostra::UI::Canvas>();
    return canvas;
}

void Sounds() {
    for (const char* name : {"buttonClickSound", "levelCompleteSound", "pauseSound", "starSound"})
        Make(name)->AddComponent<Ostra::AudioSource>();
    // Added last, so the four named sources exist before this component first runs. The leading
    // colons pick the game's own global class and not the framework's Kel::Sound.
    Make("Sound")->AddComponent<::Sound>();
}

// Sets up both the main camera and the player's starting view, so a change made here reaches the
// two together and they go on matching.
Ostra::Camera* Lens(SceneObject* object) {
    object->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* lens = object->AddComponent<Ostra::Camera>();
    lens->SetOrthographic(true);
    lens->SetOrthographicSize(5.0f);
    return lens;
}

// The framework's scene engine and the main camera; the sample game's player starts with a view
// like the main camera's and waits out of sight.
void SceneEngineAndCamera() {
    SceneObject* engine = Kel::CreateSceneEngine();
    AddSortingMap(*engine);
    SceneObject* camera = Make("MainCamera");
    camera->SetTag("MainCamera");
    Lens(camera);
    camera->AddComponent<Kel::MainCamera>();
    SceneObject* view = Make("View");
    Lens(view);
    view->AddComponent<Kel::ConstantID>()->constantID = 1;
    SceneObject* entrance = Make("PlayerStart");
    // Far outside the play area: the tray reaches only about 5 units to each side of the origin,
    // while the player starts 100 units right and 100 up.
    entrance->transform().SetPosition({100.0f, 100.0f, 0.0f});
    auto* start = entrance->AddComponent<Kel::PlayerStart>();
    start->cameraOnStart = view->AddComponent<Kel::_Camera>();
    if (auto* settings = engine->GetComponent<Kel::SceneSettings>()) settings->defaultPlayerStart = start;
}

GameMenus* Manager() {
    return Make("GameManager")->AddComponent<GameMenus>();
}

// Counts the stars whose image is exactly white. An unearned star has an alpha of 0.25 and so
// differs from white; two white stars and one faint one give 2. A missing child or image counts as
// unlit.
int LitStars(const SceneObject& button) {
    int lit = 0;
    for (const char* star : {"star1", "star2", "star3"})
        if (const Ostra::Transform* child = button.transform().Find(star))
            if (const auto* image = child->sceneObject().GetComponent<Ostra::UI::Image>())
                lit += image->color == Ostra::Color::white() ? 1 : 0;
    return lit;
}

// Tells what the level-select menu shows once it opens.
class LevelSelectReporter : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.LevelSelectReporter"; }

    void LateUpdate() override {
        // Counts the frames in a row with the menu open and falls back to 0 when it closes. The
        // count passes 2 once for each opening, so the line is logged once each time and not on
        // every frame.
        shownFrames = menu && menu->activeInHierarchy() ? shownFrames + 1 : 0;
        // The buttons light their stars as they start, in the frame after the menu opens.
        if (shownFrames == 2) {
            std::string line = "The level-select menu shows";
            for (const char* level : {"1", "2"}) {
                const SceneObject* button = SceneObject::Find(level);
                if (button == nullptr) continue;
                const Ostra::Transform* lock = button->transform().Find("Lock");
                const bool locked = lock != nullptr && lock->sceneObject().activeSelf();
                // A button without a Lock child counts as open. With two stars on the first level
                // and the second closed, the line reads "The level-select menu shows level 1 open
                // with 2 stars, level 2 locked."
                line += std::string(level == std::string("1") ? " " : ", ") + "level " + level +
                        (locked ? " locked" : " open with " + std::to_string(LitStars(*button)) + " stars");
            }
            Kel::KelDebug::Log(line + ".");
        }
    }

    // Set by BuildMainMenu. While it is empty the frame count stays at 0 and nothing is logged.
    Ostra::Ref<SceneObject> menu;

private:
    int shownFrames = 0;
};

// The sky and hills behind the kit's scenes.
void Backdrop() {
    // Order -10 keeps the backdrop under the tray's parts, drawn at 0, and the balls, drawn at 1.
    Drawn(*Make("Backdrop"), "backdrop", -10);
}

// A star not yet earned is a faint outline of the lit one.
const Ostra::Color dimStar(1.0f, 1.0f, 1.0f, 0.25f);

void BuildMainMenu(Ostra::Scene) {
    SceneEngineAndCamera();
    TurnOffInventoryBarHere();
    Sounds();
    Backdrop();
    // Made before the canvas because the button callbacks below capture this pointer.
    GameMenus* menus = Manager();
    SceneObject* canvas = Canvas();

    SceneObject* mainMenu = Rect("MainMenu", canvas, {}, {1920.0f, 1080.0f});
    Label("Title", mainMenu, "ROLL THE BALLS", {0.0f, 300.0f}, {1200.0f, 120.0f}, 80);
    SceneObject* play = Button("Play", mainMenu, {0.0f, 0.0f}, {300.0f, 120.0f}, "button",
                               [menus] { menus->ShowLevelSelectMenu(); });
    play->AddComponent<PlayButtonAnimation>();
    Label("Text", play, "PLAY", {}, {300.0f, 120.0f}, 56);

    SceneObject* select = Rect("LevelSelectMenu", canvas, {}, {1920.0f, 1080.0f});
    Label("Title", select, "CHOOSE A LEVEL", {0.0f, 300.0f}, {1200.0f, 120.0f}, 64);
    for (int level = 1; level <= 2; ++level) {
        const std::string name = std::to_string(level);
        // The buttons stand evenly about the centre: level 1 at x = -150 and level 2 at -150 + 300
        // = 150. The object's name is the bare number, which LevelSelectReporter searches for, so
        // the two must change together.
        SceneObject* button = Button(name, select, {-150.0f + 300.0f * static_cast<float>(level - 1), 0.0f},
                                     {200.0f, 200.0f}, "levelbutton", [menus] { menus->LoadLevel(); });
        // The button starts out ignoring presses, with the lock picture showing. Nothing in this
        // builder opens it; that is left to the components added below.
        button->GetComponent<Ostra::UI::Button>()->SetInteractable(false);
        Label("Text", button, name, {0.0f, 20.0f}, {200.0f, 120.0f}, 80);
        Picture("Lock", button, {0.0f, 10.0f}, {80.0f, 80.0f}, "lock");
        auto* stars = button->AddComponent<LevelSelectButtonStars>();
        stars->star1 = Picture("star1", button, {-50.0f, -60.0f}, {40.0f, 40.0f}, "star", dimStar);
        stars->star2 = Picture("star2", button, {0.0f, -60.0f}, {40.0f, 40.0f}, "star", dimStar);
        stars->star3 = Picture("star3", button, {50.0f, -60.0f}, {40.0f, 40.0f}, "star", dimStar);
        button->AddComponent<UnlockLevel>();
    }
    // Hidden while the scene is still being built, so the buttons do not start until the menu is
    // opened. LevelSelectReporter relies on this when it waits for the second shown frame.
    select->SetActive(false);
    // A child of the canvas and of neither menu, so swapping one menu for the other does not hide
    // it.
    SceneObject* soundOff = Picture("SoundOff", canvas, {900.0f, 500.0f}, {60.0f, 60.0f}, "soundoff");

    menus->MainMenu = mainMenu;
    menus->LevelSelectMenu = select;
    menus->SoundOffImage = soundOff;
    Make("LevelSelectReporter")->AddComponent<LevelSelectReporter>()->menu = select;
}

// Counts each ball home into the level's score, then tells the stars and the progress kept once
// the level is complete.
class LevelReporter : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.LevelReporter"; }

    void LateUpdate() override {
        if (!goal || !menus) return;
        // Compares the goal's remaining count with the one last seen and scores the difference, so
        // balls that arrive in the same frame all count: from 2 to 0 adds 300 * 2 = 600 at once.
        // Two separate arrivals add 300 each and log a line each.
        if (goal->numberOfBalls < balls) {
            Vars::levelScore += ballScore * (balls - goal->numberOfBalls);
            balls = goal->numberOfBalls;
            Kel::KelDebug::Log("A ball is in the goal; the level's score is " +
                               std::to_string(Vars::levelScore) + ".");
        }
        // The flag keeps this to one line, although the dialog stays open over many frames. The
        // stored values are read only once the dialog is seen open.
        if (!reported && menus->LevelCompletedDialog && menus->LevelCompletedDialog->activeSelf()) {
            reported = true;
            Kel::KelDebug::Log("Level 1 is complete: " + std::to_string(Ostra::Prefs::GetInt("level1Stars")) +
                               " stars are kept; \"levelUnlock\" is " +
                               std::to_string(Ostra::Prefs::GetInt("levelUnlock")) + ".");
        }
        // A counting component that has been switched off is taken to have finished. Waiting for
        // the dialog first, through the first flag, keeps the two lines in order. The three stars
        // and the score text must be set by now, as BuildLevel1 does.
        if (reported && !counted && counting && !counting->enabled()) {
            counted = true;
            int lit = 0;
            for (const auto* star : {counting->star1.Get(), counting->star2.Get(), counting->star3.Get()})
                lit += star->GetComponent<Ostra::UI::Image>()->color == Ostra::Color::white() ? 1 : 0;
            Kel::KelDebug::Log("The dialog counts up to '" +
                               counting->scoreText->GetComponent<Ostra::UI::Text>()->text + "' and lights " +
                               std::to_string(lit) + " stars.");
        }
    }

    Ostra::Ref<LevelEnd> goal;
    Ostra::Ref<GameMenus> menus;
    Ostra::Ref<ScoreCounting> counting;
    int balls = 0;

private:
    bool reported = false;
    bool counted = false;
};

// Takes its position relative to the parent and gets no body of its own, so the tray's parts turn
// with the tray. The size goes to the collider alone; the picture is not scaled to it.
SceneObject* Box(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size,
                 std::string_view picture) {
    SceneObject* object = Make(name, parent);
    object->transform().SetLocalPosition({position.x, position.y, 0.0f});
    object->AddComponent<Ostra::BoxCollider2D>()->SetSize(size);
    Drawn(*object, picture, 0);
    return object;
}

void BuildLevel1(Ostra::Scene) {
    SceneEngineAndCamera();
    TurnOffInventoryBarHere();
    Sounds();
    Backdrop();
    GameMenus* menus = Manager();

    // A tray that the wheel tilts; the goal waits at its left end.
    SceneObject* level = Make("Level");
    auto* body = level->AddComponent<Ostra::Rigidbody2D>();
    // A kinematic body is not moved by gravity or by collisions, so the weight of the balls cannot
    // tilt the tray.
    body->SetIsKinematic(true);
    auto* rotate = level->AddComponent<LevelRotate>();
    // The field is given the tray itself and not the SteeringWheel picture made further down,
    // which passes pointer events to this component.
    rotate->steeringWheel = level;
    Box("Floor", level, {0.0f, -2.0f}, {10.0f, 0.4f}, "floor");
    Box("LeftWall", level, {-5.0f, 0.0f}, {0.4f, 4.4f}, "wall");
    Box("RightWall", level, {5.0f, 0.0f}, {0.4f, 4.4f}, "wall");
    // Fits the tray's lower left corner exactly. It spans x from -4.8 to -3.6, and the left wall's
    // inner face is at -5 + 0.2 = -4.8; its bottom is at -1.8, level with the top of the floor.
    // Moving a wall or the floor means moving this too.
    SceneObject* goal = Box("LevelEndCollider", level, {-4.2f, -1.2f}, {1.2f, 1.2f}, "goal");
    // As a trigger the goal reports the balls that enter it and does not push them back as the
    // walls do.
    goal->GetComponent<Ostra::BoxCollider2D>()->SetIsTrigger(true);
    auto* end = goal->AddComponent<LevelEnd>();

    // The list's last action finds its method by the text "ShowLevelCompleteDialog", so renaming
    // that method in the manager breaks the link without any error from the compiler.
    auto* completed = Make("OnLevelCompleted")->AddComponent<Kel::Cutscene>();
    completed->actionListType = Kel::ActionListType::RunInBackground;
    // A second after the last ball, the game manager shows the level complete.
    completed->actions = {
        Kel::ActionComment::CreateNew("The completion list runs: every ball is home."),
        Kel::ActionPause::CreateNew(1.0f),
        Kel::ActionSendMessage::CreateNew(&menus->sceneObject(), "ShowLevelCompleteDialog")};
    end->actionListOnLevelCompleted = completed;

    // Kept apart from the tray: as its children the balls would be carried round by its transform,
    // whereas here they roll under gravity and contact alone.
    SceneObject* balls = Make("Balls");
    for (int i = 1; i <= 2; ++i) {
        SceneObject* ball = Make("Ball" + std::to_string(i), balls);
        ball->SetTag("ball");
        // Each ball starts resting on the floor, whose top is at -2 + 0.2 = -1.8: a centre at -1.5
        // less the radius of 0.3 gives the same height. At x = 1 and x = 2 they stand 0.4 apart
        // and do not touch.
        ball->transform().SetPosition({static_cast<float>(i), -1.5f, 0.0f});
        ball->AddComponent<Ostra::Rigidbody2D>();
        ball->AddComponent<Ostra::CircleCollider2D>()->SetRadius(0.3f);
        ball->AddComponent<BallLogic>();
        Drawn(*ball, "ball", 1);
    }

    SceneObject* canvas = Canvas();
    SceneObject* wheel = Picture("SteeringWheel", canvas, {}, {400.0f, 400.0f}, "wheel");
    auto* trigger = wheel->AddComponent<Ostra::UI::EventTrigger>();
    // Both entries are made first and then filled by index. A drag begins with a press, so
    // PressWheel hears of the pointer before RotateWheel receives its movements.
    trigger->triggers.resize(2);
    trigger->triggers[0].eventID = Ostra::UI::EventTriggerType::PointerDown;
    trigger->triggers[0].callback.Add([rotate](Ostra::UI::BaseEventData& data) { rotate->PressWheel(data); });
    trigger->triggers[1].eventID = Ostra::UI::EventTriggerType::Drag;
    trigger->triggers[1].callback.Add(
        [rotate](Ostra::UI::BaseEventData& data) { rotate->RotateWheel(data); });

    SceneObject* dialog = Picture("LevelCompletedDialog", canvas, {}, {800.0f, 500.0f}, "panel");
    auto* counting = dialog->AddComponent<ScoreCounting>();
    Label("Title", dialog, "LEVEL COMPLETE!", {0.0f, 190.0f}, {760.0f, 70.0f}, 48);
    // The glow behind each star shows as the star lights.
    counting->starFrame1 = Picture("StarFrame1", dialog, {-120.0f, 60.0f}, {130.0f, 130.0f}, "glow");
    counting->starFrame2 = Picture("StarFrame2", dialog, {0.0f, 60.0f}, {130.0f, 130.0f}, "glow");
    counting->starFrame3 = Picture("StarFrame3", dialog, {120.0f, 60.0f}, {130.0f, 130.0f}, "glow");
    // Each star shares its glow's position and starts in the faint colour, which LevelReporter
    // counts as unlit.
    counting->star1 = Picture("Star1", dialog, {-120.0f, 60.0f}, {100.0f, 100.0f}, "star", dimStar);
    counting->star2 = Picture("Star2", dialog, {0.0f, 60.0f}, {100.0f, 100.0f}, "star", dimStar);
    counting->star3 = Picture("Star3", dialog, {120.0f, 60.0f}, {100.0f, 100.0f}, "star", dimStar);
    counting->scoreText = Label("Score", dialog, "SCORE: 0", {0.0f, -110.0f}, {760.0f, 90.0f}, 64);
    // The glows are hidden one by one as well as with the dialog, so opening the dialog does not
    // bring them up with it.
    for (SceneObject* frame :
         {counting->starFrame1.Get(), counting->starFrame2.Get(), counting->starFrame3.Get()})
        frame->SetActive(false);
    // Must start hidden: LevelReporter takes the dialog becoming active as the sign that the level
    // is complete.
    dialog->SetActive(false);
    SceneObject* pause = Button("PauseButton", canvas, {880.0f, 480.0f}, {80.0f, 80.0f}, "pause",
                                [menus] { menus->ShowPauseMenu(); });

    menus->LevelCompletedDialog = dialog;
    menus->PauseButton = pause;
    auto* reporter = Make("LevelReporter")->AddComponent<LevelReporter>();
    reporter->goal = end;
    reporter->menus = menus;
    reporter->counting = counting;
    // Must equal the number of balls made above. LevelReporter scores each fall below this figure,
    // so a higher one would add points for a ball that was never there.
    reporter->balls = 2;
}

} // namespace

// Level 1's scene name, "1", is the same text as the name of its button in the main menu.
void RegisterBallLevels() {
    Ostra::SceneManager::AddToBuild("mainMenu", BuildMainMenu);
    Ostra::SceneManager::AddToBuild("1", BuildLevel1);
}

} // namespace Samples
