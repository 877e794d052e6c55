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
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "runtime/SceneEngine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Samples {

namespace {

using ConnectFour::GameController;
namespace Values = Kel::GameValues;

// The seed the scene starts the engine's random numbers from, so that every game goes the same way.
constexpr int randomSeed = 4;

std::shared_ptr<Ostra::Material> Coloured(Ostra::Color color) {
    auto material = std::make_shared<Ostra::Material>();
    material->SetColor(color);
    return material;
}

void PieceTemplate(const std::string& path, int layer, Ostra::Color color) {
    Ostra::Resources::AddTemplate(path, [layer, color](Ostra::SceneObject& root) {
        root.SetLayer(layer);
        root.AddComponent<Ostra::MeshRenderer>()->SetSharedMaterial(Coloured(color));
        // Small enough that a ray along a line touches only the pieces on it.
        root.AddComponent<Ostra::SphereCollider>()->SetRadius(0.4f);
    });
}

// Reports each piece that lands, and the result once the game is over.
class ConnectFourReporter : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.ConnectFourReporter"; }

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
        if (seen.size() != field.size()) seen = field;
        for (std::size_t column = 0; column < field.size(); ++column)
            for (std::size_t row = 0; row < field[column].size(); ++row) {
                if (field[column][row] == seen[column][row]) continue;
                const bool blue = field[column][row] == GameController::Piece::Blue;
                Kel::KelDebug::Log(std::string(blue ? "You drop" : "The computer drops") + " a " +
                                   (blue ? "blue" : "red") + " piece into column " + std::to_string(column) +
                                   "; it lands in row " + std::to_string(row) + ".");
            }
        seen = field;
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

    Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Ostra::Camera>();
    camera->AddComponent<ConnectFour::CameraSize>();
    camera->AddComponent<Kel::MainCamera>();
    // The view the sample game's player starts with: the board's centre, as the controller and
    // the camera fitting place the main camera. The player waits out of sight.
    Ostra::SceneObject* view = Ostra::SceneObject::Create("BoardView");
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

    Ostra::SceneObject* text = Ostra::SceneObject::Create("WinningText");
    text->AddComponent<Ostra::TextMesh>()->anchor = Ostra::TextAnchor::MiddleCenter;
    text->AddComponent<Ostra::MeshRenderer>();
    Ostra::SceneObject* button = Ostra::SceneObject::Create("PlayAgain");
    button->AddComponent<Ostra::MeshRenderer>()->SetSharedMaterial(Coloured(Ostra::Color(0.2f, 0.6f, 0.2f)));
    button->AddComponent<Ostra::BoxCollider>()->SetSize({3.0f, 0.8f, 0.2f});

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
    otherwise.skipAction = 2;
    won->SetOutputs(Kel::ActionEnd(), otherwise);
    Kel::ActionEnd stop;
    stop.resultAction = Kel::ResultAction::Stop;
    auto cheer = Kel::ActionComment::CreateNew("The list reads the result: '[var:26]'. The player has won.");
    cheer->SetOutput(stop);
    resultList->actions = {won, cheer,
                           Kel::ActionComment::CreateNew("The list reads the result: '[var:26]'.")};

    auto* reporter = Ostra::SceneObject::Create("ConnectFourReporter")->AddComponent<ConnectFourReporter>();
    reporter->controller = controller;
    reporter->resultList = resultList;
}

} // namespace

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
    Ostra::Resources::AddTemplate("ConnectFour/Field", [](Ostra::SceneObject& root) {
        root.AddComponent<Ostra::MeshRenderer>()->SetSharedMaterial(Coloured(Ostra::Color(0.9f, 0.9f, 0.8f)));
    });
    Ostra::SceneManager::AddToBuild("ConnectFour", BuildConnectFour);
}

} // namespace Samples
