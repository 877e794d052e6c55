#pragma once

#include <memory>
#include <vector>

namespace Kel {
class Menu;
} // namespace Kel

namespace Samples {

// The save menu (F5: the slots to save to, with a "New save" slot, and those to load from), the
// detective's notebook (N: one page at a time, turned by its buttons) and the workbench (C: the
// pockets, the crafting area and what it makes).
std::vector<std::shared_ptr<Kel::Menu>> MakeElementMenus();
// The input buttons that open them.
void DefineElementMenuInputs();
// Puts the object that reports what the save menu, the notebook and the workbench show into the
// scene being built.
void MakeElementMenuReporter();
// A bulb and a fuse on the study's desk, which the detective pockets when the study opens.
void MakeStudyWorkbench();

} // namespace Samples
