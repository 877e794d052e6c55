/*
 * Builds a scene with a drawer on a straight track, a dial on a hinge and a loose box, and logs
 * what the player does with them. Registration defines the input names and adds the build function
 * to the scene list. The build makes each track before the thing that moves on it, then hands all
 * three things to a reporter. The reporter hears grabs, drops and snaps through global events, and
 * polls track values and the box's speed in its update. What it notes when the box is dropped
 * decides how later frames read that speed.
 */
#include "samples/Workshop.h"
#include "samples/SamplePictures.h"
#include "samples/SampleUIActions.h"
#include "samples/SceneSorting.h"

#include "cameras/DragBase.h"
#include "cameras/DragTrack_Hinge.h"
#include "cameras/DragTrack_Straight.h"
#include "cameras/MainCamera.h"
#include "cameras/Moveable_Drag.h"
#include "cameras/Moveable_PickUp.h"
#include "cameras/_Camera.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "persistence/PlayerStart.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Quaternion.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/SceneEngine.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace Samples {

namespace {

// The dial has ten numbers, 0 to 9, a tenth of a turn apart.
constexpr int dialNumbers = 10;

// The precision comes from the argument: 0.456 gives "0.46" with the default of two decimals and
// "0" with none.
std::string Fixed(float value, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

std::string Point(Ostra::Vector3 p) {
    return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ", " + Fixed(p.z) + ")";
}

// A component of a new object, configured before it wakes.
template <class T, class Configure>
T* Make(const std::string& name, Ostra::Vector3 position, Ostra::Quaternion rotation, Configure configure) {
    // The object is placed before the component is added, so the component finds it already in
    // position. The configure step may add further components to the same object, as the drawer,
    // dial and box do with their colliders and pictures.
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    T* component = object->AddComponent<T>();
    configure(*component);
    return component;
}

// Tells what the player does with the drawer, the dial and the box: grabs and releases, the
// track values as they change, the dial's clicks onto its numbers, the box's turn and throw.
class WorkshopReporter : public Ostra::ScriptBehaviour {
public:
    // Each handler captures this object and is registered with it as owner. OnDisable removes them
    // by that owner; a handler left behind would still be called with a pointer to a reporter that
    // may be gone.
    void OnEnable() override {
        Kel::EventManager::OnGrabMoveable.Add([this](Kel::DragBase* d) { OnGrab(d); }, this);
        Kel::EventManager::OnDropMoveable.Add([this](Kel::DragBase* d) { OnDrop(d); }, this);
        // The handler ignores which thing snapped and names the dial, which holds because the
        // hinge is the only track built here with snap points. It prints the snap's ID as the
        // dial's number, so the IDs must run in the same order as the numbers.
        Kel::EventManager::OnDraggableSnap.Add(
            [this](Kel::DragBase*, Kel::DragTrack*, Kel::TrackSnapData* snap) {
                Kel::KelDebug::Log("The dial clicks onto " + std::to_string(snap->id) + ".", this);
            },
            this);
    }

    void OnDisable() override {
        Kel::EventManager::OnGrabMoveable.RemoveOwner(this);
        Kel::EventManager::OnDropMoveable.RemoveOwner(this);
        Kel::EventManager::OnDraggableSnap.RemoveOwner(this);
    }

    // Logs the starting state once, with screen positions in whole pixels. Without a main camera
    // or any one of the three things it logs nothing.
    void Start() override {
        Ostra::Camera* camera = Kel::KickStarter::CameraMain();
        if (camera == nullptr || !drawer || !dial || !box) return;
        const auto screen = [camera](const Ostra::Transform& t) {
            const Ostra::Vector3 s = camera->WorldToScreenPoint(t.position());
            return "(" + Fixed(s.x, 0) + ", " + Fixed(s.y, 0) + ")";
        };
        Kel::KelDebug::Log("The workshop: the drawer at track value " + Fixed(drawer->trackValue) +
                               ", the dial on " + std::to_string(DialNumber()) + ", the box at " +
                               Point(box->transform().position()) + ". On screen: the drawer at " +
                               screen(drawer->transform()) + ", the dial at " + screen(dial->transform()) +
                               ", the box at " + screen(box->transform()) + ".",
                           this);
    }

    void Update() override {
        if (!drawer || !dial || !box) return;
        // The track values, when they have changed, four times a second.
        if (Ostra::Time::frameCount() % 15 == 0) {
            // The comparison is with the last value logged, not with the last frame, so slow
            // movement adds up until it shows. From 0.00, a value of 0.004 is passed over and
            // 0.008 is logged as 0.01. The threshold is half of the last decimal printed.
            if (std::fabs(drawer->trackValue - drawerLogged) > 0.005f) {
                drawerLogged = drawer->trackValue;
                Kel::KelDebug::Log("Frame " + std::to_string(Ostra::Time::frameCount()) +
                                       ": the drawer's track value is " + Fixed(drawerLogged) + ".",
                                   this);
            }
            if (std::fabs(dial->trackValue - dialLogged) > 0.005f) {
                dialLogged = dial->trackValue;
                Kel::KelDebug::Log("Frame " + std::to_string(Ostra::Time::frameCount()) +
                                       ": the dial's track value is " + Fixed(dialLogged) + ".",
                                   this);
            }
        }
        // The body is used below without a test, so the box must keep the Rigidbody it is given in
        // BuildWorkshop.
        const Ostra::Rigidbody* body = box->GetComponent<Ostra::Rigidbody>();
        const float speed = body->velocity().magnitude();
        // A throw is followed in two steps: OnDrop sets thrown, and the first frame above 1 unit a
        // second sets flying. The second flag keeps the message from repeating on each frame of
        // the flight.
        if (thrown && !flying && speed > 1.0f) {
            flying = true;
            Kel::KelDebug::Log("The box flies off at " + Fixed(speed, 1) + " units a second.", this);
        } else if (flying && speed < 0.01f && body->angularVelocity().magnitude() < 0.01f) {
            // Rest needs both movement and spin to be nearly zero, so a box that hangs still for a
            // moment while turning is not taken as landed. Clearing both flags means that only a
            // new throw can start another report.
            flying = thrown = false;
            Kel::KelDebug::Log("The box comes to rest at " + Point(box->transform().position()) +
                                   ". The drawer stands at track value " + Fixed(drawer->trackValue) +
                                   ", the dial on " + std::to_string(DialNumber()) + ".",
                               this);
        }
    }

    // Assigned by BuildWorkshop after the component has been added. Start and Update both return
    // early while any of them is empty.
    Ostra::Ref<Kel::Moveable_Drag> drawer;
    Ostra::Ref<Kel::Moveable_Drag> dial;
    Ostra::Ref<Kel::Moveable_PickUp> box;

private:
    // Anything that is neither drawer nor dial is called the box, so a fourth movable thing would
    // need its own case here and in OnDrop.
    std::string NameOf(const Kel::DragBase* d) const {
        if (d == drawer.Get()) return "the drawer";
        if (d == dial.Get()) return "the dial";
        return "the box";
    }

    // Rounds to the nearest tenth of a turn: 0.34 gives 3.4 and so 3. The remainder brings a full
    // turn back to the start: 0.97 gives 9.7, rounds to 10 and reads as 0.
    int DialNumber() const {
        return static_cast<int>(std::lround(dial->trackValue * dialNumbers)) % dialNumbers;
    }

    void OnGrab(Kel::DragBase* d) {
        Kel::KelDebug::Log("Takes hold of " + NameOf(d) + ".", this);
        // Kept so that OnDrop can tell how far the box was turned while held.
        if (d == box.Get()) grabRotation = box->transform().rotation();
    }

    void OnDrop(Kel::DragBase* d) {
        if (d == drawer.Get()) {
            Kel::KelDebug::Log("Lets go of the drawer at track value " + Fixed(drawer->trackValue) + ".",
                               this);
        } else if (d == dial.Get()) {
            Kel::KelDebug::Log("Lets go of the dial at track value " + Fixed(dial->trackValue) + ".", this);
        } else {
            // Compares only the rotations at grab and release, so a box turned and then turned
            // back counts as about 0 degrees.
            const float turned = Ostra::Quaternion::Angle(grabRotation, box->transform().rotation());
            Kel::KelDebug::Log("Lets go of the box, turned " + Fixed(turned, 0) + " degrees" +
                                   (box->isChargingThrow
                                        ? ", throwing it with a charge of " + Fixed(box->throwCharge)
                                        : std::string()) +
                                   ".",
                               this);
            // A drop without a charge clears the flag, so a box that is merely let fall is not
            // reported as flying off, however fast it drops.
            thrown = box->isChargingThrow;
        }
    }

    // The last values logged, not the current ones. Both start at zero, so a drawer or dial
    // resting at 0 gives no line before it is moved.
    float drawerLogged = 0.0f;
    float dialLogged = 0.0f;
    Ostra::Quaternion grabRotation;
    bool thrown = false;
    bool flying = false;
};

// A painted piece of the workshop on an object; pieces further back are drawn first.
void ShowPiece(Ostra::SceneObject& object, std::string_view name, int order) {
    auto* picture = object.AddComponent<Ostra::SpriteRenderer>();
    picture->sprite = WorkshopPicture(name);
    picture->sortingOrder = order;
}

// A piece that stands still: the walls and floor, the desk the drawer slides from, the safe.
void PlacePiece(std::string_view name, Ostra::Vector3 position, int order) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create("Workshop_" + std::string(name));
    object->transform().SetPosition(position);
    ShowPiece(*object, name, order);
}

void BuildWorkshop(Ostra::Scene) {
    Ostra::SceneObject* engine = Kel::CreateSceneEngine();
    AddSortingMap(*engine);
    // The workshop is played with the fingers.
    if (const auto settings = Kel::KickStarter::settingsManager())
        settings->inputMethod = Kel::InputMethod::TouchScreen;

    Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 2.5f, -7.0f});
    camera->transform().SetRotation(Ostra::Quaternion::Euler(12.0f, 0.0f, 0.0f));
    camera->AddComponent<Ostra::Camera>();
    camera->AddComponent<Kel::MainCamera>();
    // The detective stands by the door, and the view he starts with is the main camera's own.
    Ostra::SceneObject* view = Ostra::SceneObject::Create("WorkshopView");
    // The same position and tilt as the main camera above; change both together, or the starting
    // view will no longer match it.
    view->transform().SetPosition({0.0f, 2.5f, -7.0f});
    view->transform().SetRotation(Ostra::Quaternion::Euler(12.0f, 0.0f, 0.0f));
    view->AddComponent<Ostra::Camera>();
    view->AddComponent<Kel::ConstantID>()->constantID = 1;
    Ostra::SceneObject* door = Ostra::SceneObject::Create("WorkshopDoor");
    door->transform().SetPosition({-3.0f, 0.0f, -2.0f});
    auto* start = door->AddComponent<Kel::PlayerStart>();
    start->cameraOnStart = view->AddComponent<Kel::_Camera>();
    // The engine's scene settings need a start to fall back on, and this one also carries the view
    // to begin with.
    engine->GetComponent<Kel::SceneSettings>()->defaultPlayerStart = start;

    Ostra::SceneObject* floor = Ostra::SceneObject::Create("Floor");
    // The collider is 1 unit high with its centre at -0.5, so its top lies at height 0. The box,
    // 0.5 high with its centre at 0.25, therefore begins resting exactly on it.
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<Ostra::BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
    // The orders run from the backdrop at -100 through desk and safe at -10 to the movable pieces
    // at 0, which are thus drawn over the rest.
    PlacePiece("backdrop", {0.0f, 0.5f, 3.0f}, -100);
    PlacePiece("desk", {-3.0f, 0.55f, 0.55f}, -10);
    PlacePiece("safe", {0.0f, 1.3f, 0.6f}, -10);

    // The desk's drawer slides out towards the viewer, following the finger down the screen.
    auto* rail = Make<Kel::DragTrack_Straight>(
        "DrawerRail", {-3.0f, 0.6f, 0.0f}, Ostra::Quaternion::Euler(-90.0f, 0.0f, 0.0f),
        [](Kel::DragTrack_Straight& t) {
            // The rail is tilted by -90 degrees about x, which points its up axis along -z,
            // towards the camera. Its length of 0.8 is a little less than the drawer's depth of 1.
            t.maxDistance = 0.8f;
            t.generateColliders = false;
            t.dragMovementCalculation = Kel::DragMovementCalculation::CursorPosition;
        });
    auto* drawer = Make<Kel::Moveable_Drag>(
        "Drawer", {-3.0f, 0.6f, 0.0f}, Ostra::Quaternion::identity(), [rail](Kel::Moveable_Drag& d) {
            d.sceneObject().AddComponent<Ostra::BoxCollider>()->SetSize({1.2f, 0.4f, 1.0f});
            ShowPiece(d.sceneObject(), "drawer", 0);
            // The track is set while the drawer is being configured, which is why the rail has to
            // be made first; the dial depends on its hinge in the same way.
            d.track = rail;
        });

    // The safe's dial turns on its hinge and, let go, clicks onto the nearest of its numbers.
    auto* hinge = Make<Kel::DragTrack_Hinge>(
        "DialHinge", {0.0f, 1.5f, 0.5f}, Ostra::Quaternion::identity(), [](Kel::DragTrack_Hinge& t) {
            // The track closes on itself, so its end and its start are the same place, as
            // DialNumber assumes when it wraps 10 to 0.
            t.doLoop = true;
            t.radius = 0.6f;
            t.dragMovementCalculation = Kel::DragMovementCalculation::CursorPosition;
            t.doSnapping = true;
            t.onlySnapOnPlayerRelease = true;
            for (int number = 0; number < dialNumbers; ++number) {
                // Number 3 sits at track value 0.3. The constructor is given the IDs as the track
                // has them now, so each point must be added to the track before the next one is
                // made.
                Kel::TrackSnapData snap(static_cast<float>(number) / dialNumbers, t.SnapIDs());
                // This comes to 0.05, half of the 0.1 between neighbouring numbers. Spacing and
                // width both derive from dialNumbers, so a change there rescales them together.
                snap.width = 0.5f / dialNumbers;
                t.allTrackSnapData.push_back(snap);
            }
        });
    auto* dial = Make<Kel::Moveable_Drag>(
        "Dial", {0.0f, 1.5f, 0.5f}, Ostra::Quaternion::identity(), [hinge](Kel::Moveable_Drag& d) {
            // The face is 1.2 across, twice the hinge's radius of 0.6; the two should be changed
            // together.
            d.sceneObject().AddComponent<Ostra::BoxCollider>()->SetSize({1.2f, 1.2f, 0.1f});
            ShowPiece(d.sceneObject(), "dial", 0);
            d.track = hinge;
        });

    // A box to pick up where it lies, turn and throw.
    auto* box = Make<Kel::Moveable_PickUp>(
        "Box", {3.0f, 0.25f, 0.0f}, Ostra::Quaternion::identity(), [](Kel::Moveable_PickUp& b) {
            b.sceneObject().AddComponent<Ostra::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
            // Besides letting the box fall and fly, this is the body whose speed the reporter
            // reads in Update.
            b.sceneObject().AddComponent<Ostra::Rigidbody>();
            ShowPiece(b.sceneObject(), "box", 0);
            b.allowRotation = true;
            b.allowThrow = true;
            // The box starts about 7.9 units from the camera, which lies between these two
            // distances.
            b.minDistance = 2.0f;
            b.maxDistance = 9.0f;
        });

    auto* reporter = Ostra::SceneObject::Create("WorkshopReporter")->AddComponent<WorkshopReporter>();
    reporter->drawer = drawer;
    reporter->dial = dial;
    reporter->box = box;
    MakeWorkshopTrackActions(drawer, hinge);
}

} // namespace

void RegisterWorkshop() {
    // These names must exist before the scene is played. The toggle and the zoom axis are given
    // empty key lists, so they are defined but no key drives them.
    Ostra::Input::DefineButton("ThrowMoveable", {Ostra::KeyCode::T});
    Ostra::Input::DefineButton("RotateMoveable", {Ostra::KeyCode::R});
    Ostra::Input::DefineButton("RotateMoveableToggle", {});
    Ostra::Input::DefineAxis("ZoomMoveable", {});
    // Only hands over the build function; none of the scene's objects are made by this call
    // itself.
    Ostra::SceneManager::AddToBuild("Workshop", BuildWorkshop);
}

} // namespace Samples
