/*
 * Registers two scene builders that together play a short scripted walk. Each builder makes the
 * scene engine first, then the main camera, the pictures, a camera shot, a player start and a list
 * to run at the start. In the study StudyDirector moves the detective frame by frame until he
 * reaches the door, whose interaction fades the view out and switches to the hall, where the start
 * list fades it in again. CameraReporter runs in both scenes and logs the camera, the fades and
 * the positions. The builders add the directors before setting their references, so Start must
 * come later than that.
 */
#include "samples/Study.h"
#include "samples/SamplePictures.h"

#include "actionlists/ActionList.h"
#include "actions/ActionComment.h"
#include "actions/ActionFade.h"
#include "actions/ActionPause.h"
#include "actions/ActionScene.h"
#include "actions/ActionSpeech.h"
#include "cameras/GameCamera2D.h"
#include "cameras/MainCamera.h"
#include "cameras/Parallax2D.h"
#include "characters/Player.h"
#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "persistence/PlayerStart.h"
#include "platform/Camera.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/SceneEngine.h"
#include "runtime/StateHandler.h"
#include "samples/SampleActions.h"
#include "samples/SampleElementMenus.h"
#include "samples/SampleSound.h"
#include "samples/SceneSorting.h"
#include "samples/StudyKeepsakes.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Samples {

namespace {

// The study is 40 units wide and 10 high; the orthographic view shows 10 high and, at 16:9,
// under 18 wide.
constexpr float studyWidth = 40.0f;
constexpr float studyHeight = 10.0f;
// The wall runs from -20 to 20, so the door is 4 units from its right end. From his start at -16
// the detective walks 32 units, a little under 11 seconds at walkSpeed.
constexpr float doorX = 16.0f;
constexpr float walkSpeed = 3.0f;

// The asterisk takes the precision from the argument: Fixed(12.5f) gives 12.50. Text longer than
// 31 characters is cut off and does not overrun the buffer.
std::string Fixed(float value, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

std::shared_ptr<Ostra::Texture2D> Plain(Ostra::Color colour) {
    auto texture = std::make_shared<Ostra::Texture2D>(2, 2);
    texture->SetPixels({colour, colour, colour, colour});
    texture->Apply();
    return texture;
}

// A flat picture of the given size around a point.
Ostra::SpriteRenderer* MakePicture(const std::string& name, Ostra::Vector3 position, Ostra::Vector2 size,
                                   Ostra::Color colour) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->transform().SetPosition(position);
    auto* picture = object->AddComponent<Ostra::SpriteRenderer>();
    picture->sprite = Ostra::Sprite::Create(Plain(colour), {0.0f, 0.0f, 2.0f, 2.0f});
    picture->drawMode = Ostra::SpriteDrawMode::Sliced;
    // The size is set apart from the texture, so callers can swap in a painted sprite later and
    // the picture keeps its extent.
    picture->size = size;
    return picture;
}

// The scene's main camera, orthographic, with a black fade texture.
void MakeMainCamera() {
    Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Ostra::Camera>()->SetOrthographic(true);
    camera->AddComponent<Kel::MainCamera>()->fadeTexture = Plain(Ostra::Color::black());
}

// A player start turns the main camera to the shot it names by its constant ID.
constexpr int studyCameraID = 11;
constexpr int hallCameraID = 12;

// Adds a GameCamera2D in every case, which is why BuildStudy may cast the result back with
// static_cast. The constant ID has to differ from those of other shots, as a player start names
// its shot by it.
Kel::_Camera* MakeShot(const std::string& name, Ostra::Vector3 position, int constantID) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->transform().SetPosition(position);
    object->AddComponent<Kel::ConstantID>()->constantID = constantID;
    object->AddComponent<Ostra::Camera>()->SetOrthographic(true);
    return object->AddComponent<Kel::GameCamera2D>();
}

std::shared_ptr<Kel::Action> Say(const std::string& text) {
    return Kel::ActionComment::CreateNew(text);
}

