/*
 * Works out which part of the screen shows the game, and converts or limits points and rectangles
 * to that part. Measuring takes three dependent steps: SetAspectRatio stores the bars as a share
 * of the safe area, CalculatePlayableScreenArea cuts them off it, and
 * CalculateOstraUIAspectRatioCorrection compares the two sizes. GetPlayableScreenArea runs them in
 * that order while no playable width is known; several other queries combine the stored bars with
 * a freshly read safe area. The safe area counts y from the bottom, so top-down values are flipped
 * with the screen height.
 */
#include "core/ScreenGeometry.h"

#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "interaction/CursorManager.h"
#include "interaction/PlayerCursor.h"
#include "platform/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Kel {

namespace {

float ScreenWidth() {
    return static_cast<float>(KelScreen::width());
}

float ScreenHeight() {
    return static_cast<float>(KelScreen::height());
}

ScreenGeometry& Instance() {
    static ScreenGeometry geometry;
    return geometry;
}

} // namespace

KEL_REGISTER_RESET(&ScreenGeometry::ResetStatics)

ScreenGeometry& ScreenGeometry::Main() {
    return Instance();
}

// Assigns over the one instance instead of replacing it, so references obtained from Main stay
// valid while the bars and rectangles return to their defaults.
void ScreenGeometry::ResetStatics() {
    Instance() = ScreenGeometry();
}

bool ScreenGeometry::SetAspectRatio() {
    const Ostra::Rect safe = KelScreen::safeArea();
    const auto settings = KickStarter::settingsManager();
    // Missing settings count as no enforcement. The test below checks that case first, and its
    // short circuit keeps the later uses of settings from dereferencing null.
    const AspectRatioEnforcement rule =
        settings ? settings->AspectRatioEnforcementRule() : AspectRatioEnforcement::NoneEnforced;
    // An empty safe area has no ratio to correct.
    const float a = safe.height > 0.0f ? safe.width / safe.height : 0.0f;
    if (rule == AspectRatioEnforcement::NoneEnforced || safe.height <= 0.0f ||
        Ostra::Mathf::Approximately(a, settings->wantedAspectRatio)) {
        // The two bar rectangles keep their earlier values; a width of zero is what the other
        // methods go by.
        borderWidth = 0.0f;
        borderOrientation = MenuOrientation::Horizontal;
        return false;
    }

    const float w = safe.width;
    const float h = safe.height;
    const auto verticalBars = [&] {
        borderOrientation = MenuOrientation::Vertical;
        borderRect1 = Ostra::Rect(0.0f, 0.0f, borderWidth * w, h);
        borderRect2 = Ostra::Rect(w * (1.0f - borderWidth), 0.0f, borderWidth * w, h);
    };
    if (rule == AspectRatioEnforcement::Range && a > settings->maxAspectRatio) {
        // The view shrinks to max / a of the safe width and two bars share the rest: with a limit
        // of 2.0 and a ratio of 2.5, 1 - 0.8 leaves 0.2, so each bar takes 0.1.
        borderWidth = (1.0f - settings->maxAspectRatio / a) * 0.5f;
        verticalBars();
    } else if (a <= settings->wantedAspectRatio) {
        borderOrientation = MenuOrientation::Horizontal;
        // Serves Fixed and Range alike, as the wanted ratio is also the range's lower end. With
        // 1.5 wanted and 1.2 measured, the view keeps 0.8 of the safe height and bars of 0.1 go
        // above and below.
        borderWidth = (1.0f - a / settings->wantedAspectRatio) * 0.5f;
        borderRect1 = Ostra::Rect(0.0f, 0.0f, w, borderWidth * h);
        borderRect2 = Ostra::Rect(0.0f, h * (1.0f - borderWidth), w, borderWidth * h);
    } else {
        // Inside a range no bars are needed; a fixed ratio narrows the view.
        borderWidth =
            rule == AspectRatioEnforcement::Range ? 0.0f : (1.0f - settings->wantedAspectRatio / a) * 0.5f;
        verticalBars();
    }
    // The bars were laid out from the safe area's own corner. On a screen 1000 high, a safe area
    // 900 high that starts 40 from the bottom has its corner 1000 - 900 - 40 = 60 pixels from the
    // top.
    const Ostra::Vector2 corner(safe.x, ScreenHeight() - h - safe.y);
    borderRect1.SetPosition(borderRect1.position() + corner);
    borderRect2.SetPosition(borderRect2.position() + corner);
    return true;
}

