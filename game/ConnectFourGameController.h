#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Material;
class Template;
} // namespace Ostra

namespace ConnectFour {

// The board, the turns, the falling pieces, the computer's random move, the win test and the
// play-again button of a game of Connect Four against the computer.
class GameController : public Ostra::ScriptBehaviour {
public:
    enum class Piece { Empty = 0, Blue = 1, Red = 2 };

    std::string_view TypeName() const override { return "ConnectFour.GameController"; }

    void Start() override;
    void Update() override;

    void CreateField();
    Ostra::SceneObject* SpawnPiece();
    // Columns with at least one empty cell, ascending.
    std::vector<int> GetPossibleMoves() const;
    Ostra::Routine dropPiece(Ostra::Ref<Ostra::SceneObject> piece);
    Ostra::Routine Won();
    bool FieldContainsEmptyCell() const;
    void UpdatePlayAgainButton();

    int numRows = 6;
    int numColumns = 7;
    int numPiecesToWin = 4;
    bool allowDiagonally = true;
    float dropTime = 4.0f;
    std::shared_ptr<Ostra::Template> pieceRed;
    std::shared_ptr<Ostra::Template> pieceBlue;
    std::shared_ptr<Ostra::Template> pieceField;
    Ostra::Ref<Ostra::SceneObject> winningText;
    std::string playerWonText = "You Won!";
    std::string playerLoseText = "You Lose!";
    std::string drawText = "Draw!";
    Ostra::Ref<Ostra::SceneObject> btnPlayAgain;
    bool btnPlayAgainTouching = false;
    Ostra::Color btnPlayAgainOrigColor;
    Ostra::Color btnPlayAgainHoverColor{255.0f, 143.0f, 4.0f, 1.0f};
    Ostra::Ref<Ostra::SceneObject> sceneObjectField;
    Ostra::Ref<Ostra::SceneObject> sceneObjectTurn;
    // Indexed [column][row]; row 0 is the top row.
    std::vector<std::vector<Piece>> field;
    bool isPlayersTurn = true;
    bool isLoading = true;
    bool isDropping = false;
    bool mouseButtonPressed = false;
    bool gameOver = false;
    bool isCheckingForWinner = false;

private:
    void CheckSizes();
    float FieldTop() const;
    float PointerColumnX() const;
    bool StartsLine(int x, int y, int layerMask) const;
    std::shared_ptr<Ostra::Material> ButtonMaterial() const;
    void SetButtonColor(const Ostra::Color& color) const;
};

} // namespace ConnectFour
