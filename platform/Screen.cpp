/*
 * Reads and writes the simulated display's settings, all kept in the engine's ScreenModule, so
 * each call looks the module up through the engine singleton and nothing is stored in this class.
 */
#include "platform/Screen.h"

#include "platform/Debug.h"

#include <string>

namespace Ostra {

namespace {

ScreenModule& State() {
    return Engine::Instance().Module<ScreenModule>();
}

} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    // Both sides are checked before either is written, so a call with 800 and 0 changes neither.
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                        " is not a valid size; kept " + std::to_string(State().width) + "x" +
                        std::to_string(State().height) + ".");
        return;
    }
    State().width = width;
    State().height = height;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    SetSize(width, height);
    State().fullScreen = fullScreen;
}

Rect Screen::safeArea() {
    const ScreenModule& s = State();
    // Without an explicit area the result follows the current size: after SetSize(1280, 720) it is
    // 0, 0, 1280, 720. Once SetSafeArea has been called, that area is returned unchanged, whatever
    // size is set later.
    return s.safeArea.value_or(Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)));
}

void Screen::SetSafeArea(const Rect& area) {
    State().safeArea = area;
}
ScreenOrientation Screen::orientation() {
    return State().orientation;
}
void Screen::SetOrientation(ScreenOrientation value) {
    State().orientation = value;
}
bool Screen::fullScreen() {
    return State().fullScreen;
}
void Screen::SetFullScreen(bool value) {
    State().fullScreen = value;
}

Resolution Screen::currentResolution() {
    const ScreenModule& s = State();
    return {s.width, s.height, s.refreshRate};
}

void Screen::SetRefreshRate(int hertz) {
    State().refreshRate = hertz;
}
float Screen::dpi() {
    return State().dpi;
}
void Screen::SetDpi(float value) {
    State().dpi = value;
}

} // namespace Ostra
