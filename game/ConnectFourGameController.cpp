/*
 * Runs a Connect Four match on two parallel models: the field grid decides where pieces land, and
 * the colliders of the spawned pieces decide who has won. Start checks the sizes and builds the
 * board; Update then spawns a piece for the side to move and starts dropPiece, which records the
 * move, animates it, waits for Won and passes the turn. The flags isLoading, isDropping and
 * isCheckingForWinner keep these steps from overlapping. Once gameOver is set, Update only serves
 * the play-again button.
 */
#include "game/ConnectFourGameController.h"

#include "game/GameValues.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/Material.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ConnectFour {

namespace {
// Masks for physics layers 8 and 9. The colliders of pieceBlue must be on layer 8 and those of
// pieceRed on layer 9, or the win test cannot see them.
constexpr int playerLayerMask = 1 << 8;
constexpr int computerLayerMask = 1 << 9;

void RaiseToOne(int& value, const char* name, const Ostra::Object* context) {
    if (value >= 1) return;
    Ostra::Debug::LogWarning(std::string(name) + " is " + std::to_string(value) + "; using 1.", context);
    value = 1;
}
} // namespace

void GameController::Start() {
    CheckSizes();
    // Caps the line at the longer side, since a longer one could never fit: on 6 rows and 7
    // columns, 9 becomes 7. The sizes must have been checked before this.
    numPiecesToWin = std::min(numPiecesToWin, std::max(numRows, numColumns));
    CreateField();
    isPlayersTurn = Ostra::Random::Range(0, 2) == 0;
    // The colour is read before any hovering can change it, because UpdatePlayAgainButton later
    // restores this value.
    if (const std::shared_ptr<Ostra::Material> material = ButtonMaterial())
        btnPlayAgainOrigColor = material->color();
}

void GameController::CheckSizes() {
    // A board without a row or a column has no cell to drop into, and a line of no pieces
    // could never be found.
    RaiseToOne(numRows, "numRows", this);
    RaiseToOne(numColumns, "numColumns", this);
    RaiseToOne(numPiecesToWin, "numPiecesToWin", this);
}

void GameController::CreateField() {
    if (winningText) winningText->SetActive(false);
    if (btnPlayAgain) btnPlayAgain->SetActive(false);
    isLoading = true;
    // The old board goes at once, before a new object of the same name is created, and takes the
    // pieces parented to it along.
    if (Ostra::SceneObject* old = Ostra::SceneObject::Find("Field")) Ostra::DestroyImmediate(old);
    Ostra::SceneObject* fieldObject = Ostra::SceneObject::Create("Field");
    sceneObjectField = fieldObject;
    field.assign(static_cast<std::size_t>(numColumns),
                 std::vector<Piece>(static_cast<std::size_t>(numRows), Piece::Empty));
    // Cell (c, r) lies at x = c, y = -r, so row 5 is at y = -5. dropPiece and StartsLine rely on
    // the same mapping.
    for (int c = 0; c < numColumns; ++c)
        for (int r = 0; r < numRows; ++r)
            if (pieceField)
                pieceField->Instantiate(Ostra::Vector3(static_cast<float>(c), static_cast<float>(-r), -1.0f),
                                        Ostra::Quaternion::identity(), &fieldObject->transform());
    gameOver = false;
    isLoading = false;

    // The middle of the outermost cell centres: 7 columns give x = 3 and 6 rows give y = -2.5,
    // which puts the text at -1.5 and the button at -3.5.
    const float centreX = static_cast<float>(numColumns - 1) / 2.0f;
    const float centreY = -static_cast<float>(numRows - 1) / 2.0f;
    auto place = [](Ostra::Transform& transform, float x, float y) {
        // Keeps z, so the camera stays at its distance from the board and the text and button at
        // their depth.
        transform.SetPosition(Ostra::Vector3(x, y, transform.position().z));
    };
    if (Ostra::Camera* camera = Ostra::Camera::main()) place(camera->transform(), centreX, centreY);
    if (winningText) place(winningText->transform(), centreX, 1.0f + centreY);
    if (btnPlayAgain) place(btnPlayAgain->transform(), centreX, -1.0f + centreY);
}

float GameController::FieldTop() const {
    return sceneObjectField ? sceneObjectField->transform().position().y : 0.0f;
}

float GameController::PointerColumnX() const {
    Ostra::Camera* camera = Ostra::Camera::main();
    const float x = camera != nullptr ? camera->ScreenToWorldPoint(Ostra::Input::mousePosition()).x : 0.0f;
    // Limits the pointer to the board, 0 to 6 for 7 columns. The value may be fractional;
    // dropPiece rounds it to a column.
    return Ostra::Mathf::Clamp(x, 0.0f, static_cast<float>(numColumns - 1));
}

