/*
 * Builds a cutscene out of library actions together with the props it acts on, then attaches a
 * behaviour that starts it on V, skips it on B and logs where everything ended up.
 * MakeWorldActions creates the objects, lists the actions in playing order and hands the reporter
 * its references. The reporter drives the list from Update and learns of its end through the
 * OnEndActionList event. The candle is spawned by the scene itself, so later actions reach it
 * through a list parameter, while the report and the reset look it up by name.
 */
#include "samples/WorldActions.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actions/ActionAnim.h"
#include "actions/ActionCamera.h"
#include "actions/ActionCameraCrossfade.h"
#include "actions/ActionCameraShake.h"
#include "actions/ActionCharFace.h"
#include "actions/ActionCharPathFind.h"
#include "actions/ActionFade.h"
#include "actions/ActionInstantiate.h"
#include "actions/ActionParent.h"
#include "actions/ActionTransform.h"
#include "actions/ActionTransformRecord.h"
#include "actions/ActionVisible.h"
#include "cameras/MainCamera.h"
#include "cameras/Moveable.h"
#include "cameras/_Camera.h"
#include "characters/Marker.h"
#include "characters/NPC.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "gamedata/Variables.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/KeyCode.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace Samples {

namespace {

// Ties the spawned candle to the actions after it: the instantiate action stores the new object
// under this parameter ID, and the parent and hide actions take it from there.
constexpr int candleParameterID = 0;
// The record action writes the lamp's position under this ID and Report reads it back, so both
// must use the same number.
constexpr int lampPositionID = 0;
// Used when the lamp is built and again by PutPropsBack, so a replay begins where the first run
// did.
const Ostra::Vector3 lampStart(-2.0f, -1.0f, 0.0f);
// The constable is found rather than created here, so this position first takes effect when V is
// pressed.
const Ostra::Vector3 constableStart(-5.0f, -2.0f, 0.0f);
const Ostra::Vector3 windowPosition(2.0f, -2.0f, 0.0f);

std::string Rounded(float value) {
    char text[32];
    // Adding 0.0f turns a negative zero into a plain one: -0.04 rounds to -0.0 and would otherwise
    // print as "-0.0".
    std::snprintf(text, sizeof text, "%.1f", std::round(value * 10.0f) / 10.0f + 0.0f);
    return text;
}

std::string Point(Ostra::Vector3 p) {
    return "(" + Rounded(p.x) + ", " + Rounded(p.y) + ")";
}

// The template of the candle the scene sets down in front of the camera.
std::shared_ptr<Ostra::Template> CandleTemplate() {
    // Looked up first, so the name is registered once however often this is called.
    if (auto existing = Ostra::Resources::Load<Ostra::Template>("Candle")) return existing;
    return Ostra::Resources::AddTemplate("Candle", [](Ostra::SceneObject& root) {
        root.transform().SetPosition(Ostra::Vector3(0.0f, -1.0f, 10.0f));
        root.AddComponent<Ostra::SpriteRenderer>();
    });
}

// Plays, skips and reports the scene. The references are tested at each use: a missing prop is
// passed over by the reset, and a missing constable or lamp keeps the report from being written.
class WorldActionsReporter : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override {
        Kel::EventManager::OnEndActionList.Add(
            [this](Kel::ActionList* list, Kel::ActionListAsset*, bool) {
                // The event is raised for other lists too, so their endings have to be filtered
                // out.
                if (list == cutscene.Get()) Report();
            },
            this);
    }
    void OnDisable() override { Kel::EventManager::OnEndActionList.RemoveOwner(this); }

    void Update() override {
        Kel::Cutscene* list = cutscene.Get();
        if (list == nullptr) return;
        // Decides which key counts: V is ignored while the scene plays and B while it does not.
        const bool running = Kel::ActionListManager::IsListRunning(list);
        if (Ostra::Input::GetKeyDown(Ostra::KeyCode::V) && !running) {
            // The props go back before the list starts, because its first action walks the
            // constable from wherever he stands.
            PutPropsBack();
            Kel::KelDebug::Log("The constable's scene begins.", this);
            list->Interact();
        } else if (Ostra::Input::GetKeyDown(Ostra::KeyCode::B) && running) {
            Kel::KelDebug::Log("The rest of the constable's scene is skipped.", this);
            list->Skip();
        }
    }

