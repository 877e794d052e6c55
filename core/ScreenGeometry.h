#pragma once

#include "core/KelEnums.h"
#include "platform/Geometry.h"
#include "platform/Vector.h"

namespace Kel {

// Where the game is shown on the screen: the bars that keep its aspect ratio, the safe area and
// the playable rectangle between them. One per run; the main camera renews it when the screen
// or the settings change, and menus and input read it without going through the camera.
class ScreenGeometry {
public:
    static ScreenGeometry& Main();
    static void ResetStatics();

    // The bars' width and rectangles; whether bars are needed.
    bool SetAspectRatio();
    void CalculatePlayableScreenArea();
    void CalculateOstraUIAspectRatioCorrection();

    Ostra::Rect GetPlayableScreenArea(bool relativeToScreenSize, bool invertY);
    // The top-left corner of the playable area, in drawing coordinates.
    Ostra::Vector2 GetMainGameViewOffset() const;
    Ostra::Vector2 GetWindowViewportDifference() const { return aspectRatioOffsetCorrection; }
    Ostra::Vector2 CorrectScreenPositionForOstraUI(Ostra::Vector2 position) const;
    // The view's rectangle relative to the screen: the safe area less the bars.
    Ostra::Rect ViewRect() const;

    // A screen point kept inside the game's aspect-ratio area (and the menu the cursor is kept in).
    Ostra::Vector2 LimitToAspect(Ostra::Vector2 position) const;
    Ostra::Vector2 LimitVector(Ostra::Vector2 point, float xBorder, float yBorder) const;
    Ostra::Rect LimitMenuToAspect(Ostra::Rect rect) const;
    // A pointer position (pixels, y from the top) relative to the safe area.
    Ostra::Vector2 ConvertToMenuSpace(Ostra::Vector2 point) const;
    // A point relative to the playable area (y from the top) in pixels from the bottom left.
    Ostra::Vector2 ConvertRelativeScreenSpaceToUI(Ostra::Vector2 relativeScreenPosition) const;

    float PlayableScreenDiagonalLength() const { return playableScreenDiagonalLength; }
    float BorderWidth() const { return borderWidth; }
    MenuOrientation BorderOrientation() const { return borderOrientation; }
    Ostra::Rect BorderRect1() const { return borderRect1; }
    Ostra::Rect BorderRect2() const { return borderRect2; }
    Ostra::Rect PlayableScreenRect() const { return playableScreenRect; }
    Ostra::Rect PlayableScreenRectRelative() const { return playableScreenRectRelative; }

private:
    float borderWidth = 0.0f;
    MenuOrientation borderOrientation = MenuOrientation::Horizontal;
    Ostra::Rect borderRect1;
    Ostra::Rect borderRect2;
    Ostra::Vector2 aspectRatioScaleCorrection = Ostra::Vector2::one();
    Ostra::Vector2 aspectRatioOffsetCorrection;
    Ostra::Rect safeScreenRectInverted;
    Ostra::Rect playableScreenRect;
    Ostra::Rect playableScreenRectRelative;
    Ostra::Rect playableScreenRectInverted;
    Ostra::Rect playableScreenRectRelativeInverted;
    float playableScreenDiagonalLength = 0.0f;
};

} // namespace Kel
