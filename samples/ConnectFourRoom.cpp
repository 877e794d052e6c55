/*
 * Registers the templates, the result variable and the builder of a board game scene whose pieces,
 * cells and backing are meshes computed here. The builder wires a game controller to those
 * templates, the result text and the button, then adds a reporter that watches from outside. The
 * reporter compares the controller's field with its own copy to log landed pieces, and runs an
 * action list when the result variable changes. Registration has to come first, because the
 * builder loads the templates by path.
 */
#include "samples/ConnectFourRoom.h"
#include "samples/SceneSorting.h"

#include "actionlists/ActionEnd.h"
#include "actionlists/ActionList.h"
#include "actions/ActionComment.h"
#include "actions/ActionVarCheck.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "game/ConnectFourCameraSize.h"
#include "game/ConnectFourGameController.h"
#include "game/GameValues.h"
#include "gamedata/GVar.h"
#include "gamedata/VariablesManager.h"
#include "persistence/PlayerStart.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "runtime/SceneEngine.h"
#include "samples/SampleMenus.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Samples {

namespace {

using ConnectFour::GameController;
namespace Values = Kel::GameValues;

// The seed the scene starts the engine's random numbers from, so that every game goes the same way.
constexpr int randomSeed = 4;

constexpr float pi = 3.14159265f;
// Points on a circle; a multiple of 8, so that the cell's square corners are among them.
constexpr int circleSteps = 32;
// Smaller than the hole, so a centred piece leaves a 0.04 ring of the dark backing in view. The
// hole in turn stays below 0.5, half a cell, so the front is still 0.06 wide at its thinnest.
constexpr float pieceRadius = 0.4f;
constexpr float holeRadius = 0.44f;

// Each call makes a new material, so recolouring one object cannot tint another.
std::shared_ptr<Ostra::Material> Coloured(Ostra::Color color) {
    auto material = std::make_shared<Ostra::Material>();
    material->SetColor(color);
    return material;
}

// Step 0 lies on the positive x axis, and step 8 of 32 is a quarter turn: (0, radius).
Ostra::Vector3 OnCircle(int step, float radius) {
    const float angle = 2.0f * pi * static_cast<float>(step) / static_cast<float>(circleSteps);
    return {radius * std::cos(angle), radius * std::sin(angle), 0.0f};
}

// A piece's face, towards the viewer.
std::shared_ptr<Ostra::Mesh> Disc(float radius) {
    auto mesh = std::make_shared<Ostra::Mesh>("Disc");
    mesh->vertices.push_back(Ostra::Vector3::zero());
    for (int step = 0; step < circleSteps; ++step) {
        mesh->vertices.push_back(OnCircle(step, radius));
        // Vertex 0 is the centre and the rim starts at 1, hence the offsets. The remainder closes
        // the fan: step 31 gives 0, 32, 1.
        mesh->triangles.insert(mesh->triangles.end(), {0, 1 + step, 1 + (step + 1) % circleSteps});
    }
    return mesh;
}

// Centred on its origin, so an object's position is the middle of its rectangle. The two triangles
// share the diagonal from corner 0 to corner 2.
std::shared_ptr<Ostra::Mesh> Quad(float width, float height) {
    auto mesh = std::make_shared<Ostra::Mesh>("Quad");
    const float w = width / 2.0f;
    const float h = height / 2.0f;
    mesh->vertices = {{-w, -h, 0.0f}, {w, -h, 0.0f}, {w, h, 0.0f}, {-w, h, 0.0f}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// One cell of the board's front: a unit square with a round hole that shows the piece behind.
std::shared_ptr<Ostra::Mesh> CellFront() {
    auto mesh = std::make_shared<Ostra::Mesh>("CellFront");
    for (int step = 0; step < circleSteps; ++step) {
        // A unit direction, stretched below until its larger coordinate is 0.5. Step 0 gives (0.5,
        // 0), the middle of a side; step 4, at 45 degrees, has both coordinates near 0.707 and
        // gives the corner (0.5, 0.5).
        const Ostra::Vector3 rim = OnCircle(step, 1.0f);
        // The square's edge in the same direction as the hole's rim.
        const float reach = 0.5f / std::max(std::abs(rim.x), std::abs(rim.y));
        mesh->vertices.push_back(OnCircle(step, holeRadius));
        mesh->vertices.push_back(rim * reach);
        // Each step adds two vertices, the hole's at an even index and the square's at the odd one
        // after it. Two triangles join the pair to the next pair; at step 31 next wraps to 0 and
        // closes the ring.
        const int inner = 2 * step;
        const int next = 2 * ((step + 1) % circleSteps);
        mesh->triangles.insert(mesh->triangles.end(), {inner, inner + 1, next + 1, inner, next + 1, next});
    }
    return mesh;
}

// Returns the renderer so that a caller can go on to place the object through it.
Ostra::MeshRenderer* Shown(Ostra::SceneObject& object, std::shared_ptr<Ostra::Mesh> mesh,
                           Ostra::Color color) {
    object.AddComponent<Ostra::MeshFilter>()->mesh = std::move(mesh);
    auto* renderer = object.AddComponent<Ostra::MeshRenderer>();
    renderer->SetSharedMaterial(Coloured(color));
    return renderer;
}

// 3D text on its own object, centred on it.
Ostra::SceneObject* Words(const std::string& name, const std::string& text, float characterSize) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    auto* mesh = object->AddComponent<Ostra::TextMesh>();
    mesh->text = text;
    mesh->anchor = Ostra::TextAnchor::MiddleCenter;
    mesh->alignment = Ostra::TextAlignment::Center;
    mesh->characterSize = characterSize;
    object->AddComponent<Ostra::MeshRenderer>();
    return object;
}

Ostra::SceneObject* Child(const std::string& name, Ostra::SceneObject& parent, Ostra::Vector3 localPosition) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->transform().SetParent(&parent.transform(), false);
    object->transform().SetLocalPosition(localPosition);
    return object;
}

// The function handed over can outlive this call, so it holds the layer and colour by value. With
// centres one unit apart, a piece beside a diagonal line is about 0.71 from it, well beyond the
// collider's 0.4.
void PieceTemplate(const std::string& path, int layer, Ostra::Color color) {
    Ostra::Resources::AddTemplate(path, [layer, color](Ostra::SceneObject& root) {
        root.SetLayer(layer);
        Shown(root, Disc(pieceRadius), color);
        // Small enough that a ray along a line touches only the pieces on it.
        root.AddComponent<Ostra::SphereCollider>()->SetRadius(0.4f);
    });
}

// Reports each piece that lands, and the result once the game is over.
class ConnectFourReporter : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.ConnectFourReporter"; }

