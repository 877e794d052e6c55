/*
 * Drives the four-in-a-row game through boards of various sizes, checking setup, win and draw
 * detection, moves by pointer and the play-again button. Build comes first in a test, as it loads
 * a new scene and sets the controller the other helpers work on. Rule tests then lay pieces
 * straight into the board and run the win routine, while the others steer a simulated mouse or
 * touch and run frames until the drop is over. Columns run along x and rows downwards along
 * negative y, so row 0 is the top and row 5 the bottom of the usual board.
 */
#include "tests/game/GameFixture.h"

#include "game/ConnectFourCameraSize.h"
#include "game/ConnectFourGameController.h"
#include "game/GameValues.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using ConnectFour::GameController;
using Piece = GameController::Piece;
namespace V = Kel::GameValues;

// The defaults are the usual board. Braces replace fields from the front, so {1, 4, 4} is one row
// of four columns with diagonals still on.
struct Sizes {
    int rows = 6;
    int columns = 7;
    int toWin = 4;
    bool diagonals = true;
};

// The two sides differ only in their layer, 8 for blue and 9 for red. A radius of 0.4 keeps
// neighbours, one unit apart, from touching.
void PieceBuilder(Ostra::SceneObject& root, int layer) {
    root.SetLayer(layer);
    root.AddComponent<Ostra::MeshRenderer>();
    root.AddComponent<Ostra::SphereCollider>()->SetRadius(0.4f);
}

class ConnectFourTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Where the play-again button goes.
        AddGameScene("Menu");
    }

    // A board scene of its own per call, loaded and run for a frame: started, a piece hovering.
    void Build(Sizes sizes = {}) {
        // Tests that build in a loop need a new name each time, because every scene is registered
        // with the sizes of its own call: Board1, Board2 and so on.
        const std::string scene = "Board" + std::to_string(++builds);
        AddGameScene(scene, [this, sizes] {
            Ostra::SceneObject* cameraObject = Ostra::SceneObject::Create("Camera");
            cameraObject->SetTag("MainCamera");
            cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
            cameraObject->AddComponent<Ostra::Camera>();
            cameraObject->AddComponent<ConnectFour::CameraSize>();

            Ostra::SceneObject* text = Ostra::SceneObject::Create("WinningText");
            text->AddComponent<Ostra::TextMesh>();
            Ostra::SceneObject* button = Ostra::SceneObject::Create("PlayAgain");
            auto buttonMaterial = std::make_shared<Ostra::Material>();
            buttonMaterial->SetColor(Ostra::Color(0.0f, 0.0f, 1.0f));
            button->AddComponent<Ostra::MeshRenderer>()->SetSharedMaterial(buttonMaterial);
            button->AddComponent<Ostra::BoxCollider>()->SetSize({3.0f, 0.8f, 1.0f});

            Ostra::SceneObject* controllerObject = Ostra::SceneObject::Create("GameController");
            controller = controllerObject->AddComponent<GameController>();
            // Set inside the builder because the controller lays out its board from these values
            // when it starts, and writes corrected ones back.
            controller->numRows = sizes.rows;
            controller->numColumns = sizes.columns;
            controller->numPiecesToWin = sizes.toWin;
            controller->allowDiagonally = sizes.diagonals;
            controller->pieceBlue =
                Ostra::Resources::AddTemplate("Blue", [](Ostra::SceneObject& o) { PieceBuilder(o, 8); });
            controller->pieceRed =
                Ostra::Resources::AddTemplate("Red", [](Ostra::SceneObject& o) { PieceBuilder(o, 9); });
            controller->pieceField = Ostra::Resources::AddTemplate("Cell", [](Ostra::SceneObject&) {});
            controller->winningText = text;
            controller->btnPlayAgain = button;
        });
        LoadAndRun(scene);
    }

    // The side to move, with no hovering piece yet.
    void Turn(bool players) {
        // The hovering piece belongs to the side that was to move before, so it is removed at
        // once. The controller makes a new one in a later frame, which is why the tests run a
        // frame before they click.
        if (controller->sceneObjectTurn) Ostra::DestroyImmediate(controller->sceneObjectTurn.Get());
        controller->isPlayersTurn = players;
    }

    // A landed piece, as a drop leaves it.
    void Place(int column, int row, Piece piece) {
        // The cell and the scene object are set together, as they are after a drop; with just one
        // of them the board's data and its pieces would disagree.
        controller->field[column][row] = piece;
        // Whatever is not Blue gets the red template, so Empty must not be passed.
        const auto& pieceTemplate = piece == Piece::Blue ? controller->pieceBlue : controller->pieceRed;
        Ostra::SceneObject* landed = pieceTemplate->Instantiate(
            {static_cast<float>(column), static_cast<float>(-row), 0.0f}, Ostra::Quaternion::identity());
        landed->transform().SetParent(&controller->sceneObjectField->transform());
    }

    void RunWinTest(bool players) {
        controller->isPlayersTurn = players;
        controller->StartRoutine(controller->Won());
        // The flag must be up by the time StartRoutine returns, or no frame is run at all. The
        // limit of 200 frames keeps a routine that never finishes from hanging the test.
        for (int frame = 0; frame < 200 && controller->isCheckingForWinner; ++frame)
            RunFrames(1);
    }

    void PointAt(float worldX) {
        // Height 1 is just above the top row, whose centres lie at 0. The position depends on the
        // camera, so it has to be worked out again for each board.
        const Ostra::Vector3 screen = Ostra::Camera::main()->WorldToScreenPoint({worldX, 1.0f, 0.0f});
        Ostra::InputDriver::SetMousePosition({screen.x, screen.y});
    }

    // Presses the button over the pointer's column and waits for the drop and the win test.
    void ClickAndWait() {
        Ostra::InputDriver::PressMouse(0);
        // The button stays down for one whole frame so that the controller sees the press. If the
        // click starts no drop, the loop below runs no further frame.
        RunFrames(1);
        Ostra::InputDriver::ReleaseMouse(0);
        for (int frame = 0; frame < 300 && controller->isDropping; ++frame)
            RunFrames(1);
    }

    GameController* controller = nullptr;
    int builds = 0;
};

