#include "interaction/CursorIcon.h"

#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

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
    if (languageNumber > 0) {
        if (RuntimeLanguages* languages = KickStarter::runtimeLanguages())
            text = languages->GetTranslation(label, lineID, languageNumber, Kel_TextType::CursorIcon);
    }
    return KelGame::ConvertTokens(text);
}

} // namespace Kel