    // Subscribes with this as the owner so that OnDisable can remove the handler, which would
    // otherwise keep a pointer to a reporter that may be gone. The handler reads resultList only
    // when the event comes, so the list can be assigned after the component is added.
    void OnEnable() override {
        Kel::EventManager::OnVariableChange.Add(
            [this](Kel::GVar* variable) {
                if (variable != nullptr && variable->id == Values::connectFourResultVar && resultList)
                    resultList->Interact();
            },
            this);
    }
    void OnDisable() override { Kel::EventManager::OnVariableChange.RemoveOwner(this); }

    void LateUpdate() override {
        if (!controller) return;
        const std::vector<std::vector<GameController::Piece>>& field = controller->field;
        // On the first pass, or when the number of columns changes, the copy is taken before the
        // comparison. The starting field is then not logged as moves, and the column index stays
        // within seen.
        if (seen.size() != field.size()) seen = field;
        for (std::size_t column = 0; column < field.size(); ++column)
            for (std::size_t row = 0; row < field[column].size(); ++row) {
                if (field[column][row] == seen[column][row]) continue;
                const bool blue = field[column][row] == GameController::Piece::Blue;
                Kel::KelDebug::Log(std::string(blue ? "You drop" : "The computer drops") + " a " +
                                   (blue ? "blue" : "red") + " piece into column " + std::to_string(column) +
                                   "; it lands in row " + std::to_string(row) + ".");
            }
        // Without this copy, the same piece would be logged again on the next frame.
        seen = field;
        // Waits until the result text is active as well as the game over, so that the text on show
        // is what gets logged; reported then keeps the line from repeating each frame.
        if (controller->gameOver && !reported && controller->winningText &&
            controller->winningText->activeSelf()) {
            reported = true;
            Kel::KelDebug::Log(
                "The board shows '" + controller->winningText->GetComponent<Ostra::TextMesh>()->text +
                "'; global text 26 is '" + Values::GetText(Values::connectFourResultVar) + "'.");
        }
    }

    Ostra::Ref<GameController> controller;
    Ostra::Ref<Kel::Cutscene> resultList;

private:
    std::vector<std::vector<GameController::Piece>> seen;
    bool reported = false;
};

