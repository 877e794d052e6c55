/*
 * Turns presses and drags over board cells into coloured paths. A press picks a colour in
 * GameData, moving over neighbouring cells extends, shortens or cuts paths, and release ends the
 * drag. Three records must agree: paths holds the cells of a colour in order, colorData the colour
 * of each cell, and linkedLines whether a colour's two dots are joined. AddColor and DropLast
 * change them together, and CheckWin counts the joined colours.
 */
#include "pathpuzzle/TouchDots.h"

#include "actionlists/ActionListAsset.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "platform/Resources.h"

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/GameManager.h"
#include "pathpuzzle/MainScript.h"
#include "pathpuzzle/Varrow.h"
#include "platform/Debug.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <cstdlib>

namespace Zarnet_Varrows {

namespace {

// At most one drawing sound per this many seconds of game time.
constexpr float dotSfxGap = 0.2f;

void ClearCell(int cell) {
    const int n = GameData::GetInstance().bsize;
    Varrow::SetBoardColor(Varrow::CellName(cell % n, cell / n), GameData::colors[0]);
}

// Which way the path left the cell is not stored, so all four links are cleared.
void ClearLinks(int cell) {
    const int n = GameData::GetInstance().bsize;
    const std::string at = std::to_string(cell % n) + "_" + std::to_string(cell / n);
    for (const char* prefix : {"linkr", "linkl", "linku", "linkd"})
        Varrow::SetBoardColor(prefix + at, GameData::colors[0]);
}

} // namespace

void TouchDots::Start() {
    // Cells are numbered row by row: on a board 5 wide, tx 2 and ty 3 give 17, and 17 % 5 and 17 /
    // 5 give them back.
    id = ty * GameData::GetInstance().bsize + tx;
    Ostra::Debug::Log("touchdots started", this);
}

bool TouchDots::AdjacentToLast() const {
    const GameData& data = GameData::GetInstance();
    const int dx = std::abs(tx - data.lasttx);
    const int dy = std::abs(ty - data.lastty);
    // Exactly one step sideways or up and down. Diagonals, jumps after a fast move and the last
    // cell itself are refused.
    return (dx == 1 && dy == 0) || (dx == 0 && dy == 1);
}

void TouchDots::MakeLast() {
    GameData& data = GameData::GetInstance();
    data.lasttx = tx;
    data.lastty = ty;
}

// The path must not be empty, as its last element is read at once. The id is copied first because
// RemovePath erases that element. A dot's entry in dotColorData is untouched, so the dot can be
// picked again.
void TouchDots::DropLast(int colour) {
    GameData& data = GameData::GetInstance();
    auto& path = data.paths[static_cast<std::size_t>(colour)];
    const int last = path.back();
    ClearCell(last);
    RemovePath(colour, static_cast<int>(path.size()) - 1);
    data.colorData[static_cast<std::size_t>(last)] = 0;
}

void TouchDots::OnMouseDown() {
    GameData& data = GameData::GetInstance();
    // Once a win is recorded or a drag is running, a further press does nothing.
    if (data.isWin || data.isHolding || id < 0 || id >= static_cast<int>(data.colorData.size())) return;
    const int dot = data.dotColorData[static_cast<std::size_t>(id)];
    const int colour = data.colorData[static_cast<std::size_t>(id)];
    if (dot != 0) {
        actList = Ostra::Resources::Load<Kel::ActionListAsset>("playClick");
        if (actList) {
            // Set before the list runs so that it sees the current value; a stored 1 means the
            // effects are off.
            if (Kel::GVar* sfxOff = Kel::GlobalVariables::GetVariable(sfxOffVariableID))
                sfxOff->SetBooleanValue(data.isSfxOn != 0);
            actList->RunFromIndex(0);
        } else
            GameData::GetInstance().ReportMissingClick();
        // Tested after the click sound, so a locked dot still answers audibly.
        if (data.IsLockedColour(dot)) return;
        // Pressing either dot of a colour discards its whole path and begins a new one at the
        // pressed dot.
        ClearOldPath(dot);
        data.pickColor = dot;
        data.colorData[static_cast<std::size_t>(id)] = dot;
        data.paths[static_cast<std::size_t>(dot)].clear();
        AddPath(dot, id);
    } else if (colour != 0) {
        if (data.IsLockedColour(colour)) return;
        data.pickColor = colour;
        data.linkedLines[static_cast<std::size_t>(colour)] = 0;
        auto& path = data.paths[static_cast<std::size_t>(colour)];
        // Cuts the path back to the pressed cell, which stays as its end: 5, 6, 7, 8 pressed at 6
        // becomes 5, 6. The reference sees each removal, since DropLast works on the same list.
        while (!path.empty() && path.back() != id)
            DropLast(colour);
    } else {
        return;
    }
    data.isHolding = true;
    data.startId = id;
    MakeLast();
    CheckWin();
}

void TouchDots::OnMouseOver() {
    GameData& data = GameData::GetInstance();
    if (data.isWin || !data.isHolding || id < 0 || id >= static_cast<int>(data.colorData.size())) return;
    const int k = data.pickColor;
    // AddColor sets pickColor to 0 when the dots are joined, so the rest of that drag draws
    // nothing.
    if (k <= 0) {
        CheckWin();
        return;
    }
    const int dot = data.dotColorData[static_cast<std::size_t>(id)];
    const int colour = data.colorData[static_cast<std::size_t>(id)];
    const auto& own = data.paths[static_cast<std::size_t>(k)];
    // The dot that ends the path, as opposed to the one it began at; returning to the first dot
    // shortens the path instead.
    const bool otherDot = dot == k && (own.empty() || own.front() != id);
    if ((colour == 0 && dot == 0) || otherDot) {
        if (AdjacentToLast()) AddColor();
    } else if (colour != 0 && AdjacentToLast()) {
        if (colour == k) {
            // Moving back onto the colour's own path drops the cells after this one.
            while (!own.empty() && own.back() != id)
                DropLast(k);
            MakeLast();
        } else {
            if (data.IsLockedColour(colour)) return;
            // Another colour's dot is never cut; elsewhere its path is cut through this cell.
            if (dot == 0) {
                auto& other = data.paths[static_cast<std::size_t>(colour)];
                while (!other.empty()) {
                    // Read before DropLast removes the cell. This cell goes too, so it is left
                    // empty, and a later call with the pointer still here can take it for the
                    // dragged colour.
                    const bool here = other.back() == id;
                    DropLast(colour);
                    if (here) break;
                }
            }
        }
    }
    CheckWin();
}

void TouchDots::OnMouseUp() {
    GameData& data = GameData::GetInstance();
    if (!data.isWin) data.isHolding = false;
}

void TouchDots::ClearOldPath(int colour) {
    GameData& data = GameData::GetInstance();
    auto& path = data.paths[static_cast<std::size_t>(colour)];
    while (!path.empty()) {
        DropLast(colour);
        data.linkedLines[static_cast<std::size_t>(colour)] = 0;
    }
}

void TouchDots::AddPath(int colour, int place) {
    GameData& data = GameData::GetInstance();
    // A quick drag adds cells faster than sounds should start. Cells added within the gap are
    // silent but still join the path.
    if (Ostra::Time::time() >= data.dotSfxAllowedAt) {
        GameManager::GetInstance().PlaySfx("d" + std::to_string(Ostra::Random::Range(0, 6)));
        data.dotSfxAllowedAt = Ostra::Time::time() + dotSfxGap;
    }
    auto& path = data.paths[static_cast<std::size_t>(colour)];
    path.push_back(place);
    // The first cell has no predecessor, so there is no link to paint.
    if (path.size() < 2) return;
    const int n = data.bsize;
    const int prev = path[path.size() - 2];
    const int delta = path.back() - prev;
    // On a board 5 wide, 7 to 8 differs by 1 and paints linkr2_1, while 7 to 12 differs by 5 and
    // paints linku2_1. The difference alone cannot tell 4 to 5, a jump to the next row, from a
    // step right; the AdjacentToLast test in OnMouseOver rules that out.
    const char* prefix = delta == 1    ? "linkr"
                         : delta == -1 ? "linkl"
                         : delta == n  ? "linku"
                         : delta == -n ? "linkd"
                                       : nullptr;
    if (prefix == nullptr) return;
    Varrow::SetBoardColor(prefix + std::to_string(prev % n) + "_" + std::to_string(prev / n),
                          GameData::colors[static_cast<std::size_t>(colour)]);
}

void TouchDots::RemovePath(int colour, int index) {
    GameData& data = GameData::GetInstance();
    auto& path = data.paths[static_cast<std::size_t>(colour)];
    if (index < 0 || index >= static_cast<int>(path.size())) return;
    ClearLinks(path[static_cast<std::size_t>(index)]);
    path.erase(path.begin() + index);
    // The link into the removed cell belongs to its predecessor. For 5, 6, 7 with index 2, the
    // links of 7 and then of 6 are cleared, while the one from 5 to 6 remains.
    if (index >= 1) ClearLinks(path[static_cast<std::size_t>(index - 1)]);
    data.linkedLines[static_cast<std::size_t>(colour)] = 0;
}

void TouchDots::AddColor() {
    GameData& data = GameData::GetInstance();
    const int k = data.pickColor;
    const int dot = data.dotColorData[static_cast<std::size_t>(id)];
    AddPath(k, id);
    data.colorData[static_cast<std::size_t>(id)] = k;
    // Arriving at a dot of the same colour completes the line. The size test keeps a lone first
    // dot from counting as one.
    if (dot == k && data.paths[static_cast<std::size_t>(k)].size() > 1) {
        data.linkedLines[static_cast<std::size_t>(k)] = 1;
        data.pickColor = 0;
    }
    MakeLast();
}

void TouchDots::CheckWin() {
    GameData& data = GameData::GetInstance();
    int joined = 0;
    for (int linked : data.linkedLines)
        joined += linked == 1 ? 1 : 0;
    // An empty board (a level that could not be read) is never won.
    if (data.winLinkCount <= 0 || joined < data.winLinkCount) return;
    // Set before anyone is told, so the mouse handlers already ignore input while the win is
    // announced.
    data.isHolding = false;
    data.isWin = true;
    // With a game screen present the method ends here, even if its parent carries no MainScript.
    // Otherwise the message goes to every root object, where TestMouseTouch can receive it.
    if (Ostra::SceneObject* game = Ostra::SceneObject::Find("all_game")) {
        Ostra::Transform* parent = game->transform().parent();
        if (MainScript* main = parent != nullptr ? parent->sceneObject().GetComponent<MainScript>() : nullptr)
            main->GameWin();
        Ostra::Debug::Log("game win!!");
        return;
    }
    for (Ostra::SceneObject* root : Ostra::SceneManager::GetActiveScene().GetRootObjects())
        root->BroadcastMessage("varrowWin");
}

} // namespace Zarnet_Varrows
