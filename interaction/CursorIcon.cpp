/*
 * Copies the look of one cursor graphic to another and gives an interaction icon's label for a
 * language.
 */
#include "interaction/CursorIcon.h"

#include "core/KelGame.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

// Called on a CursorIcon, this leaves its ID, label and line ID alone.
void CursorIconBase::Copy(const CursorIconBase& icon) {
    texture = icon.texture;
    isAnimated = icon.isAnimated;
    numFrames = icon.numFrames;
    numRows = icon.numRows;
    numCols = icon.numCols;
    size = icon.size;
    animSpeed = icon.animSpeed;
}

std::string CursorIcon::GetLabel(int languageNumber) const {
    std::string text = label;
    if (languageNumber > 0) text = RuntimeLanguages::Translate(label, lineID, languageNumber, Kel_TextType::CursorIcon);
    // Tokens are converted last, so those inside a translation are replaced too.
    return KelGame::ConvertTokens(text);
}

} // namespace Kel
