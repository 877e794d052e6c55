#include "tests/speech/SpeechFixture.h"

#include "characters/Char.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/Options.h"
#include "persistence/OptionsData.h"
#include "platform/Application.h"
#include "platform/AssetBundle.h"
#include "platform/AudioClip.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "speech/RuntimeLanguages.h"
#include "speech/SpeechManager.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::ReferenceSpeechFiles;

// One line, the settings it is named under and the path expected from them. The cases fill the
// fields by position, and the three flags in a row share one type, so swapped values would still
// compile.
struct FileNameCase {
    std::string name;
    std::string owner;
    bool isPlayer;
    int lineID;
    bool usePlayerRealName;
    bool separateSharedPlayerAudio;
    bool placeAudioInSubfolders;
    std::string language;
    std::string overrideName;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FileNameCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const FileNameCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses WithParamInterface and not TestWithParam, because SpeechTest already brings the GoogleTest
// base class.
class VoiceFileNames : public SpeechTest, public ::testing::WithParamInterface<FileNameCase> {};

TEST_P(VoiceFileNames, FollowTheNamingConvention) {
    const FileNameCase& c = GetParam();
    speechManager->referenceSpeechFiles = ReferenceSpeechFiles::ByNamingConvention;
    speechManager->usePlayerRealName = c.usePlayerRealName;
    speechManager->separateSharedPlayerAudio = c.separateSharedPlayerAudio;
    speechManager->placeAudioInSubfolders = c.placeAudioInSubfolders;
    // Allowed in every case, so the two player cases differ only in their name flags: without them
    // the name is Player3, with both it is Sam3.
    settings->playerSwitching = Kel::PlayerSwitching::Allow;
    Kel::SpeechLine line(c.lineID, "Room", c.owner, "Words", 2, Kel::Kel_TextType::Speech, c.isPlayer);
    EXPECT_EQ(line.GetAutoAssetPathAndName(c.language, false, c.overrideName), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Speech, VoiceFileNames,
                         ::testing::Values(FileNameCase{"BadCharactersBecomeUnderscores", "Mr. Smith", false,
                                                        12, false, false, false, "", "",
                                                        "Speech/Mr_ Smith12"},
                                           FileNameCase{"TranslatedNarration", "", false, 7, false, false,
                                                        false, "French", "", "Speech/French/Narrator7"},
                                           FileNameCase{"PlayerLinesShareOneName", "Player", true, 3, false,
                                                        false, false, "", "Sam", "Speech/Player3"},
                                           FileNameCase{"SeparatePlayerAudioNamesThePlayer", "Player", true,
                                                        3, true, true, false, "", "Sam", "Speech/Sam3"},
                                           FileNameCase{"SubfoldersPerSpeaker", "Ada", false, 4, false, false,
                                                        true, "", "", "Speech/Ada/Ada4"},
                                           FileNameCase{"QuotesAndSymbols", "\"Ed\"+", false, 1, false, false,
                                                        false, "", "", "Speech/_Ed__1"}),
                         [](const ::testing::TestParamInfo<FileNameCase>& info) { return info.param.name; });

TEST_F(SpeechTest, FolderSettingsGetOneTrailingSlash) {
    speechManager->autoSpeechFolder = "Voices/";
    EXPECT_EQ(speechManager->AutoSpeechFolder(), "Voices/");
    speechManager->autoLipsyncFolder = "Mouths";
    EXPECT_EQ(speechManager->AutoLipsyncFolder(), "Mouths/");
    // An empty folder stays empty; a slash added here would turn it into an absolute path.
    speechManager->autoLipsyncFolder = "";
    EXPECT_EQ(speechManager->AutoLipsyncFolder(), "");
    EXPECT_EQ(speechManager->GetAutoAssetPathAndName(99, nullptr, "", false), "");
}

class VoiceFiles : public SpeechTest {
protected:
    void SetUp() override {
        SpeechTest::SetUp();
        speechManager->languages = {"English", "French"};
        Kel::SpeechLine line(7, "Room", "", "Words", 2, Kel::Kel_TextType::Speech, false);
        speechManager->lines.push_back(line);
    }

    // Each call makes a new object, so two clips of the same name can still be told apart by
    // comparing pointers.
    std::shared_ptr<Ostra::AudioClip> Clip(const std::string& name) {
        return Ostra::AudioClip::Create(name, 44100, 1, 44100, false);
    }
};

TEST_F(VoiceFiles, ByNamingConventionComeFromTheResourcesWithAFallback) {
    speechManager->referenceSpeechFiles = ReferenceSpeechFiles::ByNamingConvention;
    const auto base = Clip("Narrator7");
    Ostra::Resources::Add("Speech/Narrator7", base);
    StartScene();
    EXPECT_EQ(Languages().GetSpeechAudioClip(7, nullptr), base);

    Kel::Options::optionsData->language = 1;
    Kel::Options::optionsData->voiceLanguage = 1;
    // The fallback has not been switched on yet, so a missing French file gives no clip and a
    // warning, although the file without a language folder exists.
    EXPECT_EQ(Languages().GetSpeechAudioClip(7, nullptr), nullptr);
    EXPECT_TRUE(
        log.Contains("Audio file 'Resources/Speech/French/Narrator7' not found in Resources folder."));
    speechManager->fallbackAudio = true;
    EXPECT_EQ(Languages().GetSpeechAudioClip(7, nullptr), base);
    // Has the same name as the base clip but is another object, so the last check proves that the
    // French file wins while the fallback is still on. It also shows that the earlier failed
    // lookup was not remembered.
    const auto french = Clip("Narrator7");
    Ostra::Resources::Add("Speech/French/Narrator7", french);
    EXPECT_EQ(Languages().GetSpeechAudioClip(7, nullptr), french);
}

// One voice for every language: a translation keeps the line's own voice and lip-sync file.
TEST_F(VoiceFiles, WithoutTranslatedAudioEveryLanguageKeepsTheLinesVoice) {
    speechManager->referenceSpeechFiles = ReferenceSpeechFiles::ByDirectReference;
    speechManager->translateAudio = false;
    speechManager->fallbackAudio = false;
    const auto voice = Clip("Narrator7");
    auto mouth = std::make_shared<Ostra::TextAsset>("Narrator7", "0 A");
    speechManager->lines.back().customAudioClip = voice;
    speechManager->lines.back().customLipsyncFile = mouth;
    StartScene();
    Kel::Options::optionsData->language = 1;
    Kel::Options::optionsData->voiceLanguage = 1;
    // Loading for French must not replace the files set directly on the line.
    Languages().LoadAssetBundle(1);
    EXPECT_EQ(Languages().GetSpeechAudioClip(7, nullptr), voice);
    EXPECT_EQ(Languages().GetSpeechLipsyncFile(7, nullptr), mouth);
}

class VoiceBundles : public VoiceFiles {
protected:
    void SetUp() override {
        VoiceFiles::SetUp();
        speechManager->referenceSpeechFiles = ReferenceSpeechFiles::ByAssetBundle;
        speechManager->lipSyncMode = Kel::LipSyncMode::ReadPapagayoFile;
        // The data path is shared by the whole process, so the old value is kept for TearDown to
        // put back.
        oldDataPath = Ostra::Application::dataPath();
        Ostra::Application::SetDataPath(dataFolder.string());
        std::filesystem::create_directories(Ostra::Application::streamingAssetsPath());
        // The sample counts tell the bundles apart: 100 means the English voices and 200 the
        // French ones. The French bundle holds a clip and a text under one name, so a lookup there
        // must also go by type.
        WriteBundle("voices_en",
                    R"({"assets": [{"name": "Narrator7", "type": "AudioClip", "samples": 100}]})");
        WriteBundle("both_fr", R"({"assets": [{"name": "Narrator7", "type": "AudioClip", "samples": 200},
                                              {"name": "Narrator7", "type": "TextAsset", "text": "0 A"}]})");
    }

