#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Zarnet_Varrows {

// A cell of the board: column x grows to the right, row y grows upward.
struct LevelCell {
    int x = 0;
    int y = 0;
    friend bool operator==(const LevelCell&, const LevelCell&) = default;
};

// One level as the board uses it: the size N of the N x N board and, per colour (colour k at
// index k - 1), its solution path; the first and last cell of a path are the colour's dots.
struct Level {
    // The palette has 27 colours after "none", so a level cannot have more.
    static constexpr int maxColours = 27;
    // The largest board the screen shows with cells a finger can still hit; the editor makes
    // none larger.
    static constexpr int maxSize = 20;

    int size = 0;
    std::vector<std::vector<LevelCell>> colours;

    int CellId(LevelCell cell) const { return cell.x + cell.y * size; }
};

// Reads a level object ({"r": N, "l": [{"v": [{"x": .., "y": ..}, ...]}, ...]}). "r" and the cell
// coordinates may be numbers or numeric strings; a missing or empty coordinate is 0. Returns false
// with the reason in `error` when the level cannot be built (no size or one above maxSize, a
// colour without cells, a cell off the board, two colours with a dot on one cell, too many
// colours); `out` is then left empty.
bool ParseLevel(const nlohmann::json& node, Level& out, std::string& error);

// Parses one line of a level file as JSON; a line that is not JSON gives a null node and the
// reason in `error`.
nlohmann::json ParseLevelLine(const std::string& line, std::string& error);

} // namespace Zarnet_Varrows
