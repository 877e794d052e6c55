#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <string_view>

namespace Ostra::UI {
class RectTransform;
}

namespace Kel {

// Shrinks a panel by the margins the main camera's aspect area leaves on the screen.
class FitUIToAspectRatio : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.FitUIToAspectRatio"; }
    void Start() override;
    void OnEnable() override;

    void Fit();

    Ostra::Ref<Ostra::UI::RectTransform> mainPanel;
    bool m_started = false;
};

} // namespace Kel
