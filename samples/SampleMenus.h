#pragma once

#include <memory>
#include <vector>

namespace Kel {
class Menu;
} // namespace Kel

namespace Samples {

// The sample's menus: a pause menu on the "Menu" button (Escape), an interaction menu that a
// hotspot with several interactions opens when clicked, the inventory bar along the top, and a
// list of the options of the conversation being offered.
std::vector<std::shared_ptr<Kel::Menu>> MakeSampleMenus();
// Puts the object that reports the menus turning on and off, and what the inventory bar shows,
// into the scene being built.
void MakeMenuReporter();
// Puts into the scene being built a list that turns the inventory bar off and locks it as the
// scene starts, so that a puzzle has the whole screen; leaving the scene unlocks the bar again.
void TurnOffInventoryBarHere();

} // namespace Samples
