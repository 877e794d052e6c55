#pragma once

#include "platform/Component.h"

#include <string_view>

namespace Kel {

// An input field that shows the page number of global text 22, never writing it.
class DEFvalueINPUYT : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.DEFvalueINPUYT"; }
    void Start() override;
    void Update() override;

    int page = 0;

private:
    void ShowPage();
};

} // namespace Kel
