#include "gamedata/CursorIcon.h"

#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>

namespace Kel {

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
}

void CursorIconBase::Reset() {
    if (!isAnimated) return;
    if (numFrames < 1) {
        KelDebug::LogWarning("Cannot have an animated cursor with less than one frame!");
        return;
    }
    frameIndex = 0.0f;
    frameWidth = 1.0f / std::max(1, numCols);
    frameHeight = 1.0f / std::max(1, numRows);
    animSpeed = std::max(0.0f, animSpeed);
}

CursorIcon::CursorIcon() {
    size = 0.04f;
    label = "Icon " + std::to_string(id + 1);
}

CursorIcon::CursorIcon(const std::vector<int>& idArray) {
    size = 0.04f;
    for (int existing : idArray)
        if (id == existing) ++id;
    label = "Icon " + std::to_string(id + 1);
}

std::string CursorIcon::GetLabel(int languageNumber) const {
    std::string text = label;
    if (languageNumber > 0)
        text = RuntimeLanguages::Translate(label, lineID, languageNumber, Kel_TextType::CursorIcon);
    return KelGame::ConvertTokens(text);
}

std::string CursorIcon::GetButtonName() const {
    if (label.empty()) return "Icon_" + std::to_string(id);
    std::string name = label;
    std::erase(name, ' ');
    return "Icon_" + name;
}

void CursorIcon::Copy(const CursorIcon& icon, bool includeTranslation) {
    CursorIconBase::Copy(icon);
    label = icon.label;
    if (includeTranslation) lineID = icon.lineID;
    id = icon.id;
    dontCycle = icon.dontCycle;
}

} // namespace Kel
