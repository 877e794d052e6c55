/*
 * Holds the game's languages and a table of translatable lines keyed by ID, and answers with a
 * line's text, voice clip or lip-sync file in a given language. Texts come from the speech
 * manager's stored lines, with translations imported from CSV at run time laid over them; both are
 * merged again whenever the table is rebuilt. The language lists have to be copied before the
 * table is filled, because imported languages are found by their place in the list. Voice files
 * come from direct references, resource folders or asset bundles, and a bundle is loaded by a
 * routine over several frames, during which bundle lookups give nothing. The IDs of speak-once
 * lines already spoken are kept here too and travel through the save data.
 */
#include "speech/RuntimeLanguages.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/MainData.h"
#include "persistence/Options.h"
#include "platform/Application.h"
#include "platform/AssetBundle.h"
#include "platform/AudioClip.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/StringUtil.h"
#include "speech/CSVReader.h"
#include "speech/SpeechManager.h"

#include <algorithm>

namespace Kel {

using Ostra::StringUtil;

namespace {

// Logged by GetTranslation and GetCurrentLanguageText when the line is known but its translation
// list is too short for the language.
constexpr const char* missingTranslation = "A translation is being requested that does not exist!";

// Without a speech manager the type counts as translatable, so the lookup goes ahead and depends
// on the line table alone.
bool IsTranslatable(Kel_TextType textType) {
    const auto speechManager = KickStarter::speechManager();
    return !speechManager || speechManager->IsTextTypeTranslatable(textType);
}

} // namespace

void RuntimeLanguages::OnInitPersistentEngine() {
    TransferFromManager();
}

// Replaces the lists wholesale, then appends the imported languages in the order they were made.
// importedTranslations is keyed by language index, so that order has to hold for the stored texts
// to match their languages. If the references or the speech manager are absent, the present lists
// stay as they are.
void RuntimeLanguages::TransferFromManager() {
    const auto speechManager = KickStarter::speechManager();
    if (!KelGame::GetReferences() || !speechManager) return;
    languages = speechManager->languages;
    languageIsRightToLeft = speechManager->languageIsRightToLeft;
    languageAudioAssetBundles = speechManager->languageAudioAssetBundles;
    languageLipsyncAssetBundles = speechManager->languageLipsyncAssetBundles;
    // Languages made at run time outlive a restart, as their imported texts do.
    for (const ImportedLanguage& imported : importedLanguages) {
        // A name that the manager's own list already has is not added twice.
        if (std::find(languages.begin(), languages.end(), imported.name) != languages.end()) continue;
        // The flags run parallel to the languages, so they are padded or cut to the same length
        // before both lists grow. With 3 languages and 1 flag, two false flags are added, and the
        // new language and its flag both land at index 3.
        languageIsRightToLeft.resize(languages.size(), false);
        languages.push_back(imported.name);
        languageIsRightToLeft.push_back(imported.isRTL);
    }
}

// Prepares the lines and the voice files for a voice language. With direct references the table is
// rebuilt on each call, as FillLineMap keeps just the clips that this language needs; in the other
// modes the table's clips are not consulted, so filling it once is enough.
void RuntimeLanguages::LoadAssetBundle(int language) {
    const auto speechManager = KickStarter::speechManager();
    if (!speechManager) return;
    if (speechManager->referenceSpeechFiles == ReferenceSpeechFiles::ByDirectReference ||
        speechLinesDictionary.empty())
        FillLineMap(language);
    if (speechManager->referenceSpeechFiles != ReferenceSpeechFiles::ByAssetBundle) return;
    // A load still waiting for an earlier language is stopped, so that it can't finish later and
    // put its bundle in place of the new one.
    StopAllRoutines();
    // When audio is not translated, the base language's bundles at index 0 serve whatever language
    // is asked for.
    StartRoutine(LoadAssetBundleCo(speechManager->translateAudio ? language : 0));
}

namespace {

// An index outside the list gives an empty name, which the loading routine takes as no bundle for
// that language.
std::string BundleEntry(const std::vector<std::string>& names, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < names.size()
               ? names[static_cast<std::size_t>(index)]
               : "";
}

std::string BundlePath(const std::string& name) {
    return Ostra::Application::streamingAssetsPath() + "/" + name;
}

} // namespace

// Brings the voice bundle up to date first and the lip-sync bundle second, so the second step can
// reuse what the first one loaded. A bundle whose name is already current is not loaded again.
Ostra::Routine RuntimeLanguages::LoadAssetBundleCo(int language) {
    // While this is set, FindSpeechFile refuses bundle lookups with a warning, since the current
    // bundles may still be those of the previous language.
    isLoadingBundle = true;
    const std::string audioName = BundleEntry(languageAudioAssetBundles, language);
    if (audioName == currentLipsyncAssetBundleName && !audioName.empty() &&
        audioName != currentAudioAssetBundleName) {
        // The lip-sync bundle already loaded holds the voice files too: one copy serves both.
        SetCurrentAudioAssetBundle(currentLipsyncAssetBundle);
        currentAudioAssetBundleName = audioName;
    } else if (audioName != currentAudioAssetBundleName) {
        // No bundle is named for this language: the old one is let go, so its clips are not played
        // for the wrong language.
        if (audioName.empty()) {
            SetCurrentAudioAssetBundle(nullptr);
            currentAudioAssetBundleName = "";
        } else {
            const std::string path = BundlePath(audioName);
            const auto request = Ostra::LoadAssetBundleFromFileAsync(path);
            // Gives control back once a frame until the file is read, so the game keeps running
            // during the load.
            while (!request->isDone())
                co_await Ostra::NextFrame{};
            SetCurrentAudioAssetBundle(request->assetBundle());
            if (request->assetBundle()) {
                // The name is recorded only after a successful load. After a failure it is
                // emptied, so the next call for the same bundle tries again instead of taking it
                // as loaded.
                currentAudioAssetBundleName = audioName;
            } else {
                KelDebug::LogWarning("Failed to load AssetBundle '" + path + "'");
                currentAudioAssetBundleName = "";
            }
        }
    }

    // Frames may have passed since LoadAssetBundle checked the manager, so it is fetched and
    // tested again. Without file-based lip sync, the lip-sync bundle is left as it is.
    const auto speechManager = KickStarter::speechManager();
    if (speechManager && speechManager->UseFileBasedLipSyncing()) {
        const std::string lipsyncName = BundleEntry(languageLipsyncAssetBundles, language);
        if (lipsyncName != currentLipsyncAssetBundleName) {
            if (lipsyncName.empty()) {
                SetCurrentLipsyncAssetBundle(nullptr);
                currentLipsyncAssetBundleName = "";
            } else if (lipsyncName == currentAudioAssetBundleName) {
                // Voice and lip sync share one bundle: the copy that the first step loaded or kept
                // is used, and no second load is started.
                SetCurrentLipsyncAssetBundle(currentAudioAssetBundle);
                currentLipsyncAssetBundleName = lipsyncName;
            } else {
                const std::string path = BundlePath(lipsyncName);
                const auto request = Ostra::LoadAssetBundleFromFileAsync(path);
                while (!request->isDone())
                    co_await Ostra::NextFrame{};
                SetCurrentLipsyncAssetBundle(request->assetBundle());
                if (request->assetBundle()) {
                    currentLipsyncAssetBundleName = lipsyncName;
                } else {
                    KelDebug::LogWarning("Failed to load AssetBundle '" + path + "'");
                    currentLipsyncAssetBundleName = "";
                }
            }
        }
    }

    // Cleared before the event goes out, so a listener can ask for speech files straight away. The
    // event is sent after a failed load as well, so it tells that loading has ended, not that a
    // bundle is there.
    isLoadingBundle = false;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnLoadSpeechAssetBundle(language);
}

void RuntimeLanguages::SetCurrentAudioAssetBundle(std::shared_ptr<Ostra::AssetBundle> bundle) {
    if (bundle == currentAudioAssetBundle) return;
    // The field takes the new bundle before the old one is tested. In the reverse order
    // UnloadIfUnused would still find the old bundle in use and would not unload it.
    std::shared_ptr<Ostra::AssetBundle> old = std::move(currentAudioAssetBundle);
    currentAudioAssetBundle = std::move(bundle);
    UnloadIfUnused(old);
}

// Follows the same order as the voice bundle's setter: replace first, then unload the old bundle
// if neither field holds it.
void RuntimeLanguages::SetCurrentLipsyncAssetBundle(std::shared_ptr<Ostra::AssetBundle> bundle) {
    if (bundle == currentLipsyncAssetBundle) return;
    std::shared_ptr<Ostra::AssetBundle> old = std::move(currentLipsyncAssetBundle);
    currentLipsyncAssetBundle = std::move(bundle);
    UnloadIfUnused(old);
}

void RuntimeLanguages::UnloadIfUnused(const std::shared_ptr<Ostra::AssetBundle>& bundle) {
    // A bundle shared by voice and lip sync stays while either still uses it.
    if (bundle && bundle != currentAudioAssetBundle && bundle != currentLipsyncAssetBundle) bundle->Unload();
}

// Rebuilds the table from the manager's lines, leaving out text types that are not translated. The
// speech manager must exist, which LoadAssetBundle has checked. Pointers handed out earlier by
// GetSpeechLine into the table are invalid after the clear.
void RuntimeLanguages::FillLineMap(int voiceLanguage) {
    const auto speechManager = KickStarter::speechManager();
    speechLinesDictionary.clear();
    for (const SpeechLine& stored : speechManager->lines) {
        if (!speechManager->IsTextTypeTranslatable(stored.textType)) continue;
        // Works on a copy, so that dropping clips and adding imported texts leaves the manager's
        // own line unchanged.
        SpeechLine line = stored;
        // Of the voice data, only what the voice language needs is kept: with one voice for every
        // language, that is the line's own.
        const auto keep = static_cast<std::size_t>(voiceLanguage - 1);
        // The base clip and lip-sync file are dropped only if the voice is translated and may not
        // fall back to them.
        if (voiceLanguage > 0 && speechManager->translateAudio && !speechManager->fallbackAudio) {
            line.customAudioClip = nullptr;
            line.customLipsyncFile = nullptr;
        }
        // Entry 0 belongs to language 1. For voice language 3, keep is 2, so entries 0 and 1 are
        // cleared and entry 2 stays; for the base language all entries are cleared.
        for (std::size_t i = 0; i < line.customTranslationAudioClips.size(); ++i)
            if (voiceLanguage <= 0 || i != keep) line.customTranslationAudioClips[i] = nullptr;
        for (std::size_t i = 0; i < line.customTranslationLipsyncFiles.size(); ++i)
            if (voiceLanguage <= 0 || i != keep) line.customTranslationLipsyncFiles[i] = nullptr;
        ApplyImports(line);
        // The ID is read before the assignment moves the line's contents. If two stored lines
        // share an ID, the later one replaces the earlier.
        speechLinesDictionary[line.lineID] = std::move(line);
    }
}

// Works in two layers: the line's base text goes in for each imported language, then the imported
// texts go over it. The order matters, as the base text would otherwise overwrite the imports. A
// line that the imported file left out thus shows its base text rather than nothing.
void RuntimeLanguages::ApplyImports(SpeechLine& line) const {
    for (const ImportedLanguage& imported : importedLanguages) {
        const auto found = std::find(languages.begin(), languages.end(), imported.name);
        if (found != languages.end())
            SetTranslation(line, static_cast<int>(found - languages.begin()), line.text);
    }
    const auto texts = importedTranslations.find(line.lineID);
    if (texts == importedTranslations.end()) return;
    for (const auto& [languageIndex, text] : texts->second)
        SetTranslation(line, languageIndex, text);
}

// Language 1 is stored at index 0, because the base text is held in the line itself and not in the
// translation list.
void RuntimeLanguages::SetTranslation(SpeechLine& line, int languageIndex,
                                      const std::string& translationText) {
    // The base language has no translation: a language made into an empty list is the base.
    if (languageIndex < 1) return;
    const auto index = static_cast<std::size_t>(languageIndex - 1);
    // A line stored with fewer translations than languages has no text for those in between.
    if (line.translationText.size() <= index) line.translationText.resize(index + 1);
    line.translationText[index] = translationText;
}

std::string RuntimeLanguages::GetTranslation(const std::string& originalText, int lineID,
                                             int language) const {
    // The base language needs no lookup, and an empty text stays empty without a warning.
    if (language == 0 || originalText.empty()) return originalText;
    // An ID of -1 marks a text with no line, so there is nothing to look up and the original is
    // shown.
    if (language < 1 || lineID == -1) {
        KelDebug::Log("Cannot find translation for '" + originalText +
                      "' because the text has not been added to the Speech Manager.");
        return originalText;
    }
    const auto found = speechLinesDictionary.find(lineID);
    if (found != speechLinesDictionary.end()) {
        const std::vector<std::string>& translations = found->second.translationText;
        // With two translations stored, language 2 passes and reads index 1, while language 3
        // fails, logs the warning and gives an empty text. An unknown line, by contrast, gives the
        // original text.
        if (static_cast<std::size_t>(language) <= translations.size())
            return translations[static_cast<std::size_t>(language - 1)];
        KelDebug::LogWarning(missingTranslation);
        return "";
    }
    const auto settings = KickStarter::settingsManager();
    const auto speechManager = KickStarter::speechManager();
    const bool logsOn = !settings || settings->showDebugLogs != ShowDebugLogs::Never;
    // Warns only if the manager doesn't know the line either. A line that the manager has but the
    // table lacks, such as one of an untranslated type, falls back to its original text silently.
    // Missing settings count as logging being on.
    if (logsOn && (!speechManager || speechManager->GetLine(lineID) == nullptr))
        KelDebug::LogWarning("Cannot find translation for '" + originalText + "' because it's Line ID (" +
                             std::to_string(lineID) + ") was not found in the Speech Manager.");
    return originalText;
}

// The type is tested before the lookup, so an untranslated type returns its original text without
// a warning about its ID.
std::string RuntimeLanguages::GetTranslation(const std::string& originalText, int lineID, int language,
                                             Kel_TextType textType) const {
    if (!IsTranslatable(textType)) return originalText;
    return GetTranslation(originalText, lineID, language);
}

// Uses the text language from the options, which is separate from the voice language that
// FindSpeechFile reads.
std::string RuntimeLanguages::GetTranslatableText(const ITranslatable& translatable, int index) const {
    return GetTranslation(translatable.GetTranslatableString(index), translatable.GetTranslationID(index),
                          Options::GetLanguage(), translatable.GetTranslationType(index));
}

// Gives none for the base language, so a caller can't take none to mean that the line doesn't
// exist. The pointer leads into the table and holds only until FillLineMap next runs.
const SpeechLine* RuntimeLanguages::GetSpeechLine(const std::string& originalText, int lineID, int language,
                                                  Kel_TextType textType) const {
    if (language == 0 || !IsTranslatable(textType) || originalText.empty()) return nullptr;
    if (lineID == -1 || language < 1) {
        KelDebug::Log("Cannot find translation for '" + originalText +
                      "' because the text has not been added to the Speech Manager.");
        return nullptr;
    }
    const auto found = speechLinesDictionary.find(lineID);
    return found != speechLinesDictionary.end() ? &found->second : nullptr;
}

// Falls back to the manager's stored line when the table lacks the ID. That line has no run-time
// imports applied to it, unlike one from the table.
const SpeechLine* RuntimeLanguages::GetSpeechLine(int lineID) const {
    const auto found = speechLinesDictionary.find(lineID);
    if (found != speechLinesDictionary.end()) return &found->second;
    const auto speechManager = KickStarter::speechManager();
    return speechManager ? speechManager->GetLine(lineID) : nullptr;
}

// Has no original text to fall back on, so a negative ID, an unknown line or an absent translation
// all give an empty text; the last two also log a warning.
std::string RuntimeLanguages::GetCurrentLanguageText(int lineID) const {
    const int language = Options::GetLanguage();
    if (lineID < 0 || language < 0) return "";
    const auto found = speechLinesDictionary.find(lineID);
    if (found == speechLinesDictionary.end()) {
        KelDebug::LogWarning("Cannot find translation for line ID " + std::to_string(lineID) +
                             " because it was not found in the Speech Manager.");
        return "";
    }
    const SpeechLine& line = found->second;
    if (language == 0) return line.text;
    if (static_cast<std::size_t>(language) <= line.translationText.size())
        return line.translationText[static_cast<std::size_t>(language - 1)];
    KelDebug::LogWarning(missingTranslation);
    return "";
}

// Returns a copy, with language 1 at index 0 and imported texts included. The base text is not
// part of it, and an unknown line gives an empty list.
std::vector<std::string> RuntimeLanguages::GetTranslations(int lineID) const {
    const auto found = speechLinesDictionary.find(lineID);
    return found != speechLinesDictionary.end() ? found->second.translationText : std::vector<std::string>{};
}

void RuntimeLanguages::UpdateRuntimeTranslation(int lineID, int languageIndex,
                                                const std::string& translationText) {
    if (languageIndex < 1) {
        KelDebug::Log("The language index must be greater than zero.");
        return;
    }
    // The text is kept apart from the table, even for an ID the table doesn't have, so that
    // ApplyImports can put it back when FillLineMap rebuilds the lines. A second import for the
    // same line and language replaces the first.
    importedTranslations[lineID][languageIndex] = translationText;
    const auto found = speechLinesDictionary.find(lineID);
    if (found != speechLinesDictionary.end()) SetTranslation(found->second, languageIndex, translationText);
}

// Adds or updates a language from a CSV text. Column 0 holds the line IDs and newTextColumn the
// texts. An existing language keeps its index and the texts of lines that the file doesn't
// mention.
void RuntimeLanguages::ImportRuntimeTranslation(const Ostra::TextAsset* textAsset,
                                                const std::string& languageName, int newTextColumn,
                                                bool ignoreEmptyCells, bool isRTL) {
    if (textAsset == nullptr || textAsset->text().empty()) return;
    if (newTextColumn < 1) {
        KelDebug::LogWarning(
            "Error importing language from " + textAsset->name() +
            " - newTextColumn must be greater than zero, as the first column is reserved for "
            "ID numbers.");
        return;
    }
    const auto listed = std::find(languages.begin(), languages.end(), languageName);
    if (listed == languages.end()) {
        // The language is made before the file is read, as the rows are stored by its index, which
        // is that of the last entry in the list.
        CreateLanguage(languageName, isRTL);
        ProcessTranslationFile(static_cast<int>(languages.size()) - 1, textAsset->text(), newTextColumn,
                               ignoreEmptyCells);
        KelDebug::Log("Created new language " + languageName);
        return;
    }
    const auto index = static_cast<std::size_t>(listed - languages.begin());
    // The flag list can be shorter than the language list, so it is grown before the flag is
    // written.
    if (languageIsRightToLeft.size() <= index) languageIsRightToLeft.resize(index + 1, false);
    languageIsRightToLeft[index] = isRTL;
    ProcessTranslationFile(static_cast<int>(index), textAsset->text(), newTextColumn, ignoreEmptyCells);
    KelDebug::Log("Updated language " + languageName);
}

// Adds the language to the live lists and also to importedLanguages, from which
// TransferFromManager and ApplyImports restore it after the lists or the table are rebuilt.
void RuntimeLanguages::CreateLanguage(const std::string& languageName, bool isRTL) {
    languageIsRightToLeft.resize(languages.size(), false);
    languages.push_back(languageName);
    languageIsRightToLeft.push_back(isRTL);
    importedLanguages.push_back({languageName, isRTL});
    const int index = static_cast<int>(languages.size()) - 1;
    // Lines start with their base text in the new language, so those the file doesn't cover still
    // have something to show.
    for (auto& [id, line] : speechLinesDictionary)
        SetTranslation(line, index, line.text);
}

void RuntimeLanguages::ProcessTranslationFile(int languageIndex, const std::string& csvText,
                                              int newTextColumn, bool ignoreEmptyCells) {
    const std::optional<CSVReader::Grid> grid = CSVReader::SplitCsvGrid(csvText);
    // The grid's last column is the reader's empty extra one, not a column of the file.
    if (!grid || grid->size() <= static_cast<std::size_t>(newTextColumn) + 1) {
        KelDebug::LogWarning("Cannot import translation file, as it does not have enough columns - searching "
                             "for column index " +
                             std::to_string(newTextColumn));
        return;
    }
    // The grid is indexed by column first and row second, so the same row number in both lists
    // belongs to the same line.
    const std::vector<std::string>& ids = grid->front();
    const std::vector<std::string>& texts = (*grid)[static_cast<std::size_t>(newTextColumn)];
    // Row 0 is the header and is skipped. A row with a blank ID is passed over silently, and one
    // whose ID is not a number is logged and skipped without stopping the import.
    for (std::size_t row = 1; row < ids.size(); ++row) {
        const std::string cell = StringUtil::Trim(ids[row]);
        if (cell.empty()) continue;
        int lineID = 0;
        if (!StringUtil::TryParseInt(cell, lineID)) {
            KelDebug::LogWarning("Error importing translation (ID:" + cell + ") on row #" +
                                 std::to_string(row) + ".");
            continue;
        }
        // A line break inside a cell is written as [break] in the file and turned back into a real
        // one here.
        const std::string text = StringUtil::Replace(texts[row], "[break]", "\n");
        // With ignoreEmptyCells an empty cell leaves the present text alone; without it, the empty
        // text replaces that text.
        if (text.empty() && ignoreEmptyCells) continue;
        UpdateRuntimeTranslation(lineID, languageIndex, text);
    }
}

// An index outside the list takes the base language's flag. An empty list first gets a false
// entry, so that front() is valid, which is why this lookup can change the object.
bool RuntimeLanguages::LanguageReadsRightToLeft(int languageIndex) {
    if (languageIndex >= 0 && static_cast<std::size_t>(languageIndex) < languageIsRightToLeft.size())
        return languageIsRightToLeft[static_cast<std::size_t>(languageIndex)];
    if (languageIsRightToLeft.empty()) languageIsRightToLeft.push_back(false);
    return languageIsRightToLeft.front();
}

// A name that is not listed, or that has no flag of its own, falls back to the first flag as the
// lookup by index does.
bool RuntimeLanguages::LanguageReadsRightToLeft(const std::string& languageName) {
    const auto found = std::find(languages.begin(), languages.end(), languageName);
    if (found != languages.end()) {
        const auto index = static_cast<std::size_t>(found - languages.begin());
        if (index < languageIsRightToLeft.size()) return languageIsRightToLeft[index];
    }
    if (languageIsRightToLeft.empty()) languageIsRightToLeft.push_back(false);
    return languageIsRightToLeft.front();
}

// Returns whether the line may be spoken now, and records it in the same step, so it is to be
// called once per start. A speak-once line gives true the first time and false after that; lines
// without an ID or not marked speak-once give true each time.
bool RuntimeLanguages::MarkLineAsSpoken(int lineID) {
    if (lineID < 0) return true;
    if (std::find(spokenOnceSpeechLineIDs.begin(), spokenOnceSpeechLineIDs.end(), lineID) !=
        spokenOnceSpeechLineIDs.end())
        return false;
    const auto found = speechLinesDictionary.find(lineID);
    if (found != speechLinesDictionary.end() && found->second.onlyPlaySpeechOnce)
        spokenOnceSpeechLineIDs.push_back(lineID);
    return true;
}

// Writes the spoken IDs joined by colons, so 4 and 17 become "4:17". With none spoken the text is
// empty, which LoadMainData reads as an empty list.
MainData& RuntimeLanguages::SaveMainData(MainData& mainData) const {
    std::vector<std::string> ids;
    for (const int id : spokenOnceSpeechLineIDs)
        ids.push_back(std::to_string(id));
    mainData.spokenLinesData = StringUtil::Join(ids, ":");
    return mainData;
}

void RuntimeLanguages::LoadMainData(const MainData& mainData) {
    // Cleared before the data is checked, so loading a save without spoken lines also forgets
    // those spoken in the current session.
    spokenOnceSpeechLineIDs.clear();
    if (!mainData.spokenLinesData || mainData.spokenLinesData->empty()) return;
    for (const std::string& part : StringUtil::Split(*mainData.spokenLinesData, ":")) {
        int id = 0;
        // Parts that are not numbers, and negative IDs, are dropped; the rest of the list still
        // loads.
        if (StringUtil::TryParseInt(part, id) && id >= 0) spokenOnceSpeechLineIDs.push_back(id);
    }
}

namespace {

bool IsAudioClip(const Ostra::Object& asset) {
    return dynamic_cast<const Ostra::AudioClip*>(&asset) != nullptr;
}

bool IsTextAsset(const Ostra::Object& asset) {
    return dynamic_cast<const Ostra::TextAsset*>(&asset) != nullptr;
}

// The test function doubles as the type to ask for: comparing its address picks AudioClip, and
// anything else loads a TextAsset.
std::shared_ptr<Ostra::Object> FromBundle(const Ostra::AssetBundle& bundle, const std::string& name,
                                          bool (*fits)(const Ostra::Object&)) {
    if (fits == IsAudioClip) return bundle.LoadAsset<Ostra::AudioClip>(name);
    return bundle.LoadAsset<Ostra::TextAsset>(name);
}

std::shared_ptr<Ostra::Object> FromResources(const std::string& path, bool (*fits)(const Ostra::Object&)) {
    if (fits == IsAudioClip) return Ostra::Resources::Load<Ostra::AudioClip>(path);
    return Ostra::Resources::Load<Ostra::TextAsset>(path);
}

} // namespace

// Finds a line's voice or lip-sync file by the project's chosen way of referring to files. The
// speech manager must exist; both callers check it first. The voice language decides the file, and
// an empty language name stands for the base language.
std::shared_ptr<Ostra::Object> RuntimeLanguages::FindSpeechFile(int lineID, const Char* speaker,
                                                                bool forLipsync, const std::string& typeName,
                                                                bool (*fits)(const Ostra::Object&)) const {
    const auto speechManager = KickStarter::speechManager();
    const int voiceLanguage = Options::GetVoiceLanguage();
    const std::string languageName = voiceLanguage > 0 ? Options::GetVoiceLanguageName() : "";
    const std::string kind = forLipsync ? "lipsync" : "audio";
    const std::string Kind = forLipsync ? "Lipsync" : "Audio";
    const std::string typePart = forLipsync ? " (" + typeName + ")" : "";

    switch (speechManager->referenceSpeechFiles) {
    case ReferenceSpeechFiles::ByDirectReference: {
        if (!forLipsync) return GetLineCustomAudioClip(lineID, voiceLanguage);
        std::shared_ptr<Ostra::Object> file = GetLineCustomLipsyncFile(lineID, voiceLanguage);
        if (!file && voiceLanguage > 0 && speechManager->fallbackAudio)
            file = GetLineCustomLipsyncFile(lineID, 0);
        // A custom lip-sync file is held as a plain object and may be of another kind, so one that
        // fails the type test counts as none.
        return file && fits(*file) ? file : nullptr;
    }
    case ReferenceSpeechFiles::ByNamingConvention: {
        const std::string path =
            speechManager->GetAutoAssetPathAndName(lineID, speaker, languageName, forLipsync);
        std::shared_ptr<Ostra::Object> file = path.empty() ? nullptr : FromResources(path, fits);
        // If the translated file is absent and fallback is on, the path is built again without a
        // language name, which leads to the base language's file.
        if (!file && voiceLanguage > 0 && speechManager->fallbackAudio) {
            const std::string basePath =
                speechManager->GetAutoAssetPathAndName(lineID, speaker, "", forLipsync);
            if (!basePath.empty()) file = FromResources(basePath, fits);
        }
        // Warns only after the fallback has failed too, and names the translated path, the one
        // tried first.
        if (!file && !path.empty())
            KelDebug::LogWarning(Kind + " file 'Resources/" + path + "'" + typePart +
                                 " not found in Resources folder.");
        return file;
    }
    case ReferenceSpeechFiles::ByAssetBundle: {
        if (isLoadingBundle) {
            KelDebug::LogWarning("Cannot load " + kind +
                                 " file from AssetBundle as the AssetBundle is still being loaded.");
            return nullptr;
        }
        const std::string path =
            speechManager->GetAutoAssetPathAndName(lineID, speaker, languageName, forLipsync);
        // Assets in a bundle are looked up by file name alone, so "Speech/Hero12" becomes
        // "Hero12". Without a slash, find_last_of gives npos, adding 1 wraps it to 0, and the
        // whole path is kept.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        const std::shared_ptr<Ostra::AssetBundle>& bundle =
            forLipsync ? currentLipsyncAssetBundle : currentAudioAssetBundle;
        if (!bundle) {
            KelDebug::LogWarning("Cannot load " + kind + " file '" + name +
                                 "' from AssetBundle as no AssetBundle is currently loaded.");
            return nullptr;
        }
        std::shared_ptr<Ostra::Object> file = FromBundle(*bundle, name, fits);
        if (!file)
            KelDebug::LogWarning(Kind + " file '" + name + "'" + typePart + " not found in Asset Bundle '" +
                                 bundle->name() + "'.");
        return file;
    }
    case ReferenceSpeechFiles::ByAddressable:
        // Files referred to this way are not fetched here, so the result is none, without a
        // warning.
        return nullptr;
    }
    return nullptr;
}

// Gives none when speech is not a translated text type. The cast turns the general object from
// FindSpeechFile into a clip and gives none if it is something else.
std::shared_ptr<Ostra::AudioClip> RuntimeLanguages::GetSpeechAudioClip(int lineID,
                                                                       const Char* speaker) const {
    const auto speechManager = KickStarter::speechManager();
    if (!speechManager || !speechManager->IsTextTypeTranslatable(Kel_TextType::Speech)) return nullptr;
    return std::dynamic_pointer_cast<Ostra::AudioClip>(
        FindSpeechFile(lineID, speaker, false, "AudioClip", IsAudioClip));
}

std::shared_ptr<Ostra::TextAsset> RuntimeLanguages::GetSpeechLipsyncFile(int lineID,
                                                                         const Char* speaker) const {
    const auto speechManager = KickStarter::speechManager();
    if (!speechManager || !speechManager->IsTextTypeTranslatable(Kel_TextType::Speech)) return nullptr;
    return std::dynamic_pointer_cast<Ostra::TextAsset>(
        FindSpeechFile(lineID, speaker, true, "TextAsset", IsTextAsset));
}

// The line's own clip serves the base language, and every language while audio is not translated.
// Otherwise language 2 reads entry 1, and a list too short for the language gives none.
std::shared_ptr<Ostra::AudioClip> RuntimeLanguages::GetLineCustomAudioClip(int lineID, int language) const {
    const auto found = speechLinesDictionary.find(lineID);
    if (found == speechLinesDictionary.end()) return nullptr;
    const SpeechLine& line = found->second;
    const auto speechManager = KickStarter::speechManager();
    if (language <= 0 || (speechManager && !speechManager->translateAudio)) return line.customAudioClip;
    const auto index = static_cast<std::size_t>(language - 1);
    return index < line.customTranslationAudioClips.size() ? line.customTranslationAudioClips[index]
                                                           : nullptr;
}

// Chooses the entry as GetLineCustomAudioClip does, but returns a general object, whose type
// FindSpeechFile then tests.
std::shared_ptr<Ostra::Object> RuntimeLanguages::GetLineCustomLipsyncFile(int lineID, int language) const {
    const auto found = speechLinesDictionary.find(lineID);
    if (found == speechLinesDictionary.end()) return nullptr;
    const SpeechLine& line = found->second;
    const auto speechManager = KickStarter::speechManager();
    if (language <= 0 || (speechManager && !speechManager->translateAudio)) return line.customLipsyncFile;
    const auto index = static_cast<std::size_t>(language - 1);
    return index < line.customTranslationLipsyncFiles.size() ? line.customTranslationLipsyncFiles[index]
                                                             : nullptr;
}

// Can be called without an instance at hand; when no RuntimeLanguages exists, the original text
// comes back unchanged.
std::string RuntimeLanguages::Translate(const std::string& originalText, int lineID, int language,
                                        Kel_TextType textType) {
    const RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages != nullptr ? languages->GetTranslation(originalText, lineID, language, textType)
                                : originalText;
}

} // namespace Kel