    void TearDown() override {
        Ostra::Application::SetDataPath(oldDataPath);
        VoiceFiles::TearDown();
    }

    void WriteBundle(const std::string& name, const std::string& json) {
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return. The folder must exist already, since a failed open would raise no error here.
        std::ofstream(Ostra::Application::streamingAssetsPath() + "/" + name) << json;
    }

    std::string oldDataPath;
};

TEST_F(VoiceBundles, ABundleUsedForVoiceAndLipSyncIsLoadedOnce) {
    // Both lists are indexed by language, and an empty name means that the language has no bundle
    // of that kind.
    speechManager->languageAudioAssetBundles = {"voices_en", "both_fr"};
    speechManager->languageLipsyncAssetBundles = {"", "both_fr"};
    StartScene();
    const auto english = Languages().GetSpeechAudioClip(7, nullptr);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->samples(), 100);

    Kel::Options::SetVoiceLanguage(1);
    Step();
    ASSERT_NE(Languages().CurrentAudioAssetBundle(), nullptr);
    // The same pointer in both places shows that one loaded bundle serves both uses. Only the
    // voice language was changed, and the lip-sync bundle followed it.
    EXPECT_EQ(Languages().CurrentAudioAssetBundle(), Languages().CurrentLipsyncAssetBundle());
    EXPECT_EQ(Languages().GetSpeechAudioClip(7, nullptr)->samples(), 200);
    ASSERT_NE(Languages().GetSpeechLipsyncFile(7, nullptr), nullptr);
    EXPECT_EQ(Languages().GetSpeechLipsyncFile(7, nullptr)->text(), "0 A");
}