Ostra::SceneObject* GameController::SpawnPiece() {
    float x = PointerColumnX();
    // The computer picks its column here, at random among those with room, and dropPiece later
    // reads it back from the piece's position.
    if (!isPlayersTurn) {
        const std::vector<int> moves = GetPossibleMoves();
        if (!moves.empty())
            x = static_cast<float>(
                moves[static_cast<std::size_t>(Ostra::Random::Range(0, static_cast<int>(moves.size())))]);
    }
    const std::shared_ptr<Ostra::Template>& piece = isPlayersTurn ? pieceBlue : pieceRed;
    if (!piece) {
        Ostra::Debug::LogWarning(std::string(isPlayersTurn ? "pieceBlue" : "pieceRed") + " is not set.",
                                 this);
        return nullptr;
    }
    return piece->Instantiate(Ostra::Vector3(x, FieldTop() + 1.0f, 0.0f), Ostra::Quaternion::identity());
}

std::vector<int> GameController::GetPossibleMoves() const {
    std::vector<int> moves;
    for (int c = 0; c < static_cast<int>(field.size()); ++c)
        if (std::ranges::find(field[static_cast<std::size_t>(c)], Piece::Empty) !=
            field[static_cast<std::size_t>(c)].end())
            moves.push_back(c);
    return moves;
}

bool GameController::FieldContainsEmptyCell() const {
    return !GetPossibleMoves().empty();
}

void GameController::Update() {
    // While Won runs, nothing may spawn or drop, since Won still reads isPlayersTurn and the grid.
    if (isLoading || isCheckingForWinner) return;
    if (gameOver) {
        if (winningText) winningText->SetActive(true);
        if (btnPlayAgain) btnPlayAgain->SetActive(true);
        UpdatePlayAgainButton();
        return;
    }
    if (!sceneObjectTurn) {
        sceneObjectTurn = SpawnPiece();
        return;
    }
    if (!isPlayersTurn) {
        // The computer's piece falls one Update after it was spawned, or later, and isDropping
        // keeps further frames from starting a second drop.
        if (!isDropping) StartRoutine(dropPiece(sceneObjectTurn));
        return;
    }
    sceneObjectTurn->transform().SetPosition(Ostra::Vector3(PointerColumnX(), FieldTop() + 1.0f, 0.0f));
    if (Ostra::Input::GetMouseButtonDown(0) && !mouseButtonPressed && !isDropping) {
        mouseButtonPressed = true;
        StartRoutine(dropPiece(sceneObjectTurn));
    } else {
        mouseButtonPressed = false;
    }
}

// The reference is taken by value because the routine outlives the call that started it.
Ostra::Routine GameController::dropPiece(Ostra::Ref<Ostra::SceneObject> piece) {
    isDropping = true;
    if (!piece) {
        isDropping = false;
        co_return;
    }
    Ostra::Vector3 start = piece->transform().position();
    const int x = Ostra::Mathf::Clamp(Ostra::Mathf::RoundToInt(start.x), 0, numColumns - 1);
    start.x = static_cast<float>(x);

    std::optional<int> row;
    std::vector<Piece>& column = field[static_cast<std::size_t>(x)];
    // Searches upwards from the bottom row, which has the highest index, so the piece lands on top
    // of those already in the column.
    for (int r = numRows - 1; r >= 0 && !row; --r)
        if (column[static_cast<std::size_t>(r)] == Piece::Empty) row = r;
    // A full column costs no turn: the held piece stays and the player can choose another column.
    if (!row) {
        isDropping = false;
        co_return;
    }
    // The cell is taken before the fall begins, so the grid already holds the move when Won reads
    // it.
    column[static_cast<std::size_t>(*row)] = isPlayersTurn ? Piece::Blue : Piece::Red;
    const Ostra::Vector3 end(static_cast<float>(x), static_cast<float>(-*row), start.z);

    const std::shared_ptr<Ostra::Template>& pieceTemplate = isPlayersTurn ? pieceBlue : pieceRed;
    Ostra::Ref<Ostra::SceneObject> falling;
    if (pieceTemplate)
        falling = pieceTemplate->Instantiate(piece->transform().position(), piece->transform().rotation());
    // The held piece is only hidden while its copy falls. It has to stay alive, because Update
    // would spawn the next piece as soon as sceneObjectTurn is empty.
    if (auto* renderer = piece->GetComponent<Ostra::Renderer>()) renderer->SetEnabled(false);

    const float distance = Ostra::Vector3::Distance(start, end);
    float t = 0.0f;
    do {
        // Longer falls advance more slowly: with 6 rows and dropTime 4, a fall of 6 units to the
        // bottom has a rate of 4 * 1 and takes 0.25 seconds, while a fall of 1 unit has a rate of
        // 4 * 6. The distance is at most numRows, which keeps the factor at 1 or more.
        t += Ostra::Time::deltaTime() * dropTime * (static_cast<float>(numRows) - distance + 1.0f);
        if (falling)
            falling->transform().SetPosition(Ostra::Vector3::Lerp(start, end, Ostra::Mathf::Clamp01(t)));
        co_await Ostra::NextFrame{};
    } while (t < 1.0f);

    if (falling && sceneObjectField) falling->transform().SetParent(&sceneObjectField->transform());
    // Must be gone before Won casts its rays. With three pieces in rows 0 to 2, a ray of length 3
    // going up from y = -2 reaches y = 1, where the held piece sat, and would count it as the
    // fourth.
    if (piece) Ostra::DestroyImmediate(piece.Get());
    StartRoutine(Won());
    // Needs isCheckingForWinner set already, so StartRoutine has to run Won up to its first wait.
    // The turn changes only afterwards, as Won takes the mover and the result text from
    // isPlayersTurn.
    while (isCheckingForWinner)
        co_await Ostra::NextFrame{};
    isPlayersTurn = !isPlayersTurn;
    isDropping = false;
}

