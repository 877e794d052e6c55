#pragma once

#include <memory>

namespace Kel {
class Menu;
} // namespace Kel

namespace Samples {

// The options menu on the "Options" button (O): a language cycle, a subtitles toggle, a music
// slider in four steps, and a text box that names a save made with its "Save" button (or Return).
std::shared_ptr<Kel::Menu> MakeOptionsMenu(int id);
// Puts the object that reports what the options menu changes into the scene being built.
void AddOptionsReporter();

} // namespace Samples
