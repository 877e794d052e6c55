/*
 * Tests the puzzle and motion components through real scene objects. The tile and wheel puzzles
 * share one model: a piece is found by its tag, and its slot is the integer in its variable 0, so
 * a test creates pieces, calls a button or wheel method and reads the slots back. Wheel turns also
 * parent the moved pieces to a wheel, which is checked along with their world positions. The last
 * three tests cover a hanging child, an object that faces its motion and a dragged sprite, mostly
 * by changing transforms or the mouse and running a frame.
 */
#include "tests/game/GameFixture.h"

#include "game/CordeDritte2.h"
#include "game/dragGameSprite.h"
#include "game/faceMotionDir.h"
#include "game/puzRotateManager.h"
#include "game/puzzleRuotaImmagini.h"
#include "gamedata/GVar.h"
#include "gamedata/Variables.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Quaternion.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace KelTest {
namespace {

// The slot is written both to variable 0 and to the x position, so a test can tell renumbering
// from movement: after a turn the variable changes while x still shows the slot the piece started
// in. Without a name the piece is called by tag and slot, such as "petali3".
Ostra::SceneObject* Piece(const std::string& tag, int slot, const std::string& name = {}) {
    Ostra::SceneObject* piece = Ostra::SceneObject::Create(name.empty() ? tag + std::to_string(slot) : name);
    piece->SetTag(tag);
    piece->transform().SetPosition({static_cast<float>(slot), 1.0f, 0.0f});
    Kel::GVar variable(0, Kel::VariableType::Integer);
    variable.val = slot;
    piece->AddComponent<Kel::Variables>()->vars = {variable};
    return piece;
}

// Follows the component and the variable without a null check, so pass only pieces that have
// Variables with an entry of ID 0. The test with incomplete pieces therefore reads just its one
// complete tile.
int Slot(Ostra::SceneObject* piece) {
    return piece->GetComponent<Kel::Variables>()->GetVariable(0)->IntegerValue();
}

class SlotPuzzlesTest : public GameTest {
protected:
    // Pieces with the tag at the slots, in that order.
    std::vector<Ostra::SceneObject*> Pieces(const std::string& tag, const std::vector<int>& slots) {
        std::vector<Ostra::SceneObject*> pieces;
        for (int slot : slots)
            pieces.push_back(Piece(tag, slot));
        return pieces;
    }

