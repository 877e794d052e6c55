#pragma once

#include "platform/Engine.h"
#include "platform/Geometry.h"

#include <optional>

namespace Ostra {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// The display. A phone held in landscape unless a test says otherwise.
class Screen {
public:
    static int width();
    static int height();
    // Non-positive sizes log an error and are ignored.
    static void SetSize(int width, int height);
    static void SetResolution(int width, int height, bool fullScreen);
    // The area clear of notches and rounded corners, in pixels; the whole screen by default.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation value);
    static bool fullScreen();
    static void SetFullScreen(bool value);
    static Resolution currentResolution();
    static void SetRefreshRate(int hertz);
    static float dpi();
    static void SetDpi(float value);
};

class ScreenModule : public EngineModule {
public:
    int width = 1920;
    int height = 1080;
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool fullScreen = true;
    int refreshRate = 60;
    float dpi = 401.0f;
};

} // namespace Ostra
