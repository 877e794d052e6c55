/*
 * Alternates a text between blank and a prompt, 0.8 seconds each, in a routine that Start launches
 * once and that has no end of its own.
 */
#include "game/FlashingTextScript.h"

#include "platform/SceneObject.h"
#include "platform/UIControls.h"

namespace Kel {

void FlashingTextScript::Start() {
    flashingText = sceneObject().GetComponent<Ostra::UI::Text>();
    StartRoutine(BlinkText());
}

Ostra::Routine FlashingTextScript::BlinkText() {
    for (;;) {
        if (flashingText) flashingText->text.clear();
        co_await Ostra::WaitForSeconds(0.8f);
        if (flashingText) flashingText->text = "Click to Play...";
        co_await Ostra::WaitForSeconds(0.8f);
    }
}

} // namespace Kel
