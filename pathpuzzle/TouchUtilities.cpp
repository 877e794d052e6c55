/*
 * Polls the engine's current input: touches are copied one index at a time into a fresh list, and
 * an axis value is mapped to the engine's named mouse axis.
 */
#include "pathpuzzle/TouchUtilities.h"

namespace Zarnet_Varrows {

std::vector<Ostra::Touch> InputHelper::GetTouches() {
    std::vector<Ostra::Touch> touches;
    for (int i = 0; i < Ostra::Input::touchCount(); ++i)
        touches.push_back(Ostra::Input::GetTouch(i));
    return touches;
}

float Helper::GetMouseAxis(MouseAxis axis) {
    switch (axis) {
    case MouseAxis::X:
        return Ostra::Input::GetAxis("Mouse X");
    case MouseAxis::Y:
        return Ostra::Input::GetAxis("Mouse Y");
    }
    return 0.0f;
}

} // namespace Zarnet_Varrows
