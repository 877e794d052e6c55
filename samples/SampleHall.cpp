/*
 * Builds a front hall scene in code and joins it to a study by a door on either side.
 * RegisterSampleHall hands the hall's builder to the scene manager under a name, and MakeStudyDoor
 * adds the matching door to a study whose cameras are already built. Using a door runs an action
 * list that says a line, fades out and switches scene; a player start then sets the arrival. Each
 * room gets its own reporter that logs the change, while the hall also has a behaviour that fades
 * in and walks the player. Both behaviours hook shared events when enabled and unhook when
 * disabled.
 */
#include "samples/SampleHall.h"
#include "samples/SamplePictures.h"

#include "actionlists/ActionList.h"
#include "actionlists/Kel_Trigger.h"
#include "actions/ActionComment.h"
#include "actions/ActionFade.h"
#include "actions/ActionScene.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "characters/Player.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "interaction/Button.h"
#include "interaction/Hotspot.h"
#include "persistence/PlayerStart.h"
#include "persistence/SceneChanger.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "runtime/SceneEngine.h"
#include "samples/SampleActions.h"
#include "samples/SceneSorting.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Samples {

namespace {

// The same name registers the hall, is the target of the study door and is matched by the study's
// player start, so all three uses have to agree.
constexpr const char* hallScene = "FrontHall";
constexpr const char* studyScene = "SampleRoom";

// Like FadeOut and Enter, returns the base action pointer, so that different kinds of action can
// stand together in one braced list.
std::shared_ptr<Kel::Action> Line(const std::string& text) {
    return Kel::ActionComment::CreateNew(text);
}

std::shared_ptr<Kel::Action> FadeOut(float seconds) {
    return Kel::ActionFade::CreateNew(Kel::FadeType::fadeOut, seconds, true);
}

std::shared_ptr<Kel::Action> Enter(const std::string& scene) {
    return Kel::ActionScene::CreateNew_Switch(scene);
}

// Gives x and y with two decimals and leaves z out: (-4, 0, 0) becomes "(-4.00, 0.00)".
std::string Place(Ostra::Vector3 p) {
    auto fixed = [](float v) {
        // Rounding comes before the cut, so 1.239 gives 1.24 and not 1.23.
        const float rounded = std::round(v * 100.0f) / 100.0f;
        // A small negative such as -0.001 rounds to minus zero, which equals 0.0f and is replaced
        // by it, so no "-0.00" is printed.
        std::string text = std::to_string(rounded == 0.0f ? 0.0f : rounded);
        // std::to_string writes six decimals; the cut keeps the point and two digits after it.
        return text.substr(0, text.find('.') + 3);
    };
    return "(" + fixed(p.x) + ", " + fixed(p.y) + ")";
}

// Makes a new texture on each call. The four colours fill its 2 by 2 pixels, and Apply comes after
// SetPixels to put them into effect.
std::shared_ptr<Ostra::Texture2D> Black() {
    const Ostra::Color black = Ostra::Color::black();
    auto texture = std::make_shared<Ostra::Texture2D>(2, 2);
    texture->SetPixels({black, black, black, black});
    texture->Apply();
    return texture;
}

// Tells where a scene change goes, how far its load has come, and where the detective arrives.
class LoadingReporter : public Ostra::ScriptBehaviour {
public:
    // Both handlers capture this, so they are added with this as owner and OnDisable can take them
    // off before the object goes away.
    void OnEnable() override {
        Kel::EventManager::OnBeforeChangeScene.Add(
            [this](const std::string& next) {
                Kel::KelDebug::Log("The detective leaves for " + next + ".", this);
                // No percentage equals -1, so the first figure of the next load is logged even if
                // it is 0 or repeats the last one seen.
                lastPercent = -1;
            },
            this);
        Kel::EventManager::OnOccupyPlayerStart.Add(
            [this](Kel::Player* player, Kel::PlayerStart* start) {
                if (player == nullptr || start == nullptr) return;
                Kel::KelDebug::Log("The detective comes in by " + start->name() + " at " +
                                       Place(player->transform().position()) + ".",
                                   this);
            },
            this);
    }
    void OnDisable() override {
        Kel::EventManager::OnBeforeChangeScene.RemoveOwner(this);
        Kel::EventManager::OnOccupyPlayerStart.RemoveOwner(this);
    }
    // After the frame's routines, so the load's last step is seen in its own frame.
    void LateUpdate() override {
        if (Kel::MainCamera* camera = Kel::KickStarter::mainCamera()) {
            // Logs only the step from not fading to fading, so a fade lasting many frames gives
            // one line. A fade that follows another with no idle frame between them gives no line
            // of its own.
            if (camera->isFading() && !fading)
                Kel::KelDebug::Log(camera->GetFadeType() == Kel::FadeType::fadeOut ? "The view fades out."
                                                                                   : "The view fades in.",
                                   this);
            fading = camera->isFading();
        }
        const Kel::SceneChanger* changer = Kel::KickStarter::sceneChanger();
        if (changer == nullptr || !changer->IsLoading()) return;
        // Whole percents keep the log short: 0.251 and 0.254 both become 25, and the second is
        // dropped by the check below.
        const int percent = static_cast<int>(std::lround(changer->GetLoadingProgress() * 100.0f));
        if (percent == lastPercent) return;
        lastPercent = percent;
        Kel::KelDebug::Log("Loading: " + std::to_string(percent) + "%.", this);
    }

private:
    int lastPercent = -1;
    bool fading = false;
};

// A door hotspot whose use runs the list.
Kel::Hotspot* MakeDoor(const std::string& name, Ostra::Vector3 position,
                       std::vector<std::shared_ptr<Kel::Action>> actions) {
    Ostra::SceneObject* door = Ostra::SceneObject::Create(name);
    door->transform().SetPosition(position);
    door->AddComponent<Ostra::BoxCollider2D>()->SetSize(Ostra::Vector2(1.0f, 2.0f));
    auto* list = Ostra::SceneObject::Create("Open" + name)->AddComponent<Kel::Interaction>();
    // Gameplay is paused while the door's list runs, unlike the rug's list, which runs in the
    // background.
    list->actionListType = Kel::ActionListType::PauseGameplay;
    list->actions = std::move(actions);
    auto use = std::make_shared<Kel::Button>();
    use->interaction = list;
    auto* hotspot = door->AddComponent<Kel::Hotspot>();
    hotspot->provideUseInteraction = true;
    hotspot->oneClick = true;
    hotspot->useButtons = {use};
    return hotspot;
}

// Walks the detective in from the door once the hall is shown, and says when the hall is back
// from a saved game.
class HallUsher : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override {
        Kel::EventManager::OnAfterChangeScene.Add(
            [this](Kel::LoadingGame loading) {
                // An ordinary arrival through a door ends here; only a change that comes from
                // loading a game is logged.
                if (loading == Kel::LoadingGame::No) return;
                Kel::KelDebug::Log("The hall is back as it was saved.", this);
            },
            this);
    }
    void OnDisable() override { Kel::EventManager::OnAfterChangeScene.RemoveOwner(this); }
    void Start() override {
        Kel::KelDebug::Log("The front hall is open.", this);
        // The door that led here faded the view out, so the hall has to bring it back.
        if (Kel::MainCamera* camera = Kel::KickStarter::mainCamera()) camera->FadeIn(0.5f, true);
        // The walk goes from the entrance at x = -4 to x = 1 along y = 0, which takes the player
        // across the rug centred on x = -1.
        if (Kel::Player* player = Kel::KickStarter::player())
            player->MoveToPoint(Ostra::Vector3(1.0f, 0.0f, 0.0f), false, false);
    }
};

