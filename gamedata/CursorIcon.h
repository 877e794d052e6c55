#pragma once

#include "platform/Geometry.h"
#include "platform/Vector.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Sprite;
class Texture2D;
} // namespace Ostra

namespace Kel {

// One cursor graphic, optionally a sprite sheet of animation frames.
class CursorIconBase {
public:
    virtual ~CursorIconBase() = default;

    // Takes every authored field of another graphic.
    void Copy(const CursorIconBase& icon);
    // Restarts the animation and works out the frame size.
    void Reset();
    std::string GetName() const { return uniqueIdentifier; }
    // The current frame's rectangle in texture space, after advancing the animation by the frame
    // time.
    Ostra::Rect GetAnimatedRect();
    // Draws the graphic in a square of `size` around a screen point (pixels from the bottom
    // left); an animated one holds its first frame unless it may animate. Returns the texture.
    std::shared_ptr<Ostra::Texture2D> Draw(Ostra::Vector2 centre, bool canAnimate);
    // Draws the graphic as an interaction icon filling the rectangle; an animated one plays only
    // while active (or always animating) and otherwise holds its first frame.
    void DrawAsInteraction(const Ostra::Rect& rect, bool isActive);
    // The current frame as a sprite (the whole texture for a still graphic), advancing only
    // while active; none without a texture.
    std::shared_ptr<Ostra::Sprite> GetAnimatedSprite(bool isActive);
    // One frame of the sheet as a sprite (the whole texture for a still graphic; a frame out of
    // range gives the first); none without a texture.
    std::shared_ptr<Ostra::Sprite> GetFrameSprite(int frame);

    std::shared_ptr<Ostra::Texture2D> texture;
    bool isAnimated = false;
    int numFrames = 1;
    int numRows = 1;
    int numCols = 1;
    // Drawn width as a fraction of the screen width.
    float size = 0.015f;
    float animSpeed = 4.0f;
    bool endAnimOnLastFrame = false;
    bool skipFirstFrameWhenLooping = false;
    Ostra::Vector2 clickOffset;
    std::vector<float> frameSpeeds;
    bool alwaysAnimate = false;

    std::string uniqueIdentifier;
    float frameIndex = 0.0f;
    float frameWidth = -1.0f;
    float frameHeight = -1.0f;

private:
    // One sprite per frame of the sheet, by frame identifier.
    std::map<std::string, std::shared_ptr<Ostra::Sprite>> sprites;
};

// An interaction icon: a graphic with an ID and a translatable label.
class CursorIcon : public CursorIconBase {
public:
    CursorIcon();
    // A new icon whose ID is not among the given ones.
    explicit CursorIcon(const std::vector<int>& idArray);
    CursorIcon(const CursorIcon& icon) = default;
    CursorIcon& operator=(const CursorIcon& icon) = default;

    // The label in a language, with text tokens replaced.
    std::string GetLabel(int languageNumber) const;
    std::string GetButtonName() const;
    void Copy(const CursorIcon& icon, bool includeTranslation);

    bool dontCycle = false;
    std::string label;
    int lineID = -1;
    int id = 0;
};

} // namespace Kel