TEST_F(ConnectFourTest, StartBuildsAnEmptyBoardAndFitsTheCamera) {
    Build();
    ASSERT_EQ(controller->field.size(), 7u);
    EXPECT_EQ(controller->field[0].size(), 6u);
    EXPECT_EQ(controller->GetPossibleMoves(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(controller->sceneObjectField->transform().childCount(), 42);
    // The cells are made column by column, six to a column, so child 7 is column 1, row 1. Cells
    // sit at z = -1, nearer to the camera than the pieces at 0.
    EXPECT_EQ(controller->sceneObjectField->transform().GetChild(7)->position(),
              Ostra::Vector3(1.0f, -1.0f, -1.0f));
    Ostra::Camera* camera = Ostra::Camera::main();
    // The middle of the board: (7 - 1) / 2 = 3 across and (6 - 1) / 2 = 2.5 down. The text is
    // placed one unit above this point and the button one below.
    EXPECT_EQ(camera->transform().position(), Ostra::Vector3(3.0f, -2.5f, -10.0f));
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.0f);
    EXPECT_EQ(controller->winningText->transform().position(), Ostra::Vector3(3.0f, -1.5f, 0.0f));
    EXPECT_EQ(controller->btnPlayAgain->transform().position(), Ostra::Vector3(3.0f, -3.5f, 0.0f));
    EXPECT_FALSE(controller->winningText->activeSelf());
    EXPECT_FALSE(controller->btnPlayAgain->activeSelf());
    EXPECT_TRUE(controller->sceneObjectTurn);
}

TEST_F(ConnectFourTest, SizesAreMadePlayable) {
    struct Case {
        Sizes sizes;
        int rows, columns, toWin, warnings;
    };
    // A size below 1 becomes 1 with a warning for each, so three zeros give three. A winning
    // length beyond the longer side is cut to it without a warning: 9 on a 6 by 7 board becomes 7.
    // One row by five columns still allows a line of 4.
    const std::vector<Case> cases = {
        {{6, 7, 9}, 6, 7, 7, 0},
        {{6, 7, 4}, 6, 7, 4, 0},
        {{0, 0, 0}, 1, 1, 1, 3},
        {{-2, 5, 4}, 1, 5, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.sizes.rows << "x" << c.sizes.columns << " win " << c.sizes.toWin);
        Build(c.sizes);
        EXPECT_EQ(controller->numRows, c.rows);
        EXPECT_EQ(controller->numColumns, c.columns);
        EXPECT_EQ(controller->numPiecesToWin, c.toWin);
        EXPECT_EQ(controller->field.size(), static_cast<std::size_t>(c.columns));
        EXPECT_EQ(log.Count(Ostra::LogType::Warning, "; using 1."), c.warnings);
        log.Clear();
    }
}

TEST_F(ConnectFourTest, LinesOfTheMoverWin) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        bool diagonals;
        bool wins;
    };
    // Cells are given as column and row. Some hang over empty cells, as (3, 2) does in the rising
    // diagonal, which is fine because the win test looks at lines and not at how the pieces got
    // there.
    const std::vector<Case> cases = {
        {"row of four", {{1, 5}, {2, 5}, {3, 5}, {4, 5}}, true, true},
        {"row of five", {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}, true, true},
        {"column of four", {{6, 2}, {6, 3}, {6, 4}, {6, 5}}, true, true},
        {"column of five", {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}, true, true},
        {"rising diagonal", {{0, 5}, {1, 4}, {2, 3}, {3, 2}}, true, true},
        {"falling diagonal", {{6, 5}, {5, 4}, {4, 3}, {3, 2}}, true, true},
        {"diagonal of five", {{1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}}, true, true},
        {"rising diagonal, diagonals off", {{0, 5}, {1, 4}, {2, 3}, {3, 2}}, false, false},
        {"falling diagonal, diagonals off", {{6, 5}, {5, 4}, {4, 3}, {3, 2}}, false, false},
        {"three in a row", {{1, 5}, {2, 5}, {3, 5}}, true, false},
        {"row with a gap", {{0, 5}, {1, 5}, {2, 5}, {4, 5}, {5, 5}}, true, false},
    };
    for (const Case& c : cases) {
        for (const bool players : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (players ? ", player" : ", computer"));
            Build({6, 7, 4, c.diagonals});
            const Piece mover = players ? Piece::Blue : Piece::Red;
            // Cleared so that an old result can neither pass for a win nor spoil a case that
            // expects no text.
            V::SetText(V::connectFourResultVar, "");
            for (auto [column, row] : c.cells)
                Place(column, row, mover);
            // The other side's pieces close by never count for the mover.
            Place(0, 0, players ? Piece::Red : Piece::Blue);
            RunWinTest(players);
            EXPECT_EQ(controller->gameOver, c.wins);
            const std::string expected = !c.wins ? "" : (players ? "You Won!" : "You Lose!");
            EXPECT_EQ(V::GetText(V::connectFourResultVar), expected);
            EXPECT_EQ(controller->winningText->GetComponent<Ostra::TextMesh>()->text, expected);
        }
    }
}

