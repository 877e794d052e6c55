/*
 * Turns a stored line into its translated text and into the path of its voice or lip-sync file. A
 * path is built in layers: the speaker's name is cleaned of unsuitable characters, the line ID is
 * added to make a file name, and the folder, language and speaker subfolder go in front. The
 * speech manager's settings are read at each call, so changing one changes the paths of existing
 * lines.
 */
#include "speech/SpeechLine.h"

#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/Options.h"
#include "platform/AudioClip.h"
#include "platform/StringUtil.h"
#include "speech/SpeechManager.h"

#include <algorithm>

namespace Kel {

SpeechLine::SpeechLine(int id, std::string sceneName, std::string ownerName, std::string baseText,
                       int numLanguages, Kel_TextType type, bool isPlayerLine)
    : isPlayer(isPlayerLine), lineID(id), scene(std::move(sceneName)), owner(std::move(ownerName)),
      text(std::move(baseText)), textType(type) {
    // The count includes the base language, so 3 languages give 2 copies, and 0 or 1 leaves the
    // list empty.
    if (numLanguages > 1) translationText.assign(static_cast<std::size_t>(numLanguages - 1), text);
}

std::string SpeechLine::GetTranslation(const std::string& originalText, int language) const {
    if (language <= 0) return originalText;
    // Language 0 has no entry, which shifts the index by one: with two translations, language 2
    // reads index 1 and language 3 falls through to the warning.
    if (static_cast<std::size_t>(language) <= translationText.size())
        return translationText[static_cast<std::size_t>(language - 1)];
    KelDebug::LogWarning("A translation is being requested that does not exist!");
    return originalText;
}

bool SpeechLine::IsMatch(const SpeechLine& other, bool ignoreID) const {
    return text == other.text && textType == other.textType && owner == other.owner &&
           (ignoreID || lineID == other.lineID);
}

// The entries are strings because the pound sign takes two bytes in UTF-8.
const std::vector<std::string> SpeechLine::badChars = {"/", "`", "'", "!", "@", "\xC2\xA3", "$", "%", "^",
                                                       "&", "*", "(", ")", "{", "}",        ":", ";", ".",
                                                       "|", "<", ",", ">", "?", "#",        "-", "=", "+"};

const std::string& SpeechLine::SpeechMarkAsString() {
    static const std::string mark = "\"";
    return mark;
}

bool SpeechLine::SeparatePlayerAudio() const {
    const auto speechManager = KickStarter::speechManager();
    const auto settings = KickStarter::settingsManager();
    // The override name replaces the shared "Player" name only when all of these hold; otherwise
    // GetSubfolderPath ignores it.
    return isPlayer && textType == Kel_TextType::Speech && owner == "Player" && speechManager &&
           speechManager->usePlayerRealName && speechManager->separateSharedPlayerAudio && settings &&
           settings->playerSwitching == PlayerSwitching::Allow;
}

std::string SpeechLine::GetSpeakerName() const {
    if (owner.empty()) return "Narrator";
    if (isPlayer && textType == Kel_TextType::Speech) {
        const auto speechManager = KickStarter::speechManager();
        if (!speechManager || !speechManager->usePlayerRealName) return "Player";
    }
    return owner;
}

std::string SpeechLine::GetSubfolderPath(const std::string& overrideName) const {
    std::string name = SeparatePlayerAudio() && !overrideName.empty() ? overrideName : GetSpeakerName();
    // The underscore is not itself in the list, so the order of replacement does not matter. "Dr.
    // O'Neil" becomes "Dr_ O_Neil"; spaces stay.
    for (const std::string& bad : badChars)
        name = Ostra::StringUtil::Replace(name, bad, "_");
    return Ostra::StringUtil::Replace(name, SpeechMarkAsString(), "_");
}

std::string SpeechLine::DefaultFilename() const {
    return GetSubfolderPath() + std::to_string(lineID);
}

std::string SpeechLine::GetFilename(const std::string& overrideName) const {
    const auto speechManager = KickStarter::speechManager();
    const ReferenceSpeechFiles reference =
        speechManager ? speechManager->referenceSpeechFiles : ReferenceSpeechFiles::ByDirectReference;
    // A custom name applies only without an override name, since one custom name could not tell
    // several speakers' files apart.
    if ((reference == ReferenceSpeechFiles::ByNamingConvention ||
         reference == ReferenceSpeechFiles::ByAssetBundle) &&
        !customFilename.empty() && overrideName.empty())
        return customFilename;
    // The manager needs no null check here: without one, the reference mode is ByDirectReference
    // and this test stops at its first part.
    if (reference == ReferenceSpeechFiles::ByAddressable && speechManager->translateAudio &&
        Options::GetLanguage() > 0)
        return GetSubfolderPath(overrideName) + std::to_string(lineID) + "_" + Options::GetLanguageName();
    return GetSubfolderPath(overrideName) + std::to_string(lineID);
}

std::string SpeechLine::GetRelativePath(const std::string& language, bool forLipsync,
                                        const std::string& overrideName) const {
    const auto speechManager = KickStarter::speechManager();
    if (!speechManager) return "";
    std::string path = forLipsync ? speechManager->AutoLipsyncFolder() : speechManager->AutoSpeechFolder();
    if (!language.empty() && speechManager->translateAudio) path += language + "/";
    if (speechManager->placeAudioInSubfolders) path += GetSubfolderPath(overrideName) + "/";
    return path;
}

std::string SpeechLine::GetAutoAssetPathAndName(const std::string& language, bool forLipsync,
                                                const std::string& overrideName) const {
    return GetRelativePath(language, forLipsync, overrideName) + GetFilename(overrideName);
}

// For the used IDs 2 and 0, the search passes 0 and stops at 1, filling the gap.
SpeechTag::SpeechTag(const std::vector<int>& idArray) {
    // The IDs may come in any order, so a single pass past each equal one is not enough.
    while (std::find(idArray.begin(), idArray.end(), ID) != idArray.end())
        ++ID;
}

} // namespace Kel