void BuildConnectFour(Ostra::Scene) {
    Ostra::SceneObject* engine = Kel::CreateSceneEngine();
    AddSortingMap(*engine);
    Ostra::Random::InitState(randomSeed);
    TurnOffInventoryBarHere();

    Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Ostra::Camera>();
    camera->AddComponent<ConnectFour::CameraSize>();
    camera->AddComponent<Kel::MainCamera>();
    // The view the sample game's player starts with: the board's centre, as the controller and
    // the camera fitting place the main camera. The player waits out of sight.
    Ostra::SceneObject* view = Ostra::SceneObject::Create("BoardView");
    // Unit cells centred at x 0 to 6 and y 0 to -5 have their middle at (3, -2.5). The backing
    // below shares that centre, and its 7.4 by 6.4 leaves a margin of 0.2 around 7 by 6 cells.
    view->transform().SetPosition({3.0f, -2.5f, -10.0f});
    auto* lens = view->AddComponent<Ostra::Camera>();
    lens->SetOrthographic(true);
    lens->SetOrthographicSize(4.0f);
    view->AddComponent<Kel::ConstantID>()->constantID = 1;
    Ostra::SceneObject* entrance = Ostra::SceneObject::Create("PlayerStart");
    entrance->transform().SetPosition({100.0f, 100.0f, 0.0f});
    auto* start = entrance->AddComponent<Kel::PlayerStart>();
    start->cameraOnStart = view->AddComponent<Kel::_Camera>();
    if (auto* settings = engine->GetComponent<Kel::SceneSettings>()) settings->defaultPlayerStart = start;

    // The dark of the board's inside, behind the pieces; the board's front is nearest but for
    // the result and the button, which stand before it.
    Shown(*Ostra::SceneObject::Create("BoardBack"), Quad(7.4f, 6.4f), Ostra::Color(0.06f, 0.08f, 0.15f))
        ->transform()
        .SetPosition({3.0f, -2.5f, 1.0f});
    Ostra::SceneObject* text = Words("WinningText", "", 0.5f);
    text->transform().SetPosition({0.0f, 0.0f, -2.0f});
    // The local z of 0.5 puts the banner at -1.5, farther from the camera at -10 than the text at
    // -2, so it backs the words without covering them.
    Shown(*Child("Banner", *text, {0.0f, 0.0f, 0.5f}), Quad(4.6f, 1.2f), Ostra::Color(0.1f, 0.1f, 0.12f));
    Ostra::SceneObject* button = Ostra::SceneObject::Create("PlayAgain");
    button->transform().SetPosition({0.0f, 0.0f, -2.0f});
    Shown(*button, Quad(3.0f, 0.8f), Ostra::Color(0.2f, 0.6f, 0.2f));
    button->AddComponent<Ostra::BoxCollider>()->SetSize({3.0f, 0.8f, 0.2f});
    Ostra::SceneObject* label = Words("PlayAgainLabel", "Play again", 0.3f);
    label->transform().SetParent(&button->transform(), false);
    // Here the offset goes towards the camera: -0.1 puts the label at -2.1, before the button's
    // face at -2.
    label->transform().SetLocalPosition({0.0f, 0.0f, -0.1f});

    Ostra::SceneObject* controllerObject = Ostra::SceneObject::Create("GameController");
    auto* controller = controllerObject->AddComponent<GameController>();
    controller->pieceBlue = Ostra::Resources::Load<Ostra::Template>("ConnectFour/Blue");
    controller->pieceRed = Ostra::Resources::Load<Ostra::Template>("ConnectFour/Red");
    controller->pieceField = Ostra::Resources::Load<Ostra::Template>("ConnectFour/Field");
    controller->winningText = text;
    controller->btnPlayAgain = button;

    auto* resultList = Ostra::SceneObject::Create("OnResult")->AddComponent<Kel::Cutscene>();
    resultList->actionListType = Kel::ActionListType::RunInBackground;
    // The list tells a win from the other results by the text in global variable 26.
    auto won = Kel::ActionVarCheck::CreateNew_Global(Values::connectFourResultVar, "You Won!");
    Kel::ActionEnd otherwise;
    otherwise.resultAction = Kel::ResultAction::Skip;
    // Actions count from 0, so 2 is the last comment. "You Won!" runs 0 and 1 and stops; other
    // text runs 0 and 2. Inserting an action before the last one means changing this number.
    otherwise.skipAction = 2;
    won->SetOutputs(Kel::ActionEnd(), otherwise);
    // Without the stop, a win would run on into the last comment and be told twice.
    Kel::ActionEnd stop;
    stop.resultAction = Kel::ResultAction::Stop;
    // The 26 in these texts is written out and does not follow connectFourResultVar, so the two
    // have to be changed together.
    auto cheer = Kel::ActionComment::CreateNew("The list reads the result: '[var:26]'. The player has won.");
    cheer->SetOutput(stop);
    resultList->actions = {won, cheer,
                           Kel::ActionComment::CreateNew("The list reads the result: '[var:26]'.")};

    auto* reporter = Ostra::SceneObject::Create("ConnectFourReporter")->AddComponent<ConnectFourReporter>();
    reporter->controller = controller;
    reporter->resultList = resultList;
}

} // namespace

// Adds the result variable only if no variable has its id, so a repeated call leaves one entry.
// Without a variables manager the templates and the scene are still registered.
void RegisterConnectFour() {
    if (const auto variables = Kel::KickStarter::variablesManager()) {
        const bool known = std::ranges::any_of(variables->vars, [](const Kel::GVar& variable) {
            return variable.id == Values::connectFourResultVar;
        });
        if (!known) {
            Kel::GVar result(Values::connectFourResultVar, Kel::VariableType::String);
            result.label = "ConnectFourResult";
            variables->vars.push_back(result);
        }
    }
    PieceTemplate("ConnectFour/Blue", 8, Ostra::Color(0.1f, 0.3f, 0.9f));
    PieceTemplate("ConnectFour/Red", 9, Ostra::Color(0.9f, 0.1f, 0.1f));
    // Unlike the pieces, a cell front gets no collider and no layer of its own.
    Ostra::Resources::AddTemplate("ConnectFour/Field", [](Ostra::SceneObject& root) {
        Shown(root, CellFront(), Ostra::Color(0.93f, 0.76f, 0.18f));
    });
    Ostra::SceneManager::AddToBuild("ConnectFour", BuildConnectFour);
}

} // namespace Samples