void ScreenGeometry::CalculatePlayableScreenArea() {
    const Ostra::Rect safe = KelScreen::safeArea();
    const float W = ScreenWidth();
    const float H = ScreenHeight();
    Ostra::Rect r = safe;
    safeScreenRectInverted = Ostra::Rect(safe.x, H - safe.y - safe.height, safe.width, safe.height);
    if (borderWidth > 0.0f) {
        if (borderOrientation == MenuOrientation::Vertical) {
            // borderWidth is the share of one bar, so two are taken off: a safe width of 1000 and
            // a share of 0.1 move x by 100 and leave 800.
            const float bar = borderWidth * safe.width;
            r.x += bar;
            r.width -= 2.0f * bar;
        } else {
            const float bar = borderWidth * safe.height;
            r.y += bar;
            r.height -= 2.0f * bar;
        }
    }
    playableScreenRect = r;
    playableScreenRectInverted = Ostra::Rect(r.x, H - r.y - r.height, r.width, r.height);
    playableScreenRectRelative = Ostra::Rect(r.x / W, r.y / H, r.width / W, r.height / H);
    const Ostra::Rect& inv = playableScreenRectInverted;
    playableScreenRectRelativeInverted = Ostra::Rect(inv.x / W, inv.y / H, inv.width / W, inv.height / H);
    playableScreenDiagonalLength = std::sqrt(r.width * r.width + r.height * r.height);
}

void ScreenGeometry::CalculateOstraUIAspectRatioCorrection() {
    const Ostra::Vector2 p = playableScreenRect.size();
    const Ostra::Vector2 s = KelScreen::safeArea().size();
    // A safe width of 1000 with 800 playable gives a scale of 0.8 and an offset of 100, so
    // position 0 maps to 100, 500 to 500 and 1000 to 900. An empty axis keeps a scale of 1 to
    // avoid dividing by zero.
    aspectRatioScaleCorrection = Ostra::Vector2(s.x > 0.0f ? p.x / s.x : 1.0f, s.y > 0.0f ? p.y / s.y : 1.0f);
    aspectRatioOffsetCorrection = Ostra::Vector2((s.x - p.x) / 2.0f, (s.y - p.y) / 2.0f);
}

Ostra::Rect ScreenGeometry::GetPlayableScreenArea(bool relativeToScreenSize, bool invertY) {
    // A width of zero or less stands for not measured yet. Later calls return the stored
    // rectangles, so a change of screen or settings shows here only after the three steps have run
    // again.
    if (playableScreenRect.width <= 0.0f) {
        SetAspectRatio();
        CalculatePlayableScreenArea();
        CalculateOstraUIAspectRatioCorrection();
    }
    if (relativeToScreenSize)
        return invertY ? playableScreenRectRelativeInverted : playableScreenRectRelative;
    return invertY ? playableScreenRectInverted : playableScreenRect;
}

Ostra::Vector2 ScreenGeometry::GetMainGameViewOffset() const {
    const Ostra::Rect safe = KelScreen::safeArea();
    Ostra::Vector2 offset(safe.x, ScreenHeight() - safe.height - safe.y);
    if (borderWidth > 0.0f) {
        if (borderOrientation == MenuOrientation::Horizontal)
            offset.y += safe.height * borderWidth;
        else
            offset.x += safe.width * borderWidth;
    }
    return offset;
}

Ostra::Vector2 ScreenGeometry::CorrectScreenPositionForOstraUI(Ostra::Vector2 position) const {
    return {aspectRatioOffsetCorrection.x + aspectRatioScaleCorrection.x * position.x,
            aspectRatioOffsetCorrection.y + aspectRatioScaleCorrection.y * position.y};
}

Ostra::Rect ScreenGeometry::ViewRect() const {
    const Ostra::Rect safe = KelScreen::safeArea();
    const float W = ScreenWidth();
    const float H = ScreenHeight();
    const Ostra::Rect v(safe.x / W, safe.y / H, safe.width / W, safe.height / H);
    if (borderOrientation == MenuOrientation::Horizontal) {
        const float b = borderWidth * v.height;
        return {v.x, v.y + b, v.width, v.height - 2.0f * b};
    }
    const float b = borderWidth * v.width;
    return {v.x + b, v.y, v.width - 2.0f * b, v.height};
}

