#include "persistence/Options.h"

#include "core/KickStarter.h"

namespace Kel {

void Options::OnInitPersistentEngine() {}
void Options::SavePrefs(bool) {}
void Options::DrawStatus() {}

int Options::GetLanguage() {
    const Options* options = KickStarter::options();
    return options != nullptr ? options->language : 0;
}

std::string Options::GetProfileName(int, bool) {
    return "";
}

} // namespace Kel