std::shared_ptr<Kel::Action> Fade(bool in, float seconds) {
    return Kel::ActionFade::CreateNew(in ? Kel::FadeType::fadeIn : Kel::FadeType::fadeOut, seconds, true);
}

std::shared_ptr<Kel::Action> GoTo(const std::string& scene) {
    return Kel::ActionScene::CreateNew_Switch(scene);
}

// Reports, once a second, where the camera, the detective and the parallax layers are, and when
// the view becomes covered or uncovered; at the start, how the screen is shared.
class CameraReporter : public Ostra::ScriptBehaviour {
public:
    void Start() override {
        Kel::MainCamera* camera = Kel::KickStarter::mainCamera();
        if (camera == nullptr) return;
        const Ostra::Rect view = camera->GetComponent<Ostra::Camera>()->rect();
        std::string bars = "no bars";
        if (camera->BorderWidth() > 0.0f)
            bars = "bars of " + Fixed(camera->BorderWidth() * 100.0f) + "% " +
                   (camera->BorderOrientation() == Kel::MenuOrientation::Horizontal ? "above and below"
                                                                                    : "left and right");
        Kel::KelDebug::Log("Screen " + std::to_string(Ostra::Screen::width()) + "x" +
                               std::to_string(Ostra::Screen::height()) + ": " + bars + "; the view is (" +
                               Fixed(view.x, 3) + ", " + Fixed(view.y, 3) + ", " + Fixed(view.width, 3) +
                               ", " + Fixed(view.height, 3) + ").",
                           this);
    }

    void Update() override {
        Kel::MainCamera* camera = Kel::KickStarter::mainCamera();
        if (camera == nullptr) return;
        const float alpha = camera->GetFadeAlpha();
        // Both tests compare with the last frame's state, so covered is updated after them. It
        // works as a latch: set at alpha 1, it holds through 0.6 and 0.2 of a fade in and clears
        // at 0, so a half-finished fade logs neither message.
        if (alpha >= 1.0f && !covered) Kel::KelDebug::Log("The view is covered.", this);
        if (alpha <= 0.0f && covered) Kel::KelDebug::Log("The view is uncovered.", this);
        covered = alpha >= 1.0f || (covered && alpha > 0.0f);
        if (camera->isFading() && !fading)
            Kel::KelDebug::Log(camera->GetFadeType() == Kel::FadeType::fadeOut ? "The view fades out."
                                                                               : "The view fades in.",
                               this);
        fading = camera->isFading();

        const int frame = Ostra::Time::frameCount();
        // The fade tests above run each frame; the position line is thinned out to every sixtieth
        // frame, a second at 60 frames a second.
        if (frame % 60 != 0) return;
        std::string line =
            "Frame " + std::to_string(frame) + ": the camera at x " + Fixed(camera->transform().position().x);
        if (Kel::Player* player = Kel::KickStarter::player())
            line += ", the detective at x " + Fixed(player->transform().position().x);
        // A layer whose object is gone is left out. The hall sets no layers, so its line ends with
        // the detective.
        for (const Ostra::Ref<Kel::Parallax2D>& layer : layers)
            if (layer) line += ", the " + layer->name() + " at x " + Fixed(layer->transform().position().x);
        Kel::KelDebug::Log(line + ".", this);
    }

    std::vector<Ostra::Ref<Kel::Parallax2D>> layers;

private:
    bool covered = false;
    bool fading = false;
};

// Shows the scene through its camera, walks the detective to the door and opens it.
class StudyDirector : public Ostra::ScriptBehaviour {
public:
    void Start() override {
        if (Kel::MainCamera* camera = Kel::KickStarter::mainCamera())
            camera->SetGameCamera(shot.Get(), 0.0f, Kel::MoveMethod::Linear, nullptr, false, true);
    }

