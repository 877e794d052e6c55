#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <string_view>

namespace Ostra::UI {
class Text;
}

namespace Kel {

// Gives the retained-UI text on its object a fixed font size without best fit: from the start
// in Chinese, otherwise from the first change of language on.
class ChangeFontSize : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.ChangeFontSize"; }
    void Start() override;
    void Update() override;

    void changeFontSize();

    Ostra::Ref<Ostra::UI::Text> m_Text;
    int linguaAttuale = 0;
    int linguaSettata = 0;
    int NewFontSize = 0;
};

} // namespace Kel
