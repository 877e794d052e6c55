#pragma once

#include "platform/Component.h"

#include <string>

namespace Kel {

// The active profile's options.
class Options : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Options"; }

    // Loads the language lines for the voice language.
    void OnInitPersistentEngine();
    // Its lines in the debug window.
    void DrawStatus();
    // The language of the options, 0 without an options component.
    static int GetLanguage();
    // The label of a profile by its position, or of the active one for -1.
    static std::string GetProfileName(int index = -1, bool includeActive = true);
    // The text language, unless the speech settings choose the voice language apart.
    static int GetVoiceLanguage();
    // The language list's name of the voice language; "" when it is not listed.
    static std::string GetVoiceLanguageName();
    // 1 without an options component.
    static float GetSpeechVolume();
    // Changes the text language and loads the lines for the voice language.
    static void SetLanguage(int i);
    // Saves the active profile's options, with the linked variables refreshed when asked.
    void SavePrefs(bool updateVariables);

    int language = 0;
    int voiceLanguage = 0;
    float speechVolume = 1.0f;
    bool showSubtitles = false;
    // The global variables linked to the options, in the variables' save text.
    std::string linkedVariables;
};

} // namespace Kel
