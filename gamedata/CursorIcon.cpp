/*
 * Plays a cursor graphic from a sprite sheet and hands out its frames as drawn rectangles, sprites
 * or cut textures. GetAnimatedRect is the centre of it: it advances frameIndex, finds the cell and
 * writes uniqueIdentifier, which the sprite and texture getters then use as a cache key. Every
 * call advances the animation, so two calls in one frame play it twice as fast. CursorIcon adds an
 * ID, a label and its translation.
 */
#include "gamedata/CursorIcon.h"

#include "core/FirstFreeID.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "interaction/CursorManager.h"
#include "platform/Application.h"
#include "platform/GUI.h"
#include "platform/Mathf.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>
#include <cmath>

namespace Kel {

// Playback state is not taken over: frameIndex and the worked-out frame size stay as they were.
void CursorIconBase::Copy(const CursorIconBase& icon) {
    texture = icon.texture;
    isAnimated = icon.isAnimated;
    numFrames = icon.numFrames;
    numRows = icon.numRows;
    numCols = icon.numCols;
    size = icon.size;
    animSpeed = icon.animSpeed;
    endAnimOnLastFrame = icon.endAnimOnLastFrame;
    skipFirstFrameWhenLooping = icon.skipFirstFrameWhenLooping;
    clickOffset = icon.clickOffset;
    frameSpeeds = icon.frameSpeeds;
    alwaysAnimate = icon.alwaysAnimate;
    // These sprites were cut from the previous texture and layout.
    sprites.clear();
}

void CursorIconBase::Reset() {
    if (!isAnimated) return;
    // Returning here leaves the frame size at its old value, which is -1 if it was never worked
    // out.
    if (numFrames < 1) {
        KelDebug::LogWarning("Cannot have an animated cursor with less than one frame!");
        return;
    }
    frameIndex = 0.0f;
    // Frame sizes are fractions of the texture: 4 columns and 2 rows give 0.25 by 0.5.
    frameWidth = 1.0f / std::max(1, numCols);
    frameHeight = 1.0f / std::max(1, numRows);
    animSpeed = std::max(0.0f, animSpeed);
    // Frames are numbered from the top row but texture coordinates rise from the bottom, so with 2
    // rows the first frame starts at y 0.5.
    firstFrameRect = Ostra::Rect(0.0f, 1.0f - frameHeight, frameWidth, frameHeight);
}

Ostra::Rect CursorIconBase::GetAnimatedRect() {
    // A negative width means that Reset has not yet worked out the frame size.
    if (frameWidth < 0.0f) Reset();
    const int frames = std::max(1, numFrames);
    const int columns = std::max(1, numCols);
    if (frameIndex < 0.0f) frameIndex = 0.0f;
    // With endAnimOnLastFrame the index stops advancing once it reaches the last frame, 3 of 4;
    // otherwise it runs on until it passes the end.
    if (frameIndex < frames && (!endAnimOnLastFrame || frameIndex < frames - 1)) {
        const auto current = static_cast<std::size_t>(frameIndex);
        // A frame with no speed of its own plays at 1.
        const float speed = current < frameSpeeds.size() ? frameSpeeds[current] : 1.0f;
        float dt = Ostra::Time::deltaTime();
        // A zero frame time, as when time is stopped, is replaced by a small step so that the
        // cursor keeps moving.
        if (Ostra::Mathf::Approximately(dt, 0.0f)) dt = 0.02f;
        // The whole part of the index is the frame. Speed 1, a 0.02 second step and animSpeed 4
        // add 0.08, so a frame lasts about 13 calls.
        frameIndex += speed * dt * animSpeed;
    }
    int frame = static_cast<int>(std::floor(frameIndex));
    if (frameIndex >= frames) {
        if (endAnimOnLastFrame) {
            frame = frames - 1;
        } else {
            // Looping can skip frame 0, but a single-frame sheet has no frame 1 to go to.
            frame = skipFirstFrameWhenLooping && frames > 1 ? 1 : 0;
        }
        frameIndex = static_cast<float>(frame);
    }
    // On a sheet of 4 columns and 2 rows, frame 5 is column 2, row 2, giving x 0.25 and y 0.
    const int column = frame % columns + 1;
    const int row = frame / columns + 1;
    uniqueIdentifier =
        (texture ? texture->name() : std::string()) + std::to_string(column) + std::to_string(row);
    return Ostra::Rect(frameWidth * static_cast<float>(column - 1),
                       frameHeight * static_cast<float>(std::max(1, numRows) - row), frameWidth, frameHeight);
}

std::shared_ptr<Ostra::Texture2D> CursorIconBase::Draw(Ostra::Vector2 centre, bool canAnimate) {
    if (!texture) return nullptr;
    float drawnSize = size;
    const auto cursorManager = KickStarter::cursorManager();
    // A hardware cursor is drawn at its texture's own pixel width, so size is ignored: 64 pixels
    // on a 1280 pixel screen is 0.05. The width test avoids dividing by zero.
    if (cursorManager && cursorManager->cursorRendering == CursorRendering::Hardware &&
        KelScreen::width() > 0)
        drawnSize = static_cast<float>(texture->width()) / static_cast<float>(KelScreen::width());
    Ostra::Rect square = KelGame::GUIBox(centre, drawnSize);
    // The click offset is a fraction of the drawn square, so an x of 0.5 moves it left by half its
    // width.
    square.x -= clickOffset.x * square.width;
    square.y -= clickOffset.y * square.height;
    if (!isAnimated || numFrames <= 0 || !Ostra::Application::isPlaying()) {
        Ostra::GUI::DrawTexture(square, texture);
        return texture;
    }
    // GetAnimatedRect still advances the index after this, so holding the first frame means
    // rewinding before every draw.
    if (!canAnimate && !alwaysAnimate)
        frameIndex = 0.0f;
    else if (skipFirstFrameWhenLooping && frameIndex < 1.0f)
        frameIndex = 1.0f;
    Ostra::GUI::DrawTextureWithTexCoords(square, texture, GetAnimatedRect());
    return texture;
}

void CursorIconBase::DrawAsInteraction(const Ostra::Rect& rect, bool isActive) {
    if (!texture) return;
    if (!isAnimated || numFrames <= 0) {
        Ostra::GUI::DrawTexture(rect, texture);
        return;
    }
    if (Ostra::Application::isPlaying() && (isActive || alwaysAnimate)) {
        Ostra::GUI::DrawTextureWithTexCoords(rect, texture, GetAnimatedRect());
        return;
    }
    // Outside play the frame size is worked out again on each draw, so changed row and column
    // counts show at once. In play, the rewind makes the icon start from its first frame when it
    // next becomes active.
    if (!Ostra::Application::isPlaying())
        Reset();
    else
        frameIndex = 0.0f;
    if (frameWidth < 0.0f) Reset();
    const Ostra::Rect first(0.0f, frameHeight * static_cast<float>(std::max(1, numRows) - 1), frameWidth,
                            frameHeight);
    Ostra::GUI::DrawTextureWithTexCoords(rect, texture, first);
}

std::shared_ptr<Ostra::Sprite> CursorIconBase::GetAnimatedSprite(bool isActive) {
    if (!texture) return nullptr;
    const float width = static_cast<float>(texture->width());
    const float height = static_cast<float>(texture->height());
    if (!isAnimated || numFrames <= 0) {
        auto& whole = sprites[texture->name()];
        if (!whole) whole = Ostra::Sprite::Create(texture, Ostra::Rect(0.0f, 0.0f, width, height));
        return whole;
    }
    if (!isActive && !alwaysAnimate) frameIndex = 0.0f;
    const Ostra::Rect frame = GetAnimatedRect();
    // The key is only right after GetAnimatedRect has run, so the order of these two steps
    // matters. Each frame's sprite is created once and then reused.
    auto& sprite = sprites[uniqueIdentifier];
    if (!sprite)
        sprite = Ostra::Sprite::Create(texture, Ostra::Rect(frame.x * width, frame.y * height,
                                                            frame.width * width, frame.height * height));
    return sprite;
}

// Works from the sheet's grid alone and leaves playback untouched for an animated graphic.
std::shared_ptr<Ostra::Sprite> CursorIconBase::GetFrameSprite(int frame) {
    if (!texture) return nullptr;
    if (!isAnimated || numFrames <= 0) return GetAnimatedSprite(false);
    if (frame < 0 || frame >= numFrames) frame = 0;
    const int columns = std::max(1, numCols), rows = std::max(1, numRows);
    const float width = static_cast<float>(texture->width()) / static_cast<float>(columns);
    const float height = static_cast<float>(texture->height()) / static_cast<float>(rows);
    const int column = frame % columns, row = frame / columns;
    // The key has the same form as the one GetAnimatedRect builds, so both getters share cached
    // sprites.
    const std::string key = texture->name() + std::to_string(column + 1) + std::to_string(row + 1);
    auto& sprite = sprites[key];
    if (!sprite)
        sprite = Ostra::Sprite::Create(texture, Ostra::Rect(width * static_cast<float>(column),
                                                            height * static_cast<float>(rows - 1 - row),
                                                            width, height));
    return sprite;
}

CursorIcon::CursorIcon() {
    size = 0.04f;
    // The ID starts at 0 and the label at 1, so a default icon is "Icon 1".
    label = "Icon " + std::to_string(id + 1);
}

CursorIcon::CursorIcon(const std::vector<int>& idArray) : id(FirstFreeID(idArray)) {
    size = 0.04f;
    label = "Icon " + std::to_string(id + 1);
}

std::string CursorIcon::GetLabel(int languageNumber) const {
    std::string text = label;
    // Language 0 is the label as written; tokens are replaced in either case.
    if (languageNumber > 0)
        text = RuntimeLanguages::Translate(label, lineID, languageNumber, Kel_TextType::CursorIcon);
    return KelGame::ConvertTokens(text);
}

// Spaces are dropped, so "Look at" gives "Icon_Lookat". An empty label falls back on the ID, such
// as "Icon_3".
std::string CursorIcon::GetButtonName() const {
    if (label.empty()) return "Icon_" + std::to_string(id);
    std::string name = label;
    std::erase(name, ' ');
    return "Icon_" + name;
}

void CursorIcon::Copy(const CursorIcon& icon, bool includeTranslation) {
    CursorIconBase::Copy(icon);
    label = icon.label;
    // Without the translation, this icon keeps its own line ID although its label text is
    // replaced.
    if (includeTranslation) lineID = icon.lineID;
    id = icon.id;
    dontCycle = icon.dontCycle;
}

// A frame of zero or more is only looked up: the animation does not advance and uniqueIdentifier
// keeps its value. A negative frame means the playing one, and one past the end gives the first.
Ostra::Rect CursorIconBase::GetAnimatedRect(int frame) {
    if (frame < 0) return GetAnimatedRect();
    if (frameWidth < 0.0f) Reset();
    if (frame >= numFrames) frame = 0;
    const int columns = std::max(1, numCols);
    const int column = frame % columns + 1;
    const int row = frame / columns + 1;
    return Ostra::Rect(frameWidth * static_cast<float>(column - 1),
                       frameHeight * static_cast<float>(std::max(1, numRows) - row), frameWidth, frameHeight);
}

// Cuts the current frame into a texture of its own, once per frame identifier; a still graphic
// returns its texture uncut.
std::shared_ptr<Ostra::Texture2D> CursorIconBase::GetAnimatedTexture(bool canAnimate) {
    if (!texture) return nullptr;
    if (!isAnimated || numFrames <= 0) return texture;
    if (!canAnimate && !alwaysAnimate) frameIndex = 0.0f;
    const Ostra::Rect frame = GetAnimatedRect();
    auto& cut = textures[uniqueIdentifier];
    if (cut) return cut;
    // Cells need not divide evenly: in a 100 pixel sheet of 3 columns, the third starts at 67 and
    // is 33 wide. The lower limit of 1 keeps a tiny cell from becoming an empty texture.
    const int x = static_cast<int>(std::lround(frame.x * static_cast<float>(texture->width())));
    const int y = static_cast<int>(std::lround(frame.y * static_cast<float>(texture->height())));
    const int width =
        std::max(1, static_cast<int>(std::lround(frame.width * static_cast<float>(texture->width()))));
    const int height =
        std::max(1, static_cast<int>(std::lround(frame.height * static_cast<float>(texture->height()))));
    cut = std::make_shared<Ostra::Texture2D>(width, height, Ostra::TextureFormat::RGBA32, false);
    cut->SetName(uniqueIdentifier);
    cut->SetPixels(texture->GetPixels(x, y, width, height));
    cut->Apply();
    return cut;
}

void CursorIconBase::ReplaceTexture(const std::shared_ptr<Ostra::Texture2D>& newTexture) {
    if (texture == newTexture) return;
    // Cache keys begin with the texture's name, so a new texture of the same name would otherwise
    // get the old one's frames.
    ClearCache();
    texture = newTexture;
}

// Only this icon's references are dropped; a caller still holding a sprite or texture keeps it
// alive.
void CursorIconBase::ClearCache() {
    sprites.clear();
    textures.clear();
}

void CursorIconBase::SyncFrameSpeeds() {
    // Existing speeds are kept, added frames get 1 and surplus entries are cut. A negative frame
    // count is raised to 0, since converting it to an unsigned size would give a huge number.
    frameSpeeds.resize(static_cast<size_t>(std::max(0, numFrames)), 1.0f);
}

} // namespace Kel