    // Reads in creation order, not in slot order: entry i is the present slot of the piece that
    // was created i-th. The expected lists in the case tables are written the same way.
    static std::vector<int> Slots(const std::vector<Ostra::SceneObject*>& pieces) {
        std::vector<int> slots;
        for (Ostra::SceneObject* piece : pieces)
            slots.push_back(Slot(piece));
        return slots;
    }
};

using TileOperation = void (puzRotateManager::*)();
struct TileCase {
    const char* name;
    TileOperation operation;
    std::vector<int> slots; // where the tiles from slots 1 to 9 go
    // Number of presses, the first included, that brings every tile home: 4 where four tiles move
    // in a ring, 2 where two tiles change places.
    int restoredAfter;
};

// Read a row by position: Button1Pressed has 2, 5, 3, 1, 4 first, so the tile from slot 1 goes to
// 2, the one from 2 to 5, from 3 nowhere, from 4 to 1 and from 5 to 4. That is the ring 1, 2, 5,
// 4. The UP, DOWN, LEFT and RIGHT rows each exchange two tiles.
const std::vector<TileCase>& TileCases() {
    static const std::vector<TileCase> cases = {
        {"Button1Pressed", &puzRotateManager::Button1Pressed, {2, 5, 3, 1, 4, 6, 7, 8, 9}, 4},
        {"Button2Pressed", &puzRotateManager::Button2Pressed, {1, 3, 6, 4, 2, 5, 7, 8, 9}, 4},
        {"Button3Pressed", &puzRotateManager::Button3Pressed, {1, 2, 3, 5, 8, 6, 4, 7, 9}, 4},
        {"Button4Pressed", &puzRotateManager::Button4Pressed, {1, 2, 3, 4, 6, 9, 7, 5, 8}, 4},
        {"ButtonUP1Pressed", &puzRotateManager::ButtonUP1Pressed, {2, 1, 3, 4, 5, 6, 7, 8, 9}, 2},
        {"ButtonUP2Pressed", &puzRotateManager::ButtonUP2Pressed, {1, 3, 2, 4, 5, 6, 7, 8, 9}, 2},
        {"ButtonDOWN1Pressed", &puzRotateManager::ButtonDOWN1Pressed, {1, 2, 3, 4, 5, 6, 8, 7, 9}, 2},
        {"ButtonDOWN2Pressed", &puzRotateManager::ButtonDOWN2Pressed, {1, 2, 3, 4, 5, 6, 7, 9, 8}, 2},
        {"ButtonLEFT1Pressed", &puzRotateManager::ButtonLEFT1Pressed, {4, 2, 3, 1, 5, 6, 7, 8, 9}, 2},
        {"ButtonLEFT2Pressed", &puzRotateManager::ButtonLEFT2Pressed, {1, 2, 3, 7, 5, 6, 4, 8, 9}, 2},
        {"ButtonRIGHT1Pressed", &puzRotateManager::ButtonRIGHT1Pressed, {1, 2, 6, 4, 5, 3, 7, 8, 9}, 2},
        {"ButtonRIGHT2Pressed", &puzRotateManager::ButtonRIGHT2Pressed, {1, 2, 3, 4, 5, 9, 7, 8, 6}, 2},
    };
    return cases;
}

// One manager and one set of tiles serve all the cases, so each case must end with the tiles at
// home or the next one starts from the wrong slots.
TEST_F(SlotPuzzlesTest, EveryTileButtonMovesItsTilesAndRepeatsBackHome) {
    StartGame();
    auto* manager = Ostra::SceneObject::Create("Manager")->AddComponent<puzRotateManager>();
    const std::vector<Ostra::SceneObject*> tiles = Pieces("tasselli", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    const std::vector<int> home = Slots(tiles);
    for (const TileCase& c : TileCases()) {
        SCOPED_TRACE(c.name);
        (manager->*c.operation)();
        EXPECT_EQ(Slots(tiles), c.slots);
        // Starts at 1 because the operation has already run once above; a ring of four gets three
        // more presses.
        for (int press = 1; press < c.restoredAfter; ++press)
            (manager->*c.operation)();
        EXPECT_EQ(Slots(tiles), home);
    }
}

// Slots 3, 6, 7 and 8 are left empty, so the button also has to work on an incomplete board.
TEST_F(SlotPuzzlesTest, TilesOutsideTheBlockStay) {
    StartGame();
    auto* manager = Ostra::SceneObject::Create("Manager")->AddComponent<puzRotateManager>();
    const std::vector<Ostra::SceneObject*> tiles = Pieces("tasselli", {1, 2, 4, 5, 9});
    // Pieces of the other puzzle are not tiles.
    Ostra::SceneObject* petal = Piece("petali", 1);
    manager->Button1Pressed();
    // The ring 1, 2, 5, 4 moves on by one step, while the tile in slot 9 is not part of it.
    EXPECT_EQ(Slots(tiles), (std::vector<int>{2, 5, 1, 4, 9}));
    EXPECT_EQ(Slot(petal), 1);
}

// Covers three ways to lack a slot: no Variables component, a variable 0 of the wrong type, and an
// integer variable under another ID. The valid tile must still move from 4 to 1, so a skipped
// piece does not end the search.
TEST_F(SlotPuzzlesTest, APieceWithoutASlotIsSkippedWithAWarning) {
    StartGame();
    auto* manager = Ostra::SceneObject::Create("Manager")->AddComponent<puzRotateManager>();
    Ostra::SceneObject* bare = Ostra::SceneObject::Create("Bare");
    bare->SetTag("tasselli");
    Ostra::SceneObject* named = Piece("tasselli", 1, "Named");
    named->GetComponent<Kel::Variables>()->vars[0].type = Kel::VariableType::String;
    Ostra::SceneObject* other = Piece("tasselli", 7, "Other");
    // The value stays 7, but under ID 3 it no longer counts as the slot.
    other->GetComponent<Kel::Variables>()->vars[0].id = 3;
    Ostra::SceneObject* tile = Piece("tasselli", 4);
    manager->Button1Pressed();
    EXPECT_EQ(Slot(tile), 1);
    // Each warning names its piece, so one message cannot satisfy the check for another.
    for (const char* name : {"Bare", "Named", "Other"})
        EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, std::string("The puzzle piece '") + name +
                                                              "' has no integer variable 0 for its slot"))
            << name;
}