    void Update() override {
        Kel::StateHandler* handler = Kel::KickStarter::stateHandler();
        Kel::Player* detective = Kel::KickStarter::player();
        // He walks while the game is in gameplay, so a list that pauses it also halts him. Once
        // the door has been opened nothing more happens here.
        if (!door || opened || handler == nullptr || !handler->IsInGameplay() || detective == nullptr) return;
        Ostra::Vector3 position = detective->transform().position();
        // Scaled by the frame's time, so the pace does not depend on the frame rate: at 60 frames
        // a second a step is 0.05 units.
        position.x += walkSpeed * Ostra::Time::deltaTime();
        detective->transform().SetPosition(position);
        if (position.x < doorX) return;
        // Set before the interaction starts, so later frames cannot open the door again.
        opened = true;
        door->Interact();
    }

    Ostra::Ref<Kel::_Camera> shot;
    Ostra::Ref<Kel::ActionList> door;

private:
    bool opened = false;
};

// The name is used twice: for the scene object, whose name the reporter logs, and to pick the
// painting from StudyPicture. The painted sprite replaces the plain white one, and its rectangle
// covers the whole texture.
Kel::Parallax2D* MakeLayer(const std::string& name, Ostra::Vector3 position, Ostra::Vector2 size,
                           float depth) {
    Ostra::SpriteRenderer* picture = MakePicture(name, position, size, Ostra::Color::white());
    const auto painted = StudyPicture(name);
    picture->sprite = Ostra::Sprite::Create(
        painted, {0.0f, 0.0f, static_cast<float>(painted->width()), static_cast<float>(painted->height())});
    auto* layer = picture->sceneObject().AddComponent<Kel::Parallax2D>();
    layer->depth = depth;
    layer->xScroll = true;
    return layer;
}

// The study's theme fades in as the detective enters; then he speaks a voiced line, under which
// the music ducks. The list runs in the background, so he walks on meanwhile.
void AddStudyMusic(Ostra::SceneObject& engine) {
    auto* music = Ostra::SceneObject::Create("StudyMusic")->AddComponent<Kel::Cutscene>();
    // A list that paused gameplay would stop the walk, since StudyDirector waits for gameplay.
    music->actionListType = Kel::ActionListType::RunInBackground;
    auto speak =
        Kel::ActionSpeech::CreateNew(nullptr, "The hall should be just through here.", detectiveLineID);
    speak->isPlayer = true;
    music->actions = {PlayMusic(1, 1.0f, false), Kel::ActionPause::CreateNew(1.5f), speak};
    // Relies on the engine object carrying SceneSettings. The scene has one such start list, so a
    // second assignment would replace this one.
    engine.GetComponent<Kel::SceneSettings>()->cutsceneOnStart = music;
}

