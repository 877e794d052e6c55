#pragma once

#include "platform/Component.h"

#include <string>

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
    // The label of a profile by its position, or of the active one for -1.
    static std::string GetProfileName(int index = -1, bool includeActive = true);
    // Saves the active profile's options, with the linked variables refreshed when asked.
    void SavePrefs(bool updateVariables);

    int language = 0;
    bool showSubtitles = false;
    // The global variables linked to the options, in the variables' save text.
    std::string linkedVariables;
};

} // namespace Kel