using WheelOperation = void (puzzleRuotaImmagini::*)();
struct WheelCase {
    const char* name;
    WheelOperation operation;
    const char* tag;
    std::vector<int> slots; // where the pieces from slots 1 to 8 go
    // Picks the wheel that should become the parent of the moved pieces; wheel 1 is ruota, 2 is
    // ruota2 and 3 is ruota3.
    int wheel;              // 1 to 3
};

// Most rows move four pieces in a ring, but RuotaAngoli2 only exchanges slots 2 and 8. Pieces
// carrying the other tag occupy the same slot numbers and must keep both their slots and their
// lack of a parent.
TEST_F(SlotPuzzlesTest, EveryWheelTurnMovesAndHoldsItsPieces) {
    const std::vector<WheelCase> cases = {
        {"Ruota1", &puzzleRuotaImmagini::Ruota1, "petali", {4, 1, 2, 3, 5, 6, 7, 8}, 1},
        {"RuotaAngoli1", &puzzleRuotaImmagini::RuotaAngoli1, "angolini", {4, 1, 2, 3, 5, 6, 7, 8}, 1},
        {"Ruota2", &puzzleRuotaImmagini::Ruota2, "petali", {1, 3, 8, 4, 2, 6, 7, 5}, 2},
        {"RuotaAngoli2", &puzzleRuotaImmagini::RuotaAngoli2, "angolini", {1, 8, 3, 4, 5, 6, 7, 2}, 2},
        {"Ruota3", &puzzleRuotaImmagini::Ruota3, "petali", {1, 2, 3, 4, 8, 5, 6, 7}, 3},
        {"RuotaAngoli3", &puzzleRuotaImmagini::RuotaAngoli3, "angolini", {1, 2, 3, 4, 8, 5, 6, 7}, 3},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Begins again for each case, because a turn leaves its pieces renumbered and attached to
        // a wheel.
        StartGame();
        auto* puzzle = Ostra::SceneObject::Create("Puzzle")->AddComponent<puzzleRuotaImmagini>();
        std::array<Ostra::SceneObject*, 3> wheels{};
        for (int i = 0; i < 3; ++i) {
            wheels[i] = Ostra::SceneObject::Create("Wheel" + std::to_string(i + 1));
            wheels[i]->transform().SetPosition({0.0f, static_cast<float>(i), 0.0f});
            // The tilt, and the different heights, make a wheel's local space differ from world
            // space. A piece attached without converting its position would then show up in the
            // wrong place.
            wheels[i]->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
        }
        puzzle->ruota = wheels[0];
        puzzle->ruota2 = wheels[1];
        puzzle->ruota3 = wheels[2];
        const std::string otherTag = std::string(c.tag) == "petali" ? "angolini" : "petali";
        const std::vector<Ostra::SceneObject*> pieces = Pieces(c.tag, {1, 2, 3, 4, 5, 6, 7, 8});
        const std::vector<Ostra::SceneObject*> others = Pieces(otherTag, {1, 2, 3, 4, 5, 6, 7, 8});
        (puzzle->*c.operation)();
        EXPECT_EQ(Slots(pieces), c.slots);
        EXPECT_EQ(Slots(others), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        for (int i = 0; i < 8; ++i) {
            // Every piece that a wheel takes also changes its slot, so a changed slot is enough to
            // tell which pieces should have a parent. For Ruota2 these are the pieces from slots
            // 2, 3, 5 and 8.
            const bool moved = c.slots[i] != i + 1;
            EXPECT_EQ(pieces[i]->transform().parent(), moved ? &wheels[c.wheel - 1]->transform() : nullptr)
                << i + 1;
            // The turn changes slot numbers and parents only; in world space each piece stays at
            // the x of its first slot.
            EXPECT_EQ(pieces[i]->transform().position(),
                      Ostra::Vector3(static_cast<float>(i + 1), 1.0f, 0.0f))
                << i + 1;
            EXPECT_EQ(others[i]->transform().parent(), nullptr);
        }
    }
}

// Both kinds of piece are attached to the same wheel first, so SparentaTutti has to release petals
// and corners alike.
TEST_F(SlotPuzzlesTest, AllPiecesLetGoKeepingTheirPlaces) {
    StartGame();
    auto* puzzle = Ostra::SceneObject::Create("Puzzle")->AddComponent<puzzleRuotaImmagini>();
    Ostra::SceneObject* wheel = Ostra::SceneObject::Create("Wheel");
    puzzle->ruota = wheel;
    const std::vector<Ostra::SceneObject*> petals = Pieces("petali", {1, 2, 3, 4});
    const std::vector<Ostra::SceneObject*> corners = Pieces("angolini", {1, 2});
    puzzle->Ruota1();
    puzzle->RuotaAngoli1();
    // The scene turns the wheel with its pieces.
    wheel->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    std::vector<Ostra::Vector3> turned;
    for (auto* piece : petals)
        turned.push_back(piece->transform().position());
    // Makes sure the petals really followed the wheel. If they had stayed put, the position check
    // after the release would prove nothing.
    EXPECT_NE(turned[0], Ostra::Vector3(1.0f, 1.0f, 0.0f));
    puzzle->SparentaTutti();
    for (std::size_t i = 0; i < petals.size(); ++i) {
        EXPECT_EQ(petals[i]->transform().parent(), nullptr);
        EXPECT_EQ(petals[i]->transform().position(), turned[i]);
    }
    for (auto* corner : corners)
        EXPECT_EQ(corner->transform().parent(), nullptr);
}

TEST_F(SlotPuzzlesTest, AnUnsetWheelMovesNothing) {
    StartGame();
    auto* puzzle = Ostra::SceneObject::Create("Puzzle")->AddComponent<puzzleRuotaImmagini>();
    // These are exactly the four slots that Ruota2 moves when its wheel is set, so any change
    // would show here.
    const std::vector<Ostra::SceneObject*> petals = Pieces("petali", {2, 3, 5, 8});
    puzzle->Ruota2();
    EXPECT_EQ(Slots(petals), (std::vector<int>{2, 3, 5, 8}));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "ruota2 is not set; no piece moves."));
}

