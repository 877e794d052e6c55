/*
 * Lets the user draw levels on a grid and try them in the game. LevelEditor owns the cells, the
 * colour buttons, one path per colour and the resulting JSON; DragInEditor turns a press, drag and
 * release into one path and stores it there. The two text fields are the source for board size and
 * colour count: the buttons change the text, and ClearAll rebuilds everything from it. RecordData
 * follows each change, and its tempLevel is what Play hands to GameData.
 */
#include "pathpuzzle/LevelEditor.h"

#include "pathpuzzle/DotLevel.h"
#include "pathpuzzle/GameData.h"
#include "pathpuzzle/Panels.h"
#include "pathpuzzle/Varrow.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

#include <charconv>
#include <cmath>

namespace Zarnet_Varrows {

namespace {

constexpr int editorColours = 20;

// The whole text has to be a number: "7" gives 7, while "7x", an empty text or a missing field
// gives the fallback.
int ReadNumber(const Ostra::UI::Text* text, int fallback) {
    if (text == nullptr) return fallback;
    int value = 0;
    const std::string& s = text->text;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() ? value : fallback;
}

} // namespace

void LevelEditor::Start() {
    txtBoardSize = ComponentOf<Ostra::UI::Text>("txtBoardSize");
    txtColorTypes = ComponentOf<Ostra::UI::Text>("txtColorTypes");
    container = Ostra::SceneObject::Find("container");
    colorContainer = Ostra::SceneObject::Find("colorContainer");
    chessBoard = Ostra::SceneObject::Find("editorBoard");
    jsonField = ComponentOf<Ostra::UI::InputField>("JsonField");
    if (txtBoardSize && txtBoardSize->text.empty()) txtBoardSize->text = "5";
    if (txtColorTypes && txtColorTypes->text.empty()) txtColorTypes->text = "5";
    const auto* board = chessBoard ? chessBoard->GetComponent<Ostra::SpriteRenderer>() : nullptr;
    // Without a board sprite the frame counts as 1 x 1, which keeps the divisions by frameWidth
    // and frameHeight in DragTo defined.
    frameWidth = board != nullptr ? board->bounds().size().x : 1.0f;
    frameHeight = board != nullptr ? board->bounds().size().y : 1.0f;
    colors.assign(1, Ostra::Color::red());
    for (int i = 1; i < editorColours; ++i) {
        Ostra::Color c{Ostra::Random::Range(0.0f, 1.0f), Ostra::Random::Range(0.0f, 1.0f),
                       Ostra::Random::Range(0.0f, 1.0f), 1.0f};
        // One of red or green is pushed half a turn round, so neighbours differ more.
        float& channel = Ostra::Random::Range(0, 2) == 0 ? c.r : c.g;
        // Adds half and wraps into 0 to 1: 0.3 becomes 0.8, and 0.7 becomes 1.2 and then 0.2.
        channel = channel + 0.5f - std::floor(channel + 0.5f);
        colors.push_back(c);
    }
    // Comes after the frame size and the palette are set: InitGrids divides the frame into cells,
    // and InitTypeDot paints its buttons from colors.
    InitGrids();
    InitTypeDot();
}

Ostra::SceneObject* LevelEditor::Grid(int index) const {
    // The list stays empty when the cell template or the container is missing, so an index that is
    // valid for the board can still have no object.
    if (index < 0 || index >= static_cast<int>(grids.size())) return nullptr;
    return grids[static_cast<std::size_t>(index)].Get();
}

void LevelEditor::Tint(int index, int colour, bool end) const {
    Ostra::SceneObject* grid = Grid(index);
    Ostra::Transform* inner = grid != nullptr ? grid->transform().Find("gridin") : nullptr;
    auto* sprite = inner != nullptr ? inner->sceneObject().GetComponent<Ostra::SpriteRenderer>() : nullptr;
    if (sprite == nullptr) return;
    // Any colour outside the palette paints the cell white; callers pass -1 to wipe a cell.
    if (colour < 0 || colour >= static_cast<int>(colors.size())) {
        sprite->color = Ostra::Color::white();
        return;
    }
    sprite->color = colors[static_cast<std::size_t>(colour)];
    // Half transparency marks the two ends of a path, where the dots will be.
    if (end) sprite->color.a = 0.5f;
}

void LevelEditor::InitGrids() {
    // An unreadable text keeps the present size, and the clamp holds whatever was typed between
    // minSize and maxSize.
    const int n = Ostra::Mathf::Clamp(ReadNumber(txtBoardSize.Get(), gridSizeX), minSize, maxSize);
    gridSizeX = gridSizeY = n;
    gridWidth = frameWidth / static_cast<float>(n);
    gridHeight = frameHeight / static_cast<float>(n);
    // Drops the references without destroying the cells, which is why ClearAll destroys them
    // before calling this.
    grids.clear();
    if (gridSpOri && container) {
        for (int i = 0; i < n * n; ++i) {
            Ostra::SceneObject* grid = gridSpOri->Instantiate(&container->transform());
            const auto* sprite = grid->GetComponent<Ostra::SpriteRenderer>();
            const float templateWidth = sprite != nullptr ? sprite->localBounds().size().x : 0.0f;
            // A missing sprite or a zero width counts as 1, so the scale stays finite. A cell 2
            // wide made from a template 0.5 wide is scaled by 4.
            const float w = templateWidth != 0.0f ? templateWidth : 1.0f;
            grid->transform().SetLocalScale({gridWidth / w, gridHeight / w, 1.0f});
            grid->SetName("grid_" + std::to_string(i));
            // Cells run row by row from the container's position: with n = 5, index 7 is column 2,
            // row 1. DragTo computes its index the same way, so the two must change together.
            grid->transform().SetPosition(container->transform().position() +
                                          Ostra::Vector3(gridWidth * static_cast<float>(i % n),
                                                         gridHeight * static_cast<float>(i / n), 1.0f));
            grids.emplace_back(grid);
        }
    }
    // -1 means that the cell is free; 0 cannot serve, being the first colour.
    colorData.assign(static_cast<std::size_t>(n * n), -1);
}

void LevelEditor::InitTypeDot() {
    nColorTypes = ReadNumber(txtColorTypes.Get(), nColorTypes);
    dots.clear();
    if (typeDotOri && colorContainer) {
        for (int i = 0; i < nColorTypes; ++i) {
            Ostra::SceneObject* dot = typeDotOri->Instantiate(&colorContainer->transform());
            dot->SetName("typeDot_" + std::to_string(i));
            if (auto* image = dot->GetComponent<Ostra::UI::Image>(); image != nullptr && i < editorColours)
                image->color = colors[static_cast<std::size_t>(i)];
            dots.emplace_back(dot);
        }
        if (!dots.empty() && dots.front()) ClickDot(*dots.front());
    }
    // Selects the first colour even when there was no button to click.
    cColor = 0;
    // One empty path per colour, so earlier drawings are forgotten. The max keeps a negative typed
    // number from becoming a huge size.
    paths.assign(static_cast<std::size_t>(std::max(nColorTypes, 0)), {});
}

void LevelEditor::ClickDot(const Ostra::SceneObject& dot) {
    const std::string& name = dot.name();
    int index = 0;
    // "typeDot_" has 8 characters, so the number starts at position 8: "typeDot_12" selects colour
    // 12. A name without a number changes nothing.
    if (name.size() <= 8 ||
        std::from_chars(name.data() + 8, name.data() + name.size(), index).ec != std::errc())
        return;
    cColor = index;
    // Enlarges the chosen button and returns the others to normal size, so one is highlighted at a
    // time.
    for (const auto& d : dots)
        if (d) d->transform().SetLocalScale(Ostra::Vector3::one() * (d.Get() == &dot ? 1.4f : 1.0f));
}

void LevelEditor::Plus() {
    // Only the text changes here; gridSizeX follows when ClearAll runs InitGrids. At the size
    // limit the drawing is still cleared.
    if (gridSizeX < maxSize && txtBoardSize) txtBoardSize->text = std::to_string(gridSizeX + 1);
    ClearAll();
}

void LevelEditor::Minus() {
    if (gridSizeX > minSize && txtBoardSize) {
        txtBoardSize->text = std::to_string(gridSizeX - 1);
        // Keeps the colours from outnumbering the rows: going from 6 to 5 with 6 colours also
        // lowers the colours to 5.
        if (nColorTypes > gridSizeX - 1 && txtColorTypes) txtColorTypes->text = std::to_string(gridSizeX - 1);
    }
    ClearAll();
}

void LevelEditor::AddColor() {
    if (nColorTypes < gridSizeX && txtColorTypes) txtColorTypes->text = std::to_string(nColorTypes + 1);
    ClearAll();
}

void LevelEditor::MinusColor() {
    if (nColorTypes > minColours && txtColorTypes) txtColorTypes->text = std::to_string(nColorTypes - 1);
    ClearAll();
}

void LevelEditor::ClearAll() {
    for (const auto& g : grids)
        if (g) Ostra::DestroyImmediate(g.Get());
    for (const auto& d : dots)
        if (d) Ostra::DestroyImmediate(d.Get());
    InitGrids();
    InitTypeDot();
    // Forced, because nothing is drawn yet: the field shows the bad-level message and Play has no
    // level to start.
    RecordData(true);
}

void LevelEditor::RecordData(bool isForce) {
    // Reset first, so the early return below leaves no older level for Play to start.
    tempLevel = nullptr;
    DotLevel level{gridSizeX, gridSizeY, {}};
    bool tooShort = false;
    for (const auto& path : paths) {
        // Undrawn colours are left out and the rest close up: with colours 0 empty and 1 and 2
        // drawn, the level gets two colours, numbered 1 and 2 in the game.
        if (path.empty()) continue;
        // Both dots of a colour need a cell of their own.
        tooShort = tooShort || path.size() < 2;
        DotArr colour;
        for (const Ostra::Vector2& cell : path)
            colour.v.push_back({static_cast<int>(cell.x), static_cast<int>(cell.y)});
        level.l.push_back(std::move(colour));
    }
    if (isForce || level.l.empty() || tooShort) {
        if (jsonField) jsonField->SetText(badLevelMessage);
        return;
    }
    const nlohmann::ordered_json line = level.SaveToJSON();
    if (jsonField) jsonField->SetText(line.dump());
    // Converts to the plain JSON type GameData holds by reading the text back. The field shows the
    // ordered version, so its keys keep the order of the level files.
    tempLevel = nlohmann::json::parse(line.dump());
}

void LevelEditor::Play() {
    GameData& data = GameData::GetInstance();
    // This flag runs opposite to GameData's: here true means that the editor is showing and the
    // next press starts the game.
    if (isTesting) {
        if (tempLevel.is_null()) return;
        if (testScene) testScene->SetActive(true);
        if (editorScene) editorScene->SetActive(false);
        if (playText) playText->text = "edit";
        isTesting = false;
        data.isTesting = true;
        // GameData::Init takes testData only while its own isTesting is set, so both are in place
        // before the board is initialised below.
        data.testData = tempLevel;
        if (Ostra::SceneObject* board = Ostra::SceneObject::Find("varrow")) {
            data.difficulty = 0;
            data.cLevel = 0;
            board->SetActive(true);
            if (Varrow* varrow = board->GetComponent<Varrow>()) varrow->Init();
        }
        return;
    }
    if (testScene) testScene->SetActive(false);
    if (editorScene) editorScene->SetActive(true);
    if (playText) playText->text = "play";
    isTesting = true;
    // Leaving play: the game reads its level files again.
    data.isTesting = false;
}

LevelEditor* DragInEditor::Editor() {
    // Looked up on first use and again if the reference is lost, so the handlers do not depend on
    // Start having found the canvas.
    if (!levelEditor)
        if (Ostra::SceneObject* canvas = Ostra::SceneObject::Find("Canvas"))
            levelEditor = canvas->GetComponent<LevelEditor>();
    return levelEditor.Get();
}

void DragInEditor::Start() {
    txtSize = ComponentOf<Ostra::UI::Text>("txtBoardSize");
    Editor();
}

void DragInEditor::OnMouseEnter() {
    LevelEditor* editor = Editor();
    if (editor == nullptr || !txtSize) return;
    editor->gridSizeX = editor->gridSizeY = ReadNumber(txtSize.Get(), editor->gridSizeX);
}

void DragInEditor::Press() {
    LevelEditor* editor = Editor();
    if (editor == nullptr) return;
    // Fetched anew on each press. Without the camera, OnMouseDrag returns at once and no cells are
    // added.
    cam = ComponentOf<Ostra::Camera>("gameCam");
    if (cam)
        screenPoint = cam->WorldToScreenPoint(transform().position());
    else
        Ostra::Debug::LogWarning("The level editor has no camera 'gameCam': the pointer cannot draw.", this);
    canDraw = true;
    // Each colour has one path, so pressing first frees all cells of the chosen colour; DragTo
    // would otherwise refuse to draw over them.
    for (std::size_t i = 0; i < editor->colorData.size(); ++i) {
        if (editor->colorData[i] != editor->cColor) continue;
        editor->colorData[i] = -1;
        editor->Tint(static_cast<int>(i), -1, false);
    }
    // The colour's old path is gone from the grid, so it goes from the level too.
    if (editor->cColor >= 0 && editor->cColor < static_cast<int>(editor->paths.size())) {
        editor->paths[static_cast<std::size_t>(editor->cColor)].clear();
        editor->RecordData(false);
    }
    lastGrid = nullptr;
    // Starts a new stroke: with lastGrid empty, the next cell accepted is treated as the first
    // end.
    cPath.clear();
}

void DragInEditor::OnMouseDrag() {
    if (!cam) return;
    const Ostra::Vector3 pointer = Ostra::Input::mousePosition();
    // The pointer has no depth of its own, so it takes the board's, measured at the press; the
    // resulting point lies at the board's distance from the camera.
    DragTo(cam->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z}));
}

