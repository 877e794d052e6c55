// The level editor: drawing paths over its grid and the level line it records.

#include "pathpuzzle/LevelEditor.h"
#include "pathpuzzle/GameData.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"
#include "tests/support/EngineTest.h"

namespace Zarnet_Varrows {
namespace {

// A 5-unit editor board with its lower-left corner at the origin: cell (c, r) is centred on
// (c + 0.5, r + 0.5).
class LevelEditorTest : public KelTest::EngineTest {
protected:
    // Builds by hand the named objects, templates and components that the editor works with, then
    // runs one frame. The tests can then count on a ready grid of 5 by 5 cells and five colour
    // dots.
    void SetUp() override {
        EngineTest::SetUp();
        // A unit square, and the board's 5-unit square with its pivot at the lower-left corner.
        auto texture = std::make_shared<Ostra::Texture2D>(5, 5);
        // One pixel per unit makes the 1-pixel rectangle one unit wide, and the centred pivot puts
        // a cell's position at its middle.
        auto unit = Ostra::Sprite::Create(texture, Ostra::Rect(0.0f, 0.0f, 1.0f, 1.0f), {0.5f, 0.5f}, 1.0f);
        auto cell = Ostra::Resources::AddTemplate("gridori", [unit](Ostra::SceneObject& root) {
            root.AddComponent<Ostra::SpriteRenderer>()->sprite = unit;
            Ostra::SceneObject::Create("gridin")->transform().SetParent(&root.transform(), false);
            root.transform().Find("gridin")->sceneObject().AddComponent<Ostra::SpriteRenderer>()->sprite =
                unit;
        });
        auto dot = Ostra::Resources::AddTemplate(
            "typedotori", [](Ostra::SceneObject& root) { root.AddComponent<Ostra::UI::Image>(); });
        Ostra::SceneObject::Create("txtBoardSize")->AddComponent<Ostra::UI::Text>();
        Ostra::SceneObject::Create("txtColorTypes")->AddComponent<Ostra::UI::Text>();
        Ostra::SceneObject::Create("JsonField")->AddComponent<Ostra::UI::InputField>();
        Ostra::SceneObject* board = Ostra::SceneObject::Create("editorBoard");
        board->AddComponent<Ostra::SpriteRenderer>()->sprite =
            Ostra::Sprite::Create(texture, Ostra::Rect(0.0f, 0.0f, 5.0f, 5.0f), {0.0f, 0.0f}, 1.0f);
        Ostra::SceneObject::Create("container");
        Ostra::SceneObject::Create("colorContainer");
        drag = board->AddComponent<DragInEditor>();
        editor = Ostra::SceneObject::Create("Canvas")->AddComponent<LevelEditor>();
        // The templates are set after AddComponent but before the first frame, so they are in
        // place when that frame runs.
        editor->gridSpOri = cell;
        editor->typeDotOri = dot;
        RunFrames(1);
    }

    // Plays one stroke on the drag component itself, with no camera, collider or mouse. The first
    // point also goes through DragTo, because Press is given no position.
    void Draw(std::initializer_list<std::pair<float, float>> points) {
        drag->Press();
        for (const auto& [x, y] : points)
            drag->DragTo({x, y, 0.0f});
        drag->Release();
    }
    std::string Line() const {
        return Ostra::SceneObject::Find("JsonField")->GetComponent<Ostra::UI::InputField>()->text();
    }
    // Takes a colour counted from 0, which is the place of its dot among the children of
    // colorContainer.
    void Select(int colour) {
        editor->ClickDot(
            Ostra::SceneObject::Find("colorContainer")->transform().GetChild(colour)->sceneObject());
    }