    Ostra::Ref<Kel::Cutscene> cutscene;
    Ostra::Ref<Kel::NPC> constable;
    Ostra::Ref<Kel::Moveable> lamp;
    Ostra::Ref<Kel::Variables> lampRecord;

private:
    // Each run starts from the same room: the constable by the door, the lamp at its place and no
    // candle yet.
    void PutPropsBack() {
        if (Kel::NPC* npc = constable.Get()) npc->Teleport(constableStart);
        if (Kel::Moveable* moveable = lamp.Get()) {
            // Stopped first, since a move still under way could carry the lamp off again after it
            // was put back.
            moveable->StopMoving();
            moveable->transform().SetPosition(lampStart);
        }
        // The loop clears more than one candle if there are several. It needs the immediate
        // destroy: with a delayed one, Find would keep returning the same object and the loop
        // would not end.
        while (Ostra::SceneObject* candle = Ostra::SceneObject::Find("Candle"))
            Ostra::DestroyImmediate(candle);
    }

    // Collects everything before writing one line. Without the constable, the lamp, its variable
    // or the main camera nothing is logged, while a missing candle or view is put into words.
    void Report() {
        const Kel::NPC* npc = constable.Get();
        const Kel::Moveable* moveable = lamp.Get();
        Kel::Variables* variables = lampRecord.Get();
        const Kel::GVar* recorded = variables != nullptr ? variables->GetVariable(lampPositionID) : nullptr;
        const Kel::MainCamera* mainCamera = Kel::KickStarter::mainCamera();
        if (npc == nullptr || moveable == nullptr || recorded == nullptr || mainCamera == nullptr) return;
        const Ostra::SceneObject* candle = Ostra::SceneObject::Find("Candle");
        const Ostra::Renderer* flame = candle != nullptr ? candle->GetComponent<Ostra::Renderer>() : nullptr;
        const Kel::_Camera* view = mainCamera->attachedCamera();
        std::string candleState = "no candle";
        if (candle != nullptr) {
            const Ostra::Transform* parent = candle->transform().parent();
            // A candle parented to the lamp with its renderer off reads "the candle on
            // StandingLamp, hidden"; one without a renderer counts as shown.
            candleState = "the candle on " +
                          (parent != nullptr ? parent->sceneObject().name() : std::string("nothing")) +
                          (flame != nullptr && !flame->enabled() ? ", hidden" : ", shown");
        }
        // A walk ends within the destination's reach; a skipped one on the spot.
        const Ostra::Vector3 at = npc->transform().position();
        // Stopping at (1.8, -2.0) is 0.2 away and reads "by the window"; at (1.5, -2.0) it is 0.5
        // away, so the point itself is given.
        const std::string where =
            Ostra::Vector3::Distance(at, windowPosition) < 0.3f ? "by the window" : "at " + Point(at);
        // The lamp's real and recorded positions stand side by side so they can be compared: after
        // a full run from (-2.0, -1.0) both should read (-1.0, -1.0).
        Kel::KelDebug::Log(
            "The constable's scene ends: the constable " + where + " facing " + npc->GetSpriteDirection() +
                "; the view from " + (view != nullptr ? view->sceneObject().name() : std::string("nowhere")) +
                "; " + candleState + "; the lamp at " + Point(moveable->transform().position()) +
                ", recorded at " + Point(recorded->Vector3Value()) + "; the view " +
                (mainCamera->GetFadeAlpha() <= 0.0f ? "uncovered" : "covered") + ".",
            this);
    }
};

// The cutscene asks for the state "swing" by name, so renaming it here means changing that call as
// well.
Ostra::Animator* MakePendulum() {
    Ostra::SceneObject* pendulum = Ostra::SceneObject::Create("Pendulum");
    pendulum->transform().SetPosition(Ostra::Vector3(0.0f, 2.0f, 5.0f));
    pendulum->AddComponent<Ostra::SpriteRenderer>();
    auto controller = std::make_shared<Ostra::AnimatorController>("Pendulum");
    controller->AddState(0, "still");
    controller->AddState(0, "swing", std::make_shared<Ostra::AnimationClip>("swing", 0.5f));
    auto* animator = pendulum->AddComponent<Ostra::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    return animator;
}

} // namespace