Ostra::Vector2 ScreenGeometry::LimitToAspect(Ostra::Vector2 position) const {
    const auto cursors = KickStarter::cursorManager();
    const PlayerCursor* cursor = KickStarter::playerCursor();
    const bool limitedToMenu = cursor != nullptr && cursor->LimitCursorToMenu() != nullptr;
    if (!limitedToMenu && (!cursors || !cursors->keepCursorWithinScreen)) return position;
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->AspectRatioEnforcementRule() == AspectRatioEnforcement::NoneEnforced)
        return LimitVector(position, 0.0f, 0.0f);
    if (borderOrientation == MenuOrientation::Vertical) return LimitVector(position, borderWidth, 0.0f);
    return LimitVector(position, 0.0f, borderWidth);
}

Ostra::Vector2 ScreenGeometry::LimitVector(Ostra::Vector2 point, float xBorder, float yBorder) const {
    // The menu limit comes first, so the screen limit has the last word where the two disagree.
    if (const PlayerCursor* cursor = KickStarter::playerCursor()) point = cursor->LimitToMenu(point);
    const Ostra::Rect safe = KelScreen::safeArea();
    // Bars are cut to whole pixels, and a point on or past an edge lands one pixel inside it:
    // between 0 and 1000 with bars of 100, x = 100 becomes 101 and x = 950 becomes 899.
    const float xb = std::trunc(safe.width * xBorder);
    if (point.x <= safe.x + xb)
        point.x = safe.x + xb + 1.0f;
    else if (point.x >= safe.x + safe.width - xb)
        point.x = safe.x + safe.width - xb - 1.0f;
    const float yb = std::trunc(safe.height * yBorder);
    if (point.y <= safe.y + yb)
        point.y = safe.y + yb + 1.0f;
    else if (point.y >= safe.y + safe.height - yb)
        point.y = safe.y + safe.height - yb - 1.0f;
    return point;
}

Ostra::Rect ScreenGeometry::LimitMenuToAspect(Ostra::Rect rect) const {
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->AspectRatioEnforcementRule() == AspectRatioEnforcement::NoneEnforced)
        return rect;
    const Ostra::Rect safe = KelScreen::safeArea();
    rect.x += safe.x;
    rect.y += safe.y;
    // Along the bars' axis: moved past the first bar (and cut to fit), or back before the second.
    const bool horizontal = borderOrientation == MenuOrientation::Horizontal;
    const float screen = horizontal ? ScreenHeight() : ScreenWidth();
    float& start = horizontal ? rect.y : rect.x;
    float& length = horizontal ? rect.height : rect.width;
    const float b = std::trunc(borderWidth * screen);
    // On 1000 pixels with bars of 100, a menu at 50 with length 900 moves to 100 and is cut to
    // 800; one at 300 with length 700 would end at 1000, so it moves back to 200.
    if (start < b) {
        start = b;
        length = std::min(length, screen - 2.0f * b);
    } else if (start + length > screen - b) {
        start = screen - b - length;
    }
    return rect;
}

// Without a main camera nothing measured the screen: the safe area stands in.
Ostra::Vector2 ScreenGeometry::ConvertToMenuSpace(Ostra::Vector2 point) const {
    const Ostra::Rect safe = KelScreen::safeArea();
    if (KickStarter::mainCamera() != nullptr) point = point - safeScreenRectInverted.position();
    return {safe.width > 0.0f ? point.x / safe.width : 0.0f,
            safe.height > 0.0f ? point.y / safe.height : 0.0f};
}

Ostra::Vector2 ScreenGeometry::ConvertRelativeScreenSpaceToUI(Ostra::Vector2 f) const {
    const Ostra::Rect r = KickStarter::mainCamera() != nullptr ? playableScreenRect : KelScreen::safeArea();
    // For a playable area at (100, 0) of 800 by 600, the point (0.25, 0.25) becomes (300, 450): a
    // quarter down from the top is three quarters up from the bottom.
    return {r.x + r.width * f.x, r.y + (1.0f - f.y) * r.height};
}

} // namespace Kel
