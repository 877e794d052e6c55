#include "samples/FirstRoom.h"

#include "actionlists/ActionList.h"
#include "actions/ActionComment.h"
#include "actions/ActionInventorySet.h"
#include "actions/ActionVarCheck.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "characters/NavigationMesh.h"
#include "characters/SortingMap.h"
#include "core/ConstantID.h"
#include "core/SceneSettings.h"
#include "interaction/Button.h"
#include "interaction/Hotspot.h"
#include "persistence/PlayerStart.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/LayerMask.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/SceneEngine.h"

namespace Samples {

namespace {

void BuildFirstRoom(Ostra::Scene) {
    // The scene's engine object: its settings, its local variables and the framework's runtime.
    Kel::SceneSettings* scene = Kel::CreateSceneEngine()->GetComponent<Kel::SceneSettings>();

    // The floor the player walks on, on the layer that navigation looks for.
    Ostra::LayerMask::SetLayerName(8, "NavMesh");
    Ostra::SceneObject* floor = Ostra::SceneObject::Create("Floor");
    auto* outline = floor->AddComponent<Ostra::PolygonCollider2D>();
    outline->SetPath(0, {{-6.0f, -3.0f}, {6.0f, -3.0f}, {6.0f, 4.0f}, {-6.0f, 4.0f}});
    outline->SetIsTrigger(true);
    scene->navigationMethod = Kel::Kel_NavigationMethod::PolygonCollider;
    auto* mesh = floor->AddComponent<Kel::NavigationMesh>();
    // Characters do not steer round each other, which keeps the path search cheap on a phone.
    mesh->characterEvasion = Kel::CharacterEvasion::None;
    scene->navMesh = mesh;
    // The player's character takes its drawing order from the scene's sorting map.
    scene->sortingMap = Ostra::SceneObject::Create("SortingMap")->AddComponent<Kel::SortingMap>();

    // The player of the game's settings comes in here, and the main camera takes the room's view.
    Ostra::SceneObject* view = Ostra::SceneObject::Create("RoomView");
    view->transform().SetPosition({0.0f, 1.5f, -10.0f});
    view->AddComponent<Kel::ConstantID>()->constantID = 50;
    view->AddComponent<Ostra::Camera>();
    Ostra::SceneObject* door = Ostra::SceneObject::Create("Door");
    door->transform().SetPosition({-4.0f, 0.0f, 0.0f});
    scene->defaultPlayerStart = door->AddComponent<Kel::PlayerStart>();
    scene->defaultPlayerStart->cameraOnStart = view->AddComponent<Kel::_Camera>();
    Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 1.5f, -10.0f});
    camera->AddComponent<Ostra::Camera>();
    camera->AddComponent<Kel::MainCamera>();

    // One hotspot, whose use interaction is a list of library actions: a comment, an item for
    // the player (the bulb), and a check of the "Clues" variable that picks the closing line.
    auto* use = Ostra::SceneObject::Create("UseLamp")->AddComponent<Kel::Interaction>();
    auto check = Kel::ActionVarCheck::CreateNew_Global(0, 0);
    check->SetOutputs(Kel::ActionEnd(true), Kel::ActionEnd(false));
    use->actions = {Kel::ActionComment::CreateNew("The lamp has no bulb, but there is one in the drawer."),
                    Kel::ActionInventorySet::CreateNew_Add(2), check,
                    Kel::ActionComment::CreateNew("A bulb, and one clue already.")};
    Ostra::SceneObject* lamp = Ostra::SceneObject::Create("Lamp");
    lamp->transform().SetPosition({0.0f, 1.5f, 0.0f});
    lamp->AddComponent<Ostra::BoxCollider2D>();
    auto* hotspot = lamp->AddComponent<Kel::Hotspot>();
    auto button = std::make_shared<Kel::Button>();
    button->interaction = use;
    hotspot->provideUseInteraction = true;
    hotspot->oneClick = true;
    hotspot->useButtons = {button};
}

} // namespace

void RegisterFirstRoom() {
    Ostra::SceneManager::AddToBuild("FirstRoom", BuildFirstRoom);
}

} // namespace Samples