// The constable must already be in the scene, as he is looked up by name; without him his actions
// and the reporter get null. The given camera is the one the scene fades back to.
void MakeWorldActions(Kel::_Camera* roomCamera) {
    Ostra::SceneObject* porch = Ostra::SceneObject::Create("PorchCamera");
    porch->transform().SetPosition(Ostra::Vector3(3.0f, 1.5f, -10.0f));
    porch->AddComponent<Ostra::Camera>();
    auto* porchCamera = porch->AddComponent<Kel::_Camera>();

    Ostra::SceneObject* window = Ostra::SceneObject::Create("WindowMarker");
    window->transform().SetPosition(windowPosition);
    auto* marker = window->AddComponent<Kel::Marker>();

    Ostra::SceneObject* lampObject = Ostra::SceneObject::Create("StandingLamp");
    lampObject->transform().SetPosition(lampStart);
    auto* lamp = lampObject->AddComponent<Kel::Moveable>();
    auto* lampRecord = lampObject->AddComponent<Kel::Variables>();
    Kel::GVar lampPosition(lampPositionID, Kel::VariableType::Vector3);
    // Set before the push, which stores a copy; later changes to this local would not reach the
    // component.
    lampPosition.label = "LampPosition";
    lampRecord->vars.push_back(lampPosition);

    Ostra::Animator* pendulum = MakePendulum();
    Ostra::SceneObject* constableObject = Ostra::SceneObject::Find("Constable");
    auto* constable = constableObject != nullptr ? constableObject->GetComponent<Kel::NPC>() : nullptr;

    auto walk =
        Kel::ActionCharPathFind::CreateNew(constable, marker, Kel::PathSpeed::Walk, true, true, false);
    auto face = Kel::ActionCharFace::CreateNew_BodyFace(constable, nullptr, false, false, true);
    // No object to face was given above; this flag makes the player the target instead.
    face->facePlayer = true;
    auto add = Kel::ActionInstantiate::CreateNew_Add(CandleTemplate().get());
    add->positionRelativeTo = Kel::PositionRelativeTo::RelativeToActiveCamera;
    add->spawnedObjectParameterID = candleParameterID;
    auto parent = Kel::ActionParent::CreateNew_SetParent(nullptr, &lampObject->transform());
    // The candle does not exist while the list is being built, so the object stays null and is
    // found through the parameter when the action runs. The hide action below works the same way.
    parent->obToAffectParameterID = candleParameterID;
    parent->setPosition = true;
    parent->newPosition = Ostra::Vector3(0.0f, 0.5f, 0.0f);
    auto hide = Kel::ActionVisible::CreateNew(nullptr, Kel::VisState::Invisible);
    hide->parameterID = candleParameterID;
    auto move = Kel::Action::CreateNew<Kel::ActionTransform>();
    move->linkedProp = lamp;
    move->transformType = Kel::TransformType::Translate;
    // The vector is added to the lamp's position, so a second run without the reset would end at
    // (0, -1) instead of (-1, -1).
    move->toBy = Kel::ToBy::By;
    move->newVector = Ostra::Vector3(1.0f, 0.0f, 0.0f);
    move->transitionTime = 1.0f;
    // The record action comes next and has to find the lamp at rest, not at the start of its move.
    move->willWait = true;
    auto record =
        Kel::ActionTransformRecord::CreateNew(lampObject, Kel::TransformRecordType::Position, true,
                                              Kel::VariableLocation::Component, lampPositionID, lampRecord);

    auto* cutscene = Ostra::SceneObject::Create("ConstablesScene")->AddComponent<Kel::Cutscene>();
    cutscene->actionListType = Kel::ActionListType::PauseGameplay;
    cutscene->useParameters = true;
    cutscene->parameters = {
        Kel::ActionParameter(candleParameterID, "Candle", Kel::ParameterType::SceneObject)};
    // The order matters. The view is back in the room before the candle is placed relative to the
    // active camera, the candle is spawned before it is parented and hidden, the lamp moves before
    // it is recorded, and the fade in comes last so the view ends uncovered.
    cutscene->actions = {walk,
                         face,
                         Kel::ActionAnim::CreateNew_SpritesOstra_PlayCustom(pendulum, "swing", 0, 0.0f, true),
                         Kel::ActionCamera::CreateNew(porchCamera, 1.0f, true, Kel::MoveMethod::Smooth),
                         Kel::ActionCameraShake::CreateNew(30, 0.5f, true),
                         Kel::ActionCameraCrossfade::CreateNew(roomCamera, 0.5f, true),
                         add,
                         parent,
                         hide,
                         move,
                         record,
                         Kel::ActionFade::CreateNew(Kel::FadeType::fadeOut, 0.5f, true),
                         Kel::ActionFade::CreateNew(Kel::FadeType::fadeIn, 0.5f, true)};

    auto* reporter =
        Ostra::SceneObject::Create("ConstablesSceneReporter")->AddComponent<WorldActionsReporter>();
    // Setting this after AddComponent is enough, because the event handler reads the reference
    // when a list ends and not when it subscribes.
    reporter->cutscene = cutscene;
    reporter->constable = constable;
    reporter->lamp = lamp;
    reporter->lampRecord = lampRecord;
}

} // namespace Samples
