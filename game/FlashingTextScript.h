#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

#include <string_view>

namespace Ostra::UI {
class Text;
}

namespace Kel {

// Blinks "Click to Play..." in the text on its object.
class FlashingTextScript : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.FlashingTextScript"; }
    void Start() override;

    Ostra::Routine BlinkText();

    Ostra::Ref<Ostra::UI::Text> flashingText;
};

} // namespace Kel
