#pragma once

#include <memory>

namespace Kel {
class CursorManager;
class SettingsManager;
} // namespace Kel

namespace Ostra {
class Template;
}

namespace Samples {

// The software cursor's graphics, the keys and axes the room's gadgets answer, and the active
// inputs that run their lists.
void ConfigureCursorAndInputs(Kel::CursorManager& cursorManager, Kel::SettingsManager& settings);
// The marker left where the floor was tapped, which shrinks away.
std::shared_ptr<Ostra::Template> MakeClickMarkerTemplate();
// The room's gadgets: arrows to look up or down, a desk lamp, a smoking fireplace, and the
// reporters of the cursor and of the inventory key.
void MakeGadgets();

} // namespace Samples
