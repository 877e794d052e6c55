#include "persistence/Options.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "speech/RuntimeLanguages.h"
#include "speech/SpeechManager.h"

namespace Kel {

void Options::OnInitPersistentEngine() {
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages())
        languages->LoadAssetBundle(GetVoiceLanguage());
}

void Options::SavePrefs(bool) {}
void Options::DrawStatus() {}

int Options::GetLanguage() {
    const Options* options = KickStarter::options();
    return options != nullptr ? options->language : 0;
}

std::string Options::GetProfileName(int, bool) {
    return "";
}

int Options::GetVoiceLanguage() {
    const Options* options = KickStarter::options();
    if (options == nullptr) return 0;
    const auto speechManager = KickStarter::speechManager();
    return speechManager && speechManager->separateVoiceAndTextLanguages ? options->voiceLanguage
                                                                         : options->language;
}

std::string Options::GetVoiceLanguageName() {
    const RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    const int index = GetVoiceLanguage();
    if (languages == nullptr || index < 0 || static_cast<std::size_t>(index) >= languages->Languages().size())
        return "";
    return languages->Languages()[static_cast<std::size_t>(index)];
}

float Options::GetSpeechVolume() {
    const Options* options = KickStarter::options();
    return options != nullptr ? options->speechVolume : 1.0f;
}

void Options::SetLanguage(int i) {
    Options* options = KickStarter::options();
    if (options == nullptr) return;
    options->language = i;
    options->SavePrefs(true);
    if (EventManager* eventManager = KickStarter::eventManager()) eventManager->Call_OnChangeLanguage(i);
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages())
        languages->LoadAssetBundle(GetVoiceLanguage());
}

} // namespace Kel