// Red has a full line, but the test runs for the player's move, so only blue lines may end the
// game.
TEST_F(ConnectFourTest, TheOtherSidesLineIsNotTheMoversWin) {
    Build();
    for (int column = 0; column < 4; ++column)
        Place(column, 5, Piece::Red);
    RunWinTest(true);
    EXPECT_FALSE(controller->gameOver);
}

TEST_F(ConnectFourTest, AFullBoardWithoutALineIsADraw) {
    Build();
    // Colours alternate along each row and change every two rows down a column, so column 0 reads
    // blue, blue, red, red, blue, blue. Diagonals also hold at most two of a kind in a row, which
    // leaves a full board with no line.
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 6; ++row)
            Place(column, row, (row / 2 + column) % 2 == 0 ? Piece::Blue : Piece::Red);
    RunWinTest(true);
    EXPECT_TRUE(controller->gameOver);
    EXPECT_EQ(V::GetText(V::connectFourResultVar), "Draw!");
    EXPECT_EQ(controller->winningText->GetComponent<Ostra::TextMesh>()->text, "Draw!");
}

TEST_F(ConnectFourTest, TheLastCellCompletingALineIsAWin) {
    // One row of four with three blue pieces in it: the last move fills the board and completes
    // the line together. The win has to be tested before the draw, or this would end as "Draw!".
    Build({1, 4, 4});
    for (int column = 0; column < 3; ++column)
        Place(column, 0, Piece::Blue);
    Turn(true);
    RunFrames(1);
    PointAt(3.0f);
    ClickAndWait();
    EXPECT_FALSE(controller->FieldContainsEmptyCell());
    EXPECT_TRUE(controller->gameOver);
    EXPECT_EQ(V::GetText(V::connectFourResultVar), "You Won!");
    // The text and the button are expected to show one frame after the game has ended.
    RunFrames(1);
    EXPECT_TRUE(controller->winningText->activeSelf());
    EXPECT_TRUE(controller->btnPlayAgain->activeSelf());
}