void BuildStudy(Ostra::Scene) {
    // Comes first, because the sorting map, the player start and the start list are all attached
    // to components of this object.
    Ostra::SceneObject* engine = Kel::CreateSceneEngine();
    AddSortingMap(*engine);
    MakeMainCamera();

    Ostra::SpriteRenderer* wall =
        MakePicture("Wall", {0.0f, 0.0f, 1.0f}, {studyWidth, studyHeight}, Ostra::Color::white());
    const auto paper = StudyPicture("wall");
    wall->sprite = Ostra::Sprite::Create(
        paper, {0.0f, 0.0f, static_cast<float>(paper->width()), static_cast<float>(paper->height())});
    // Behind the wall the window's view moves with the camera; before it, the armchair moves against it.
    auto* window = MakeLayer("window", {-6.0f, 1.0f, 2.0f}, {4.0f, 3.0f}, 0.5f);
    auto* armchair = MakeLayer("armchair", {4.0f, -3.0f, -1.0f}, {3.0f, 2.0f}, -0.3f);

    // The camera follows the detective once he is more than 1.5 units from its centre, and keeps
    // the view inside the wall.
    auto* follow =
        static_cast<Kel::GameCamera2D*>(MakeShot("StudyCamera", {0.0f, 0.0f, -10.0f}, studyCameraID));
    // The detective is spawned here, as players are while they can be switched.
    Ostra::SceneObject* start = Ostra::SceneObject::Create("StudyStart");
    start->transform().SetPosition({-16.0f, -3.0f, 0.0f});
    auto* playerStart = start->AddComponent<Kel::PlayerStart>();
    playerStart->cameraOnStart = follow;
    engine->GetComponent<Kel::SceneSettings>()->defaultPlayerStart = playerStart;
    follow->lockHorizontal = false;
    // At 16:9 the view is about 17.8 wide, so its centre can go from about -11.1 to 11.1. With a
    // freedom of 1.5 the camera stops following once the detective is past about 12.6, and he
    // walks the rest of the way to 16 in a still view.
    follow->limitHorizontal = true;
    follow->freedom = {1.5f, 0.0f};
    follow->dampSpeed = 0.0f;
    // The wall picture doubles as the limit of the view, so a change to its size also moves where
    // the camera stops.
    follow->backgroundConstraint = wall;

    auto* door = Ostra::SceneObject::Create("HallDoor")->AddComponent<Kel::Interaction>();
    // The order matters: the fade out comes before the switch, so that the view is dark when the
    // scene changes.
    door->actions = {Say("The detective opens the door to the hall."), Fade(false, 1.0f), GoTo("Hall")};

    AddStudyMusic(*engine);

    auto* director = Ostra::SceneObject::Create("StudyDirector")->AddComponent<StudyDirector>();
    director->shot = follow;
    director->door = door;
    auto* reporter = Ostra::SceneObject::Create("CameraReporter")->AddComponent<CameraReporter>();
    reporter->layers = {window, armchair};
    MakeStudyWorkbench();
    MakeStudyKeepsakes();
}

// The hall: a still shot that fades in as the detective arrives.
class HallDirector : public Ostra::ScriptBehaviour {
public:
    void Start() override {
        if (Kel::MainCamera* camera = Kel::KickStarter::mainCamera())
            camera->SetGameCamera(shot.Get(), 0.0f, Kel::MoveMethod::Linear, nullptr, false, true);
    }
    Ostra::Ref<Kel::_Camera> shot;
};

void BuildHall(Ostra::Scene) {
    Ostra::SceneObject* engine = Kel::CreateSceneEngine();
    AddSortingMap(*engine);
    MakeMainCamera();
    // Just wider than the 17.8 units the view shows at 16:9, so the still shot sees no edge.
    MakePicture("HallWall", {0.0f, 0.0f, 1.0f}, {18.0f, studyHeight}, Ostra::Color(0.2f, 0.2f, 0.3f, 1.0f));
    Kel::_Camera* shot = MakeShot("HallCamera", {0.0f, 0.0f, -10.0f}, hallCameraID);
    Ostra::SceneObject* start = Ostra::SceneObject::Create("HallStart");
    start->transform().SetPosition({-6.0f, -3.0f, 0.0f});
    auto* playerStart = start->AddComponent<Kel::PlayerStart>();
    playerStart->cameraOnStart = shot;
    engine->GetComponent<Kel::SceneSettings>()->defaultPlayerStart = playerStart;

    auto* arrival = Ostra::SceneObject::Create("HallArrival")->AddComponent<Kel::Cutscene>();
    // The hall's theme crossfades in over the study's as the view fades in.
    arrival->actions = {PlayMusic(2, 2.0f, true), Fade(true, 1.0f), Say("The hall is dark and quiet.")};
    engine->GetComponent<Kel::SceneSettings>()->cutsceneOnStart = arrival;

    auto* director = Ostra::SceneObject::Create("HallDirector")->AddComponent<HallDirector>();
    director->shot = shot;
    Ostra::SceneObject::Create("CameraReporter")->AddComponent<CameraReporter>();
}

} // namespace

// Scenes are switched by these names: the hall's must be the string that BuildStudy passes to
// GoTo.
void RegisterStudy() {
    Ostra::SceneManager::AddToBuild("Study", BuildStudy);
    Ostra::SceneManager::AddToBuild("Hall", BuildHall);
}

} // namespace Samples
