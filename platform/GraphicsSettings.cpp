/*
 * Keeps a single transparency sort mode for the whole program, which lasts until it is set again
 * or reset.
 */
#include "platform/GraphicsSettings.h"

namespace Ostra {

namespace {

TransparencySortMode sortMode = TransparencySortMode::Default;

} // namespace

TransparencySortMode GraphicsSettings::transparencySortMode() {
    return sortMode;
}

void GraphicsSettings::SetTransparencySortMode(TransparencySortMode mode) {
    sortMode = mode;
}

void GraphicsSettings::ResetState() {
    sortMode = TransparencySortMode::Default;
}

} // namespace Ostra
