#pragma once

#include <memory>
#include <string_view>

namespace Kel {

class Menu;

// What the hint menu's buttons share: the current puzzle's hints and skip come from the
// game-wide values, read afresh at each press.
namespace HintMenu {

inline constexpr std::string_view hintMenuTitle = "hint menu";

// Opens the document whose ID the global variable holds, when there is one (adding it to the
// player's collection first when asked); then closes the hint menu, which is given back.
std::weak_ptr<Menu> ShowHint(int documentVariable, bool addToCollection);
// Writes which hint was taken into the scene's local variable named by global variable 15.
void RecordHint(std::string_view taken);
// Runs the puzzle's skip cutscene and closes the hint menu, which is given back; then unlocks and
// opens the episode's inventory menu, which becomes `inventory` (an unknown episode code keeps
// the one found before).
std::weak_ptr<Menu> Skip(std::weak_ptr<Menu>& inventory);

} // namespace HintMenu

} // namespace Kel