TEST_F(SlotPuzzlesTest, AHangingChildStaysUpright) {
    CordeDritte2* rope = nullptr;
    StartGame([&rope] {
        Ostra::SceneObject* swing = Ostra::SceneObject::Create("Swing");
        swing->transform().SetEulerAngles({0.0f, 0.0f, 60.0f});
        Ostra::SceneObject* lamp = Ostra::SceneObject::Create("Lamp");
        lamp->transform().SetParent(&swing->transform());
        rope = swing->AddComponent<CordeDritte2>();
        rope->child = &lamp->transform();
    });
    // sin(30°) = 0.5: the child leans half a degree back.
    EXPECT_NEAR(rope->child->eulerAngles().z, 359.5f, 1e-3f);
    rope->transform().SetEulerAngles({0.0f, 0.0f, -90.0f});
    RunFrames(1);
    // The lamp's angle is minus the sine of half the swing's angle, used as a number of degrees.
    // At -90 that is -sin(-45°), about 0.707, so the sign is opposite to that of the first check.
    EXPECT_NEAR(rope->child->eulerAngles().z, std::sin(45.0f * 3.14159265f / 180.0f), 1e-3f);
}

// The heading is the angle of the last step in the x-y plane, counted from the positive x axis
// within 0 to 360 degrees. A frame without movement keeps the previous heading.
TEST_F(SlotPuzzlesTest, AMovingObjectFacesItsWay) {
    faceMotionDir* face = nullptr;
    StartGame([&face] { face = Ostra::SceneObject::Create("Fish")->AddComponent<faceMotionDir>(); });
    struct Step {
        Ostra::Vector3 by;
        float heading;
    };
    // Steps add up, so the third ends at (-1, 1). Its expected 180 comes from the step (-2, 0);
    // the position itself would give 135.
    for (const Step step : {Step{{1.0f, 1.0f, 0.0f}, 45.0f}, Step{{0.0f, 0.0f, 0.0f}, 45.0f},
                            Step{{-2.0f, 0.0f, 0.0f}, 180.0f}, Step{{0.0f, -1.0f, 0.0f}, 270.0f}}) {
        face->transform().SetPosition(face->transform().position() + step.by);
        RunFrames(1);
        EXPECT_NEAR(face->transform().eulerAngles().z, step.heading, 1e-3f);
    }
}

