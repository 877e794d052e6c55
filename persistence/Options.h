#pragma once

#include "platform/Component.h"

namespace Kel {

// The active profile's options.
class Options : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Options"; }

    void OnInitPersistentEngine();
    // Its lines in the debug window.
    void DrawStatus();
    // The language of the options, 0 without an options component.
    static int GetLanguage();

    int language = 0;
};

} // namespace Kel