// Runs when the scene is loaded, not when it is registered. The scene engine comes first because
// the default player start is set on its SceneSettings.
void BuildFrontHall(Ostra::Scene) {
    Ostra::SceneObject* engine = Kel::CreateSceneEngine();
    AddSortingMap(*engine);
    auto* scene = engine->GetComponent<Kel::SceneSettings>();

    // The hall's picture lies on its plane, under everything drawn in it.
    Ostra::SceneObject* picture = Ostra::SceneObject::Create("HallPicture");
    picture->transform().SetPosition(Ostra::Vector3(0.0f, 1.5f, 0.0f));
    auto* backdrop = picture->AddComponent<Ostra::SpriteRenderer>();
    backdrop->sprite = FrontHallPicture();
    backdrop->sortingOrder = -100;

    // This view shares x and y with the picture, so the backdrop is centred, and stands 10 units
    // in front of it.
    Ostra::SceneObject* hallCamera = Ostra::SceneObject::Create("HallView");
    hallCamera->transform().SetPosition(Ostra::Vector3(0.0f, 1.5f, -10.0f));
    hallCamera->AddComponent<Ostra::Camera>();
    // The player start turns the main camera to this view by its constant ID.
    hallCamera->AddComponent<Kel::ConstantID>()->constantID = 3;
    auto* view = hallCamera->AddComponent<Kel::_Camera>();
    Ostra::SceneObject* entrance = Ostra::SceneObject::Create("HallEntrance");
    entrance->transform().SetPosition(Ostra::Vector3(-4.0f, 0.0f, 0.0f));
    // The default start serves any arrival that no other start claims; it lies one unit inside the
    // door at x = -5.
    scene->defaultPlayerStart = entrance->AddComponent<Kel::PlayerStart>();
    scene->defaultPlayerStart->cameraOnStart = view;

    Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    // Same position as HallView, so the main camera already stands where the player start will
    // turn it.
    camera->transform().SetPosition(Ostra::Vector3(0.0f, 1.5f, -10.0f));
    camera->AddComponent<Ostra::Camera>();
    camera->AddComponent<Kel::MainCamera>()->fadeTexture = Black();

    // The rug just inside the door: walking onto it sets off its list.
    Ostra::SceneObject* rug = Ostra::SceneObject::Create("HallRug");
    // Kept inactive until its collider, detection settings and actions are all in place, so the
    // trigger never comes alive half set up.
    rug->SetActive(false);
    rug->transform().SetPosition(Ostra::Vector3(-1.0f, 0.0f, 0.0f));
    rug->AddComponent<Ostra::BoxCollider2D>()->SetSize(Ostra::Vector2(2.0f, 2.0f));
    auto* trigger = rug->AddComponent<Kel::Kel_Trigger>();
    // The player's position is tested against the rug's area, two units wide, so x from -2 to 0
    // counts as on it.
    trigger->detectionMethod = Kel::TriggerDetectionMethod::TransformPosition;
    // Gameplay alone would not be enough if the player crosses the rug while a cutscene is
    // running.
    trigger->triggerReacts = Kel::TriggerReacts::DuringCutscenesAndGameplay;
    trigger->actionListType = Kel::ActionListType::RunInBackground;
    trigger->actions = {Line("The floorboards creak under the hall rug.")};
    rug->SetActive(true);

    MakeDoor("HallStudyDoor", Ostra::Vector3(-5.0f, 0.0f, 0.0f),
             {Line("The detective goes back into the study."), FadeOut(0.5f), Enter(studyScene)});
    Ostra::SceneObject::Create("LoadingReporter")->AddComponent<LoadingReporter>();
    Ostra::SceneObject::Create("HallUsher")->AddComponent<HallUsher>();
}

} // namespace