    DragInEditor* drag = nullptr;
    LevelEditor* editor = nullptr;
};

TEST_F(LevelEditorTest, RecordsAHorizontalPathFromTheBottomLeftCorner) {
    EXPECT_EQ(Ostra::SceneObject::Find("container")->transform().childCount(), 25);
    EXPECT_EQ(Ostra::SceneObject::Find("colorContainer")->transform().childCount(), 5);
    Draw({{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}});
    // x counts columns from the left and y counts rows from the bottom, so the point (2.5, 0.5) is
    // recorded as x 2, y 0.
    EXPECT_EQ(Line(), R"({"r":5,"c":5,"l":[{"v":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0}]}]})");
    EXPECT_FALSE(editor->tempLevel.is_null());
}

TEST_F(LevelEditorTest, ThePointerDrawsThroughTheBoardsColliderSeenByGameCam) {
    // gameCam shows the board's 5 units over the screen's 1080 pixels, its centre in the middle.
    Ostra::SceneObject* camera = Ostra::SceneObject::Create("gameCam");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({2.5f, 2.5f, -10.0f});
    Ostra::Camera* view = camera->AddComponent<Ostra::Camera>();
    // An orthographic size is half the height of the view, so 2.5 shows 5 units.
    view->SetOrthographic(true);
    view->SetOrthographicSize(2.5f);
    Ostra::BoxCollider2D* box = drag->sceneObject().AddComponent<Ostra::BoxCollider2D>();
    box->SetSize({5.0f, 5.0f});
    // The board's pivot is its lower-left corner, so the box must be moved by half its size to
    // span 0 to 5 on both axes.
    box->SetOffset({2.5f, 2.5f});
    RunFrames(1);
    const auto screen = [view](float x, float y) {
        return Ostra::Vector2(view->WorldToScreenPoint({x, y, 0.0f}));
    };
    // The pointer is placed before the button goes down, so that the press lands on the board.
    Ostra::InputDriver::SetMousePosition(screen(0.5f, 0.5f));
    Ostra::InputDriver::PressMouse(0);
    RunFrames(2);
    // Each cell gets a frame of its own. Were 1.5 skipped, the pointer would go from cell 0 to
    // cell 2, which are not neighbours.
    for (const float x : {1.5f, 2.5f}) {
        Ostra::InputDriver::SetMousePosition(screen(x, 0.5f));
        RunFrames(1);
    }
    Ostra::InputDriver::ReleaseMouse(0);
    // The release is seen only when a frame runs; canDraw is then false.
    RunFrames(1);
    EXPECT_FALSE(drag->canDraw);
    EXPECT_EQ(Line(), R"({"r":5,"c":5,"l":[{"v":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0}]}]})");
}

TEST_F(LevelEditorTest, DiagonalMovesAndOtherColoursStopThePath) {
    // From cell (0, 0) both (1, 1) and (2, 2) are refused, as neither shares a side with it.
    Draw({{0.5f, 0.5f}, {1.5f, 1.5f}, {2.5f, 2.5f}});
    EXPECT_EQ(Line(), LevelEditor::badLevelMessage) << "only the first cell was added: refused";
    EXPECT_TRUE(editor->tempLevel.is_null());
    // -1 marks a cell without a colour: the single cell of the refused path is given up again.
    EXPECT_EQ(editor->colorData[0], -1);

    Select(1);
    Draw({{1.5f, 1.5f}, {1.5f, 2.5f}});
    Select(0);
    // (1, 1) belongs to the other colour and (2, 1) is two cells from (0, 1), so both are passed
    // over. (0, 2) touches (0, 1), the last cell added, so the path goes on there. The line lists
    // the colours by index, not in the order they were drawn.
    Draw({{0.5f, 1.5f}, {1.5f, 1.5f}, {2.5f, 1.5f}, {0.5f, 2.5f}});
    // Colour 2 was drawn with nothing for colour 1 before it; colour 1 stops at colour 2's cell.
    EXPECT_EQ(
        Line(),
        R"({"r":5,"c":5,"l":[{"v":[{"x":0,"y":1},{"x":0,"y":2}]},{"v":[{"x":1,"y":1},{"x":1,"y":2}]}]})");
}

TEST_F(LevelEditorTest, APressThatAddsNothingLeavesNoStalePath) {
    Draw({{0.5f, 0.5f}, {1.5f, 0.5f}});
    // The point lies outside the 5-unit board, so no cell is added, yet the press has already
    // dropped the path this colour had.
    Draw({{9.0f, 9.0f}});
    EXPECT_EQ(Line(), LevelEditor::badLevelMessage);
    EXPECT_TRUE(editor->tempLevel.is_null());
}

TEST_F(LevelEditorTest, SizeAndColourCountStayInTheirRanges) {
    // Twenty steps up from 5 would give 25; the size stops at 20.
    for (int i = 0; i < 20; ++i)
        editor->Plus();
    EXPECT_EQ(editor->gridSizeX, 20);
    for (int i = 0; i < 20; ++i)
        editor->AddColor();
    EXPECT_EQ(editor->nColorTypes, 20);
    editor->Plus();
    EXPECT_EQ(editor->gridSizeX, 20);
    // Twenty steps down from 20 would give 0; the size stops at 5 and takes the colour count down
    // with it.
    for (int i = 0; i < 20; ++i)
        editor->Minus();
    EXPECT_EQ(editor->gridSizeX, 5);
    EXPECT_EQ(editor->nColorTypes, 5) << "lowered with the board";
    editor->MinusColor();
    EXPECT_EQ(editor->nColorTypes, 5);
    EXPECT_EQ(Line(), LevelEditor::badLevelMessage);
}

TEST_F(LevelEditorTest, PlayNeedsALineAndLeavingPlayEndsTesting) {
    editor->Play();
    // The editor's own flag is true while editing and false during play, the opposite of the flag
    // in GameData.
    EXPECT_TRUE(editor->isTesting) << "nothing recorded";
    Draw({{0.5f, 0.5f}, {1.5f, 0.5f}});
    editor->Play();
    EXPECT_FALSE(editor->isTesting);
    EXPECT_TRUE(GameData::GetInstance().isTesting);
    // The recorded level reaches the game through testData, so it must be the same node the editor
    // holds.
    EXPECT_EQ(GameData::GetInstance().testData, editor->tempLevel);
    editor->Play();
    EXPECT_TRUE(editor->isTesting);
    EXPECT_FALSE(GameData::GetInstance().isTesting);
}

} // namespace
} // namespace Zarnet_Varrows