// A voice bundle named like the lip-sync bundle already loaded is taken from it, not left as the
// previous language's voices.
TEST_F(VoiceBundles, AVoiceBundleSharesTheLoadedLipSyncBundleOfTheSameName) {
    speechManager->languageAudioAssetBundles = {"voices_en", "both_fr"};
    speechManager->languageLipsyncAssetBundles = {"both_fr", "both_fr"};
    StartScene();
    // The French bundle is already loaded for lip-sync, yet the English voice still comes from its
    // own bundle.
    EXPECT_EQ(Languages().GetSpeechAudioClip(7, nullptr)->samples(), 100);
    const auto lipsync = Languages().CurrentLipsyncAssetBundle();
    Kel::Options::SetVoiceLanguage(1);
    Step();
    EXPECT_EQ(Languages().CurrentAudioAssetBundle(), lipsync);
    EXPECT_EQ(Languages().GetSpeechAudioClip(7, nullptr)->samples(), 200);
}

// Going from French to German replaces the voice bundle while lip-sync keeps the French one.
// Unloading the old voices without checking for that use would lose the mouth shapes, so the test
// asks for the new voice and the old lip-sync text together.
TEST_F(VoiceBundles, ABundleStillUsedForLipSyncIsNotUnloadedWithTheVoices) {
    WriteBundle("voices_de", R"({"assets": [{"name": "Narrator7", "type": "AudioClip", "samples": 300}]})");
    speechManager->languages = {"English", "French", "German"};
    speechManager->languageAudioAssetBundles = {"voices_en", "both_fr", "voices_de"};
    speechManager->languageLipsyncAssetBundles = {"", "both_fr", "both_fr"};
    StartScene();
    Kel::Options::SetVoiceLanguage(1);
    Step();
    Kel::Options::SetVoiceLanguage(2);
    Step();
    EXPECT_EQ(Languages().GetSpeechAudioClip(7, nullptr)->samples(), 300);
    ASSERT_NE(Languages().GetSpeechLipsyncFile(7, nullptr), nullptr);
    EXPECT_EQ(Languages().GetSpeechLipsyncFile(7, nullptr)->text(), "0 A");
}

TEST_F(VoiceBundles, MissingBundlesAndFilesOnlyWarn) {
    speechManager->languageAudioAssetBundles = {"nowhere", ""};
    speechManager->lines.front().lineID = 8;
    StartScene();
    EXPECT_TRUE(log.Contains("Failed to load AssetBundle '" + Ostra::Application::streamingAssetsPath() +
                             "/nowhere'"));
    EXPECT_EQ(Languages().GetSpeechAudioClip(8, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(
        "Cannot load audio file 'Narrator8' from AssetBundle as no AssetBundle is currently loaded."));
    speechManager->languageAudioAssetBundles = {"voices_en", ""};
    // The runtime takes over the changed bundle names first, then loads the one for language 0. A
    // bundle is now present, so the next warning is about the file and not about the bundle.
    Languages().TransferFromManager();
    Languages().LoadAssetBundle(0);
    EXPECT_EQ(Languages().GetSpeechAudioClip(8, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Audio file 'Narrator8' not found in Asset Bundle 'voices_en'."));
}

} // namespace
} // namespace KelTest
