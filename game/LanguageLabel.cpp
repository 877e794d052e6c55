/*
 * Keeps a text in step with the game's language by polling. Start shows the label at once; Update
 * compares the current language with the one last handled and rewrites the text only on a change.
 */
#include "game/LanguageLabel.h"

#include "platform/SceneObject.h"
#include "platform/UIControls.h"

#include <string>

namespace Kel {

namespace {

using GameValues::LanguageTexts;

// English, Italian, French, Spanish, Russian, Portuguese, German, simplified Chinese.
const LanguageTexts confirmLabels = {"Are you sure?", "Sei sicuro?",       "Etes-vous sûr?",  "Estás seguro?",
                                     "Ты уверен?",    "Você tem certeza?", "Bist du sicher?", "你确定吗？"};
const LanguageTexts playLabels = {"PLAY", "GIOCA", "JOUER", "JUGAR", "ИГРАТЬ", "JOGAR", "SPIELEN", "开始"};
const LanguageTexts resetLabels = {"RESET", "RESET",     "RÉINITIALISER", "REINICIAR",
                                   "СБРОС", "REINICIAR", "NEUSTART",      "重启"};

} // namespace

void LanguageLabel::Start() {
    linguaAttuale = linguaSettata = GameValues::CurrentLanguage();
    ShowLabel();
}

void LanguageLabel::Update() {
    linguaAttuale = GameValues::CurrentLanguage();
    if (linguaAttuale == linguaSettata) return;
    ShowLabel();
    // Recorded even when ShowLabel found no label, so a language without one is not looked up
    // again on every frame.
    linguaSettata = linguaAttuale;
}

void LanguageLabel::ShowLabel() {
    const auto label = GameValues::TextFor(labels, linguaAttuale);
    // Without a label for this language the text keeps what it showed before.
    if (!label) return;
    // Looked up anew each time: the text may have been replaced meanwhile.
    if (auto* text = sceneObject().GetComponent<Ostra::UI::Text>()) text->text = std::string(*label);
}

// The base class holds a reference, not a copy, so the table passed in must outlive the component;
// these tables last for the whole program.
testoCONFIRM::testoCONFIRM() : LanguageLabel(confirmLabels) {}
testoPLAY::testoPLAY() : LanguageLabel(playLabels) {}
testoRESET::testoRESET() : LanguageLabel(resetLabels) {}

} // namespace Kel