// Call after the study's cameras exist, since they are looked up by name. If one is not found its
// setting is skipped, and the door and start are still made.
void MakeStudyDoor() {
    // The study fades out through the door.
    if (Ostra::SceneObject* camera = Ostra::SceneObject::Find("MainCamera"))
        camera->GetComponent<Kel::MainCamera>()->fadeTexture = Black();
    MakeDoor("StudyDoor", Ostra::Vector3(5.0f, -1.5f, 0.0f),
             {Line("The detective opens the door to the hall."), FadeOut(0.5f), Enter(hallScene)});
    Ostra::SceneObject* back = Ostra::SceneObject::Create("StudyDoorStart");
    back->transform().SetPosition(Ostra::Vector3(4.0f, -1.5f, 0.0f));
    auto* start = back->AddComponent<Kel::PlayerStart>();
    // This start is picked by the name of the scene just left, so it serves arrivals from the hall
    // and places them one unit inside the door at x = 5.
    start->chooseSceneBy = Kel::ChooseSceneBy::Name;
    start->previousSceneName = hallScene;
    if (Ostra::SceneObject* view = Ostra::SceneObject::Find("RoomCamera"))
        start->cameraOnStart = view->GetComponent<Kel::_Camera>();
    Ostra::SceneObject::Create("LoadingReporter")->AddComponent<LoadingReporter>();
}

// Call before the study door can be used, as that door switches to the hall by its registered
// name. The frame count is set on the shared engine, so it is not limited to the hall.
void RegisterSampleHall() {
    // A room takes a few frames to load, so its progress can be watched.
    Ostra::Engine::Instance().asyncLoadFrames = 4;
    Ostra::SceneManager::AddToBuild(hallScene, BuildFrontHall);
}

} // namespace Samples