TEST_F(ConnectFourTest, AFullColumnTakesNothingAndTheSameSideMovesAgain) {
    Build();
    // The colours alternate so that the filled column holds no line of its own.
    for (int row = 0; row < 6; ++row)
        Place(3, row, row % 2 == 0 ? Piece::Red : Piece::Blue);
    Turn(true);
    RunFrames(1);
    PointAt(3.0f);
    const Ostra::Ref<Ostra::SceneObject> hovering = controller->sceneObjectTurn;
    ClickAndWait();
    // A refused click returns after one frame, so a few more are run to give a late drop or change
    // of turn the chance to show.
    RunFrames(3);
    EXPECT_TRUE(controller->isPlayersTurn);
    EXPECT_FALSE(controller->isDropping);
    EXPECT_EQ(controller->sceneObjectTurn.Get(), hovering.Get());
    EXPECT_EQ(controller->GetPossibleMoves(), (std::vector<int>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(controller->sceneObjectField->transform().childCount(), 42 + 6);
}

TEST_F(ConnectFourTest, ThePointerChoosesTheColumn) {
    struct Case {
        float x;
        int column;
    };
    // Positions off the board go to the nearest edge column: -3 to 0 and 9 to 6. Halves go to the
    // even neighbour, so 2.5 gives column 2 and 3.5 gives column 4.
    for (const Case c : {Case{-3.0f, 0}, Case{2.5f, 2}, Case{3.5f, 4}, Case{9.0f, 6}}) {
        SCOPED_TRACE(c.x);
        Build();
        Turn(true);
        RunFrames(1);
        PointAt(c.x);
        ClickAndWait();
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(controller->field[column][5], column == c.column ? Piece::Blue : Piece::Empty)
                << column;
        EXPECT_FALSE(controller->isPlayersTurn);
    }
}

TEST_F(ConnectFourTest, APieceFallsIntoPlaceAndTheComputerAnswers) {
    Build();
    Turn(true);
    RunFrames(1);
    PointAt(1.0f);
    ClickAndWait();
    ASSERT_EQ(controller->field[1][5], Piece::Blue);
    const Ostra::Transform& field = controller->sceneObjectField->transform();
    // The newest piece is the last child of the field. Its final position must be exactly that of
    // row 5, not somewhere near it.
    EXPECT_EQ(field.GetChild(field.childCount() - 1)->position(), Ostra::Vector3(1.0f, -5.0f, 0.0f));
    // The computer's piece shows for a frame, then falls into a column that has room.
    for (int frame = 0; frame < 300 && !controller->isPlayersTurn; ++frame)
        RunFrames(1);
    // The test does not rely on which column the computer picks, so red pieces are counted over
    // the whole board.
    int red = 0;
    for (const auto& column : controller->field)
        for (Piece piece : column)
            red += piece == Piece::Red ? 1 : 0;
    EXPECT_EQ(red, 1);
    EXPECT_FALSE(controller->gameOver);
}

TEST_F(ConnectFourTest, ThePlayAgainButtonFiresOncePerHeldTouch) {
    Build();
    controller->gameOver = true;
    // Kept across the loads the button asks for, so that it can be pressed again.
    Ostra::SceneObject* keep = Ostra::SceneObject::Create("Keep");
    for (Ostra::SceneObject* object :
         {&Ostra::Camera::main()->sceneObject(), &controller->sceneObject(), controller->btnPlayAgain.Get()})
        object->transform().SetParent(&keep->transform());
    Ostra::DontDestroyOnLoad(keep);
    RunFrames(1);
    const Ostra::Vector3 button =
        Ostra::Camera::main()->WorldToScreenPoint(controller->btnPlayAgain->transform().position());
    Ostra::InputDriver::SetMousePosition({button.x, button.y});
    int loads = 0;
    auto token =
        Ostra::SceneManager::sceneLoaded().Add([&loads](Ostra::Scene, Ostra::LoadSceneMode) { ++loads; });

    Ostra::InputDriver::BeginTouch(0, {button.x, button.y});
    RunFrames(1);
    EXPECT_TRUE(controller->btnPlayAgainTouching);
    EXPECT_EQ(controller->btnPlayAgain->GetComponent<Ostra::Renderer>()->material()->color(),
              controller->btnPlayAgainHoverColor);
    // The touch is still held, and however many frames pass it must ask for just one load. Ending
    // it clears the flag, so the second touch can ask for another.
    RunFrames(4);
    EXPECT_EQ(loads, 1);
    Ostra::InputDriver::EndTouch(0);
    RunFrames(2);
    EXPECT_FALSE(controller->btnPlayAgainTouching);
    Ostra::InputDriver::BeginTouch(0, {button.x, button.y});
    RunFrames(3);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Ostra::SceneManager::GetActiveScene().name(), "Menu");
    // The handler refers to the local counter, so it must be removed before the test returns.
    Ostra::SceneManager::sceneLoaded().Remove(token);
}

TEST_F(ConnectFourTest, ThePlayAgainButtonLightsOnlyUnderThePointer) {
    Build();
    controller->gameOver = true;
    // The button is 3 wide around x = 3 and spans 1.5 to 4.5, so a pointer at -2 misses it and the
    // colour must stay the blue it was built with.
    PointAt(-2.0f);
    RunFrames(2);
    EXPECT_EQ(controller->btnPlayAgain->GetComponent<Ostra::Renderer>()->material()->color(),
              Ostra::Color(0.0f, 0.0f, 1.0f));
}

} // namespace
} // namespace KelTest