void DragInEditor::DragTo(const Ostra::Vector3& world) {
    LevelEditor* editor = Editor();
    if (!canDraw || editor == nullptr) return;
    const int n = editor->gridSizeX;
    const Ostra::Vector3 board = transform().position();
    // Measured from this object's position as the lower-left corner: 4.5 into a frame 10 wide with
    // n = 5 gives 2.25, so column 2. The floor matters left of the board, where -0.1 must become
    // -1 and be refused; a bare cast would give 0.
    const int column =
        static_cast<int>(std::floor((world.x - board.x) / editor->frameWidth * static_cast<float>(n)));
    const int row =
        static_cast<int>(std::floor((world.y - board.y) / editor->frameHeight * static_cast<float>(n)));
    if (column < 0 || row < 0 || column >= n || row >= n) return;
    const int index = n * row + column;
    // Cells in use are refused, including those of this stroke, so paths neither cross nor turn
    // back over themselves.
    if (index >= static_cast<int>(editor->colorData.size()) ||
        editor->colorData[static_cast<std::size_t>(index)] != -1)
        return;
    Ostra::SceneObject* grid = editor->Grid(index);
    if (grid == nullptr) return;
    if (lastGrid) {
        if (lastGrid.Get() == grid) return;
        // With cells 2 x 2, a side neighbour is 2 away and passes, while a diagonal one is about
        // 2.83 away and fails. A refused cell leaves lastGrid alone, so the stroke can resume
        // beside its last accepted cell.
        const float distance =
            Ostra::Vector3::Distance(lastGrid->transform().position(), grid->transform().position());
        // Only side neighbours continue the path.
        if (std::abs(distance - editor->frameWidth / static_cast<float>(n)) >= 0.01f) return;
        editor->Tint(index, editor->cColor, false);
    } else {
        editor->Tint(index, editor->cColor, true);
    }
    // Changed only after all the checks, so the occupied cells, lastGrid and cPath stay in step.
    editor->colorData[static_cast<std::size_t>(index)] = editor->cColor;
    lastGrid = grid;
    cPath.emplace_back(static_cast<float>(column), static_cast<float>(row));
}

void DragInEditor::Release() {
    LevelEditor* editor = Editor();
    canDraw = false;
    // A press that reached no free cell ends here, and the record made by Press stands.
    if (editor == nullptr || cPath.empty()) return;
    const int n = editor->gridSizeX;
    const Ostra::Vector2 last = cPath.back();
    const int lastIndex = static_cast<int>(last.y) * n + static_cast<int>(last.x);
    if (cPath.size() < 2) {
        // A single cell cannot hold both dots: refused.
        editor->colorData[static_cast<std::size_t>(lastIndex)] = -1;
        editor->Tint(lastIndex, -1, false);
        cPath.clear();
        // Forced, so the refusal is shown and tempLevel becomes null; the other colours' paths
        // stay and count again at the next unforced record.
        editor->RecordData(true);
        return;
    }
    // The last cell was tinted as a middle one while dragging, since the end is known only now.
    editor->Tint(lastIndex, editor->cColor, true);
    if (editor->cColor >= 0 && editor->cColor < static_cast<int>(editor->paths.size()))
        editor->paths[static_cast<std::size_t>(editor->cColor)] = cPath;
    // Comes after the path is stored, because RecordData builds the level from the editor's paths.
    editor->RecordData(false);
}

} // namespace Zarnet_Varrows