bool GameController::StartsLine(int x, int y, int layerMask) const {
    // The cast starts inside the tested piece, which the engine does not report: a line of
    // numPiecesToWin shows as that many hits less one.
    const Ostra::Vector3 origin(static_cast<float>(x), static_cast<float>(-y), 0.0f);
    const int wanted = numPiecesToWin - 1;
    auto reaches = [&](Ostra::Vector3 direction, float distance) {
        // The ray ends at the centre of the last cell wanted, so a gap or an opposing piece, which
        // the mask leaves out, makes the count fall short. For 4 in a row, a ray of length 3 needs
        // 3 hits.
        return static_cast<int>(
                   Ostra::Physics::RaycastAll(origin, direction.normalized(), distance, layerMask).size()) ==
               wanted;
    };
    const auto length = static_cast<float>(wanted);
    // Right, up and the two upward diagonals are enough, because every line is tested from its
    // leftmost or lowest piece.
    if (reaches(Ostra::Vector3(1.0f, 0.0f, 0.0f), length) ||
        reaches(Ostra::Vector3(0.0f, 1.0f, 0.0f), length))
        return true;
    if (!allowDiagonally) return false;
    // A diagonal step is the square root of 2 long, so three steps need a length of about 4.24.
    const float diagonal = std::sqrt(2.0f) * length;
    return reaches(Ostra::Vector3(-1.0f, 1.0f, 0.0f), diagonal) ||
           reaches(Ostra::Vector3(1.0f, 1.0f, 0.0f), diagonal);
}

Ostra::Routine GameController::Won() {
    isCheckingForWinner = true;
    const Piece mover = isPlayersTurn ? Piece::Blue : Piece::Red;
    const int layerMask = isPlayersTurn ? playerLayerMask : computerLayerMask;
    for (int x = 0; x < numColumns; ++x) {
        bool found = false;
        for (int y = 0; y < numRows && !found; ++y) {
            if (field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] != mover) continue;
            if (StartsLine(x, y, layerMask)) {
                gameOver = true;
                found = true;
            }
            // Spreads the casts over frames, one wait for each tested piece of the mover and one
            // for each column without a find: 5 pieces on 7 columns without a line take 12 waits.
            co_await Ostra::NextFrame{};
        }
        if (!found) co_await Ostra::NextFrame{};
    }

    std::optional<std::string> result;
    // The win is tested before the full board, so a last piece that completes a line is a win and
    // not a draw.
    if (gameOver) {
        result = isPlayersTurn ? playerWonText : playerLoseText;
    } else if (!FieldContainsEmptyCell()) {
        gameOver = true;
        result = drawText;
    }
    if (result) {
        auto* textMesh = winningText ? winningText->GetComponent<Ostra::TextMesh>() : nullptr;
        if (textMesh != nullptr) {
            textMesh->text = *result;
            result = textMesh->text;
        }
        Kel::GameValues::SetText(Kel::GameValues::connectFourResultVar, *result);
    }
    // Cleared last, after gameOver and the result are set, because this releases both Update and
    // the waiting dropPiece.
    isCheckingForWinner = false;
}

std::shared_ptr<Ostra::Material> GameController::ButtonMaterial() const {
    auto* renderer = btnPlayAgain ? btnPlayAgain->GetComponent<Ostra::Renderer>() : nullptr;
    return renderer != nullptr ? renderer->material() : nullptr;
}

void GameController::SetButtonColor(const Ostra::Color& color) const {
    if (const std::shared_ptr<Ostra::Material> material = ButtonMaterial()) material->SetColor(color);
}

void GameController::UpdatePlayAgainButton() {
    Ostra::Camera* camera = Ostra::Camera::main();
    if (camera == nullptr || !btnPlayAgain) return;
    Ostra::RaycastHit hit;
    // The button is recognised by name, so its collider must sit on an object with the same name
    // as btnPlayAgain.
    const bool over = Ostra::Physics::Raycast(camera->ScreenPointToRay(Ostra::Input::mousePosition()), hit) &&
                      hit.collider && hit.collider->name() == btnPlayAgain->name();
    if (over) {
        SetButtonColor(btnPlayAgainHoverColor);
        if (Ostra::Input::GetMouseButtonDown(0) ||
            (Ostra::Input::touchCount() > 0 && !btnPlayAgainTouching)) {
            // Stays set until all fingers are lifted, so a finger held on the button does not
            // request the scene again each frame.
            btnPlayAgainTouching = true;
            Ostra::SceneManager::LoadScene(0);
        }
    } else {
        SetButtonColor(btnPlayAgainOrigColor);
    }
    if (Ostra::Input::touchCount() == 0) btnPlayAgainTouching = false;
}

} // namespace ConnectFour
