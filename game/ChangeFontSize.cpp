/*
 * Polls the language in Update and applies the font size when it differs from the one last
 * handled. Start records the current language first, so Update reacts only to later changes.
 */
#include "game/ChangeFontSize.h"

#include "game/GameValues.h"
#include "platform/SceneObject.h"
#include "platform/UIControls.h"

namespace Kel {

void ChangeFontSize::Start() {
    m_Text = sceneObject().GetComponent<Ostra::UI::Text>();
    linguaAttuale = linguaSettata = GameValues::CurrentLanguage();
    if (linguaAttuale == static_cast<int>(GameValues::Language::ChineseSimplified)) changeFontSize();
}

void ChangeFontSize::Update() {
    linguaAttuale = GameValues::CurrentLanguage();
    if (linguaAttuale == linguaSettata) return;
    changeFontSize();
    linguaSettata = linguaAttuale;
}

void ChangeFontSize::changeFontSize() {
    if (!m_Text) return;
    m_Text->fontSize = NewFontSize;
    // Best fit is switched off so that it cannot choose a size other than NewFontSize.
    m_Text->resizeTextForBestFit = false;
}

} // namespace Kel