TEST_F(SlotPuzzlesTest, ADraggedSpriteStaysAboveTheBottomStrip) {
    dragGameSprite* sprite = nullptr;
    StartGame([&sprite] {
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera->AddComponent<Ostra::Camera>()->SetOrthographic(true);
        sprite = Ostra::SceneObject::Create("Sprite")->AddComponent<dragGameSprite>();
        sprite->transform().SetPosition({1.0f, 1.0f, 0.0f});
    });
    Ostra::Camera* camera = Ostra::Camera::main();
    // The sprite is grabbed beside its centre at (1, 1), so the offset is not zero in x and y and
    // a sprite that jumped to the pointer would be noticed.
    const Ostra::Vector3 grab = camera->WorldToScreenPoint({0.5f, 0.5f, 0.0f});
    // The mouse has to be placed before a handler is called, since the handlers work from the
    // current pointer position.
    auto pointAt = [this](float x, float y) {
        Ostra::InputDriver::SetMousePosition({x, y});
        RunFrames(1);
    };
    pointAt(grab.x, grab.y);
    sprite->OnMouseDown();
    // The pointer converts to (0.5, 0.5, -10), at the camera's own depth, and the sprite is at (1,
    // 1, 0). The z part of 10 is what brings a dragged sprite back to z 0.
    EXPECT_EQ(sprite->offset, Ostra::Vector3(0.5f, 0.5f, 10.0f));
    pointAt(grab.x + 50.0f, 300.0f);
    sprite->OnMouseDrag();
    const Ostra::Vector3 above = sprite->transform().position();
    EXPECT_EQ(above, camera->ScreenToWorldPoint({grab.x + 50.0f, 300.0f, 0.0f}) + sprite->offset);
    // 136 is the highest pointer position that still blocks the drag. x has moved on from 50 to
    // 80, so the check also shows that the sprite does not slide sideways while blocked.
    for (const float y : {136.0f, 20.0f}) {
        pointAt(grab.x + 80.0f, y);
        sprite->OnMouseDrag();
        EXPECT_EQ(sprite->transform().position(), above) << y;
    }
    // One pixel higher the drag works again, without a new OnMouseDown.
    pointAt(grab.x, 137.0f);
    sprite->OnMouseDrag();
    EXPECT_NE(sprite->transform().position(), above);
}

} // namespace
} // namespace KelTest
