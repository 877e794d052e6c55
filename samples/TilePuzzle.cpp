#include "samples/TilePuzzle.h"

#include "actionlists/ActionEnd.h"
#include "actionlists/ActionList.h"
#include "actions/ActionComment.h"
#include "actions/ActionTeleport.h"
#include "actions/ActionVarCheck.h"
#include "characters/Marker.h"
#include "core/ConstantID.h"
#include "game/puzRotateManager.h"
#include "gamedata/GVar.h"
#include "gamedata/Variables.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"
#include "samples/SampleMenus.h"
#include "samples/SamplePictures.h"

#include <array>
#include <memory>
#include <string>

namespace Samples {

namespace {

// The tiles' constant IDs are this plus their home slots.
constexpr int tileConstantBase = 4100;

// The middle of the board, above the row of block buttons.
constexpr Ostra::Vector3 boardCentre{-3.9f, 0.3f, 0.0f};

// Where a slot is in the world: rows of three from the top left.
Ostra::Vector3 SlotPosition(int slot) {
    const int column = (slot - 1) % 3;
    const int row = (slot - 1) / 3;
    return boardCentre + Ostra::Vector3(static_cast<float>(column - 1), static_cast<float>(1 - row), 0.0f);
}

Kel::Variables* Tile(int home, int slot, std::shared_ptr<Ostra::Sprite> picture) {
    Ostra::SceneObject* tile = Ostra::SceneObject::Create("Tile" + std::to_string(home));
    tile->SetTag("tasselli");
    tile->transform().SetPosition(SlotPosition(slot));
    auto* renderer = tile->AddComponent<Ostra::SpriteRenderer>();
    renderer->sprite = std::move(picture);
    renderer->sortingOrder = 1;
    tile->AddComponent<Kel::ConstantID>()->constantID = tileConstantBase + home;
    Kel::GVar place(0, Kel::VariableType::Integer);
    place.label = "Slot";
    place.val = slot;
    auto* variables = tile->AddComponent<Kel::Variables>();
    variables->vars = {place};
    return variables;
}

std::string SlotToken(int home) {
    return "[compvar:" + std::to_string(tileConstantBase + home) + ":0]";
}

// A marker on each slot, for the list to place the tiles on.
std::array<Kel::Marker*, 10> SlotMarkers() {
    std::array<Kel::Marker*, 10> markers{};
    for (int slot = 1; slot <= 9; ++slot) {
        Ostra::SceneObject* marker = Ostra::SceneObject::Create("Slot" + std::to_string(slot));
        marker->transform().SetPosition(SlotPosition(slot));
        markers[static_cast<std::size_t>(slot)] = marker->AddComponent<Kel::Marker>();
    }
    return markers;
}

Kel::ActionEnd SkipTo(int index) {
    Kel::ActionEnd end;
    end.resultAction = Kel::ResultAction::Skip;
    end.skipAction = index;
    return end;
}

// Tells the tiles' slots, puts each tile on the marker of its slot, then checks the slots one by
// one: the tiles are home when each is in the slot of its own number.
Kel::Cutscene* CheckList(const std::array<Kel::Variables*, 10>& tiles,
                         const std::array<Kel::Marker*, 10>& markers) {
    auto* list = Ostra::SceneObject::Create("TilePuzzleCheck")->AddComponent<Kel::Cutscene>();
    list->actionListType = Kel::ActionListType::RunInBackground;
    std::string where = "The tiles 1 to 9 sit in slots";
    for (int home = 1; home <= 9; ++home)
        where += (home == 1 ? " " : ", ") + SlotToken(home);
    list->actions = {Kel::ActionComment::CreateNew(where + ".")};
    // Per tile, a check of each slot in turn; the one that holds leads to the teleport onto its
    // marker, and from there to the next tile.
    for (int home = 1; home <= 9; ++home) {
        Kel::Variables* tile = tiles[static_cast<std::size_t>(home)];
        const int nextTile = static_cast<int>(list->actions.size()) + 18;
        for (int slot = 1; slot <= 9; ++slot) {
            auto inSlot = Kel::ActionVarCheck::CreateNew_Component(tile, 0, slot);
            const int nextCheck = static_cast<int>(list->actions.size()) + 2;
            inSlot->SetOutputs(Kel::ActionEnd(), SkipTo(nextCheck));
            auto place =
                Kel::ActionTeleport::CreateNew(&tile->sceneObject(), markers[static_cast<std::size_t>(slot)]);
            place->SetOutput(SkipTo(nextTile));
            list->actions.push_back(inSlot);
            list->actions.push_back(place);
        }
    }
    Kel::ActionEnd notYet;
    notYet.resultAction = Kel::ResultAction::Stop;
    for (int home = 1; home <= 9; ++home) {
        auto atHome =
            Kel::ActionVarCheck::CreateNew_Component(tiles[static_cast<std::size_t>(home)], 0, home);
        atHome->SetOutputs(Kel::ActionEnd(), notYet);
        list->actions.push_back(atHome);
    }
    list->actions.push_back(Kel::ActionComment::CreateNew("The tiles are home."));
    return list;
}

} // namespace

void BuildTilePuzzle() {
    // One clockwise turn of block 1 (1 2 / 4 5) took the tiles there from home.
    constexpr std::array<int, 10> start{0, 2, 5, 3, 1, 4, 6, 7, 8, 9};
    TurnOffInventoryBarHere();
    Ostra::SceneObject* tray = Ostra::SceneObject::Create("TilePuzzleTray");
    tray->transform().SetPosition(boardCentre);
    tray->AddComponent<Ostra::SpriteRenderer>()->sprite = PuzzlePicture("tray");
    const std::vector<std::shared_ptr<Ostra::Sprite>> pictures = TilePictures();
    std::array<Kel::Variables*, 10> slots{};
    for (int home = 1; home <= 9; ++home)
        slots[static_cast<std::size_t>(home)] =
            Tile(home, start[static_cast<std::size_t>(home)], pictures[static_cast<std::size_t>(home - 1)]);
    auto* manager = Ostra::SceneObject::Create("TilePuzzle")->AddComponent<puzRotateManager>();
    Kel::Cutscene* check = CheckList(slots, SlotMarkers());

    Ostra::SceneObject* canvas = Ostra::SceneObject::Create("TilePuzzleCanvas");
    canvas->AddComponent<Ostra::UI::RectTransform>();
    canvas->AddComponent<Ostra::UI::Canvas>();
    const std::array<void (puzRotateManager::*)(), 4> presses{
        &puzRotateManager::Button1Pressed, &puzRotateManager::Button2Pressed,
        &puzRotateManager::Button3Pressed, &puzRotateManager::Button4Pressed};
    for (int block = 1; block <= 4; ++block) {
        Ostra::SceneObject* button = Ostra::SceneObject::Create("Block" + std::to_string(block));
        button->transform().SetParent(&canvas->transform(), false);
        auto* rect = button->AddComponent<Ostra::UI::RectTransform>();
        rect->SetSizeDelta({100.0f, 100.0f});
        // Along the bottom of the screen, left of centre: block 1 at (360, 140).
        rect->SetAnchoredPosition({-600.0f + 120.0f * static_cast<float>(block - 1), -400.0f});
        button->AddComponent<Ostra::UI::Image>()->sprite = PuzzlePicture("block");
        Ostra::SceneObject* number = Ostra::SceneObject::Create("Number");
        number->transform().SetParent(&button->transform(), false);
        number->AddComponent<Ostra::UI::RectTransform>()->SetSizeDelta({100.0f, 100.0f});
        auto* label = number->AddComponent<Ostra::UI::Text>();
        label->text = std::to_string(block);
        label->fontSize = 36;
        label->alignment = Ostra::TextAnchor::MiddleCenter;
        label->raycastTarget = false;
        button->AddComponent<Ostra::UI::Button>()->onClick.Add(
            [manager = Ostra::Ref<puzRotateManager>(manager), check = Ostra::Ref<Kel::Cutscene>(check),
             press = presses[static_cast<std::size_t>(block - 1)]] {
                if (!manager || !check) return;
                ((*manager).*press)();
                check->Interact();
            });
    }
}

} // namespace Samples
