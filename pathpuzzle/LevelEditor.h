#pragma once

#include "pathpuzzle/Level.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace Ostra {
class Camera;
class Template;
namespace UI {
class InputField;
class Text;
} // namespace UI
} // namespace Ostra

namespace Zarnet_Varrows {

// The level editor on "Canvas": board size, colour count, the grid the author draws on, the
// level line it makes and the switch to playing that line on the real board.
class LevelEditor : public Ostra::ScriptBehaviour {
public:
    static constexpr int minSize = 5;
    static constexpr int maxSize = Level::maxSize;
    static constexpr int minColours = 5;
    static constexpr const char* badLevelMessage = "level map is empty or not correct";

    void Start() override;

    void InitGrids();
    void InitTypeDot();
    void ClickDot(const Ostra::SceneObject& dot);
    void Plus();
    void Minus();
    void AddColor();
    void MinusColor();
    void ClearAll();
    void RecordData(bool isForce);
    void Play();

    // A grid cell by index, or none.
    Ostra::SceneObject* Grid(int index) const;
    // Colours a cell's inner sprite: white when empty, else colour c, at half opacity for path ends.
    void Tint(int index, int colour, bool end) const;

    Ostra::Ref<Ostra::UI::Text> txtBoardSize;
    Ostra::Ref<Ostra::UI::Text> txtColorTypes;
    Ostra::Ref<Ostra::SceneObject> container;
    Ostra::Ref<Ostra::SceneObject> colorContainer;
    int gridSizeX = 5;
    int gridSizeY = 5;
    float frameWidth = 0.0f;
    float frameHeight = 0.0f;
    float gridWidth = 0.0f;
    float gridHeight = 0.0f;
    Ostra::Ref<Ostra::SceneObject> chessBoard;
    Ostra::Ref<Ostra::UI::InputField> jsonField;
    Ostra::Ref<Ostra::SceneObject> editorScene;
    Ostra::Ref<Ostra::SceneObject> testScene;
    std::shared_ptr<Ostra::Template> gridSpOri;
    std::shared_ptr<Ostra::Template> typeDotOri;
    std::vector<Ostra::Color> colors;
    std::vector<std::vector<Ostra::Vector2>> paths;
    int nColorTypes = 5;
    int cColor = 0;
    bool isTesting = true;
    Ostra::Ref<Ostra::UI::Text> playText;
    std::vector<int> colorData;
    nlohmann::json tempLevel;

private:
    std::vector<Ostra::Ref<Ostra::SceneObject>> grids;
    std::vector<Ostra::Ref<Ostra::SceneObject>> dots;
};

// Drawing one colour's path over the editor board with the pointer, seen through the camera
// of "gameCam".
class DragInEditor : public Ostra::ScriptBehaviour {
public:
    void Start() override;
    void OnMouseEnter() override;
    void OnMouseDown() override { Press(); }
    void OnMouseDrag() override;
    void OnMouseUp() override { Release(); }

    // The pointer went down on the board: the current colour's path is erased.
    void Press();
    // The pointer is over this world point while pressed: the cell there may join the path.
    void DragTo(const Ostra::Vector3& world);
    // The pointer went up: the drawn path becomes the colour's path.
    void Release();

    Ostra::Ref<Ostra::UI::Text> txtSize;
    Ostra::Ref<LevelEditor> levelEditor;
    Ostra::Vector3 screenPoint;
    Ostra::Ref<Ostra::Camera> cam;
    Ostra::Ref<Ostra::SceneObject> lastGrid;
    std::vector<Ostra::Vector2> cPath;
    bool canDraw = false;

private:
    LevelEditor* Editor();
};

} // namespace Zarnet_Varrows
