#pragma once

#include "platform/Component.h"

#include <functional>

namespace Kel {
class ActionListAsset;
}

namespace Zarnet_Varrows {

// One board cell: draws, extends, shortens and cuts the colour paths held in GameData from the
// pointer's press, pointer-over (once a frame) and release on the cell, and detects the win.
class TouchDots : public Ostra::ScriptBehaviour {
public:
    // The global variable the click list checks before it plays: the game's own sound-effects
    // switch, handed to it on each press.
    static constexpr int sfxOffVariableID = 0;

    // The action-list asset "playClick", loaded on each press of a dot.
    std::shared_ptr<Kel::ActionListAsset> actList;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseOver() override;
    void OnMouseUp() override;

    // Erases the whole path of a colour.
    void ClearOldPath(int colour);
    // Appends a cell to a colour's path, colours its link and plays a drawing sound.
    void AddPath(int colour, int place);
    // Removes one cell of a colour's path and clears the links that touched it.
    void RemovePath(int colour, int index);
    // Extends the picked colour's path into this cell.
    void AddColor();
    // Wins the board when every colour is joined.
    static void CheckWin();

    int tx = 0;
    int ty = 0;
    int id = 0;

private:
    bool AdjacentToLast() const;
    void MakeLast();
    // Empties the path cell at the end of a colour's path.
    void DropLast(int colour);
};

} // namespace Zarnet_Varrows
