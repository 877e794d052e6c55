/*
 * Tests how spoken lines are translated at run time, how CSV translation files are read and
 * written, and how IDs and language lists are kept consistent. The line tests fill the speech
 * manager first and then call StartScene, after which they question or change the run-time copy
 * through Languages(). Imports and updates must reach that copy and leave the authored settings
 * alone. The later tests call the CSV reader, tags and manager directly, without a scene. Grids
 * are indexed by column first and row second throughout.
 */
#include "tests/speech/SpeechFixture.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/MainData.h"
#include "persistence/Options.h"
#include "platform/Resources.h"
#include "speech/CSVReader.h"
#include "speech/RuntimeLanguages.h"
#include "speech/SpeechManager.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::Kel_TextType;
using Ostra::LogType;

// Language 0 is the base language, whose text is the line's own. A line's translation list starts
// at language 1, so language n is found at index n - 1.
class Translations : public SpeechTest {
protected:
    // English with French and German; line 1 is translated into both, line 2 only into French.
    void StartWithThreeLanguages() {
        speechManager->languages = {"English", "French", "German"};
        speechManager->languageIsRightToLeft = {false, false, false};
        AddLine(1, "Hello", {"Bonjour", "Hallo"});
        AddLine(2, "Door", {"Porte"});
        StartScene();
    }
};

TEST_F(Translations, TranslationsFallBackByTheRules) {
    StartWithThreeLanguages();
    struct Case {
        std::string text;
        int lineID;
        int language;
        std::string expected;
        LogType logType;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"Hello", 1, 0, "Hello", LogType::Log, ""},
        {"", 1, 1, "", LogType::Log, ""},
        {"Hello", 1, 1, "Bonjour", LogType::Log, ""},
        {"Hello", 1, 2, "Hallo", LogType::Log, ""},
        {"Loose", -1, 1, "Loose", LogType::Log,
         "Cannot find translation for 'Loose' because the text has not been added to the Speech Manager."},
        {"Hello", 1, -2, "Hello", LogType::Log, "because the text has not been added to the Speech Manager."},
        {"Door", 2, 2, "", LogType::Warning, "A translation is being requested that does not exist!"},
        {"Gone", 9, 1, "Gone", LogType::Warning,
         "Cannot find translation for 'Gone' because it's Line ID (9) was not found in the Speech Manager."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in language " + std::to_string(c.language));
        // Without this, a message left by an earlier case could satisfy a later one, or break a
        // case that expects silence.
        log.Clear();
        EXPECT_EQ(Languages().GetTranslation(c.text, c.lineID, c.language), c.expected);
        if (c.logged.empty())
            EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Log), 0) << log.Dump();
        else
            EXPECT_TRUE(log.Contains(c.logType, c.logged)) << log.Dump();
    }
    // The stored line itself gives its base text where a translation is missing.
    EXPECT_EQ(speechManager->GetLine(2)->GetTranslation("Door", 2), "Door");
    // The list holds translations only. The base text "Hello" is not part of it, and an unknown ID
    // gives an empty list rather than a failure.
    EXPECT_EQ(Languages().GetTranslations(1), (std::vector<std::string>{"Bonjour", "Hallo"}));
    EXPECT_TRUE(Languages().GetTranslations(9).empty());
}

TEST_F(Translations, AnUnknownLineIsNotReportedWhenDebugLogsAreOff) {
    // The setting only silences the message. The fallback to the given text must work the same as
    // with logs on.
    settings->showDebugLogs = Kel::ShowDebugLogs::Never;
    StartWithThreeLanguages();
    log.Clear();
    EXPECT_EQ(Languages().GetTranslation("Gone", 9, 1), "Gone");
    EXPECT_FALSE(log.Contains("Cannot find translation")) << log.Dump();
}

TEST_F(Translations, AnUntranslatedTextTypeStaysInTheBaseLanguageAndLeavesTheMap) {
    // Takes the Hotspot bit out of the full set and leaves the others on. The flags are cast to
    // int for the bit operations and cast back afterwards.
    speechManager->translatableTextTypes =
        static_cast<Kel::Kel_TextTypeFlags>(static_cast<int>(Kel::allTextTypeFlags) &
                                            ~static_cast<int>(Kel::TextTypeFlag(Kel_TextType::Hotspot)));
    Kel::SpeechLine sign(5, "Sign", Kel_TextType::Hotspot);
    sign.translationText = {"Panneau"};
    speechManager->languages = {"English", "French"};
    // This assignment replaces the whole list, so the AddLine call has to come after it or its
    // line would be lost.
    speechManager->lines = {sign};
    AddLine(1, "Hello", {"Bonjour"});
    StartScene();
    EXPECT_EQ(Languages().GetTranslation("Sign", 5, 1, Kel_TextType::Hotspot), "Sign");
    // The sign has a French text, yet its type keeps it out of the dictionary. That is why asking
    // for it gives the base text and no line, while the Speech line beside it is translated as
    // usual.
    EXPECT_EQ(Languages().speechLinesDictionary.count(5), 0u);
    EXPECT_EQ(Languages().GetSpeechLine("Sign", 5, 1, Kel_TextType::Hotspot), nullptr);
    EXPECT_EQ(Languages().GetTranslation("Hello", 1, 1, Kel_TextType::Speech), "Bonjour");
    ASSERT_NE(Languages().GetSpeechLine("Hello", 1, 1, Kel_TextType::Speech), nullptr);
    // The same line is found for language 1 but not for language 0: a request in the base language
    // gives no line, even though the line is in the dictionary.
    EXPECT_EQ(Languages().GetSpeechLine("Hello", 1, 0, Kel_TextType::Speech), nullptr);
}

TEST_F(Translations, TheCurrentLanguagesTextOfALine) {
    StartWithThreeLanguages();
    EXPECT_EQ(Languages().GetCurrentLanguageText(1), "Hello");
    Kel::Options::SetLanguage(2);
    EXPECT_EQ(Languages().GetCurrentLanguageText(1), "Hallo");
    log.Clear();
    // Only an ID is passed here, so there is no caller's text to fall back on. A missing
    // translation and an unknown ID both give an empty string with a warning, and -1 gives an
    // empty string too.
    EXPECT_EQ(Languages().GetCurrentLanguageText(2), "");
    EXPECT_TRUE(log.Contains(LogType::Warning, "A translation is being requested that does not exist!"));
    EXPECT_EQ(Languages().GetCurrentLanguageText(7), "");
    EXPECT_TRUE(log.Contains(
        LogType::Warning,
        "Cannot find translation for line ID 7 because it was not found in the Speech Manager."));
    EXPECT_EQ(Languages().GetCurrentLanguageText(-1), "");
}

TEST_F(Translations, RunTimeTranslationsNeedALanguageAboveTheBase) {
    StartWithThreeLanguages();
    // Index 0 would mean the base text, which an update may not replace. The call is refused with
    // a log and the existing translations stay as they were.
    Languages().UpdateRuntimeTranslation(1, 0, "Hi");
    EXPECT_TRUE(log.Contains(LogType::Log, "The language index must be greater than zero."));
    EXPECT_EQ(Languages().GetTranslation("Hello", 1, 1), "Bonjour");
    Languages().UpdateRuntimeTranslation(2, 2, "Tür");
    EXPECT_EQ(Languages().GetTranslation("Door", 2, 2), "Tür");
    // The settings asset keeps what was authored.
    EXPECT_EQ(speechManager->GetLine(2)->translationText, std::vector<std::string>{"Porte"});
}

TEST_F(Translations, RightToLeftByIndexAndByName) {
    speechManager->languages = {"English", "Arabic"};
    speechManager->languageIsRightToLeft = {false, true};
    StartScene();
    EXPECT_FALSE(Languages().LanguageReadsRightToLeft(0));
    EXPECT_TRUE(Languages().LanguageReadsRightToLeft(1));
    EXPECT_TRUE(Languages().LanguageReadsRightToLeft("Arabic"));
    // Anything unlisted reads like the base language.
    EXPECT_FALSE(Languages().LanguageReadsRightToLeft(5));
    EXPECT_FALSE(Languages().LanguageReadsRightToLeft("Klingon"));
    // Asking with an empty list also repairs it: the query answers false and leaves one false
    // entry, the one for the base language.
    Languages().languageIsRightToLeft.clear();
    EXPECT_FALSE(Languages().LanguageReadsRightToLeft(1));
    EXPECT_EQ(Languages().languageIsRightToLeft, std::vector<bool>{false});
}

// A Legacy CSV: cells are separated by "|", so commas belong to the text.
const char* const frenchImport = "ID|Original|French\n"
                                 "1|Hello|Bonjour, mon ami\n"
                                 "x2|Door|Porte\n"
                                 "\n"
                                 "2|Door|Une[break]porte\n";

TEST_F(Translations, ALegacyCsvKeepsCommasBreaksLinesAndReportsABadRow) {
    speechManager->languages = {"English", "French"};
    AddLine(1, "Hello", {"Salut"});
    AddLine(2, "Door", {"Porte"});
    AddLine(3, "Window", {"Fenêtre"});
    StartScene();
    Ostra::TextAsset csv("french", frenchImport);
    Languages().ImportRuntimeTranslation(&csv, "French", 2, false, false);
    EXPECT_EQ(Languages().GetTranslation("Hello", 1, 1), "Bonjour, mon ami");
    EXPECT_EQ(Languages().GetTranslation("Door", 2, 1), "Une\nporte");
    EXPECT_EQ(Languages().GetTranslation("Window", 3, 1), "Fenêtre");
    EXPECT_TRUE(log.Contains(LogType::Warning, "Error importing translation (ID:x2) on row #2."))
        << log.Dump();
    EXPECT_TRUE(log.Contains(LogType::Log, "Updated language French"));
}

TEST_F(Translations, ImportIntoANewLanguageGivesUnlistedLinesTheirBaseText) {
    speechManager->languages = {"English"};
    AddLine(1, "Hello");
    AddLine(2, "Door");
    AddLine(3, "Window");
    StartScene();
    Ostra::TextAsset csv("spanish", "ID|Text|Spanish\n1|Hello|Hola\n2|Door|\n");
    // Both flags are on here, and each shows in the checks below: the new language reads right to
    // left, and the empty cell for Door is skipped.
    Languages().ImportRuntimeTranslation(&csv, "Spanish", 2, true, true);
    EXPECT_TRUE(log.Contains(LogType::Log, "Created new language Spanish"));
    EXPECT_EQ(Languages().Languages(), (std::vector<std::string>{"English", "Spanish"}));
    EXPECT_TRUE(Languages().LanguageReadsRightToLeft("Spanish"));
    EXPECT_EQ(Languages().GetTranslation("Hello", 1, 1), "Hola");
    // An empty cell is skipped when asked, so the line keeps its base text.
    EXPECT_EQ(Languages().GetTranslation("Door", 2, 1), "Door");
    EXPECT_EQ(Languages().GetTranslation("Window", 3, 1), "Window");
    // The settings asset is not changed by an import.
    EXPECT_EQ(speechManager->languages, std::vector<std::string>{"English"});
}

TEST_F(Translations, AnImportIntoAGameWithoutLanguagesMakesTheBaseLanguage) {
    AddLine(1, "Hello");
    StartScene();
    Ostra::TextAsset csv("french", "ID|French\n1|Bonjour\n");
    Languages().ImportRuntimeTranslation(&csv, "French", 1, false, false);
    EXPECT_EQ(Languages().Languages(), std::vector<std::string>{"French"});
    EXPECT_TRUE(log.Contains(LogType::Log, "The language index must be greater than zero."));
    EXPECT_EQ(Languages().GetCurrentLanguageText(1), "Hello");
}

TEST_F(Translations, AnImportSurvivesALanguageChangeThatRebuildsTheLines) {
    speechManager->languages = {"English", "French"};
    AddLine(1, "Hello", {"Salut"});
    AddLine(2, "Door", {"Porte"});
    StartScene();
    Ostra::TextAsset french("french", "ID|French\n1|Bonjour\n");
    Languages().ImportRuntimeTranslation(&french, "French", 1, false, false);
    Ostra::TextAsset italian("italian", "ID|Italian\n1|Ciao\n");
    Languages().ImportRuntimeTranslation(&italian, "Italian", 1, false, false);
    // Italian was added by the import above, so it has index 2. This single update has to outlive
    // the rebuild just as the imported rows do.
    Languages().UpdateRuntimeTranslation(2, 2, "Porta");

    // Lines referenced directly are copied afresh whenever the language changes.
    Kel::Options::SetLanguage(2);
    EXPECT_EQ(Languages().GetCurrentLanguageText(1), "Ciao");
    EXPECT_EQ(Languages().GetCurrentLanguageText(2), "Porta");
    Kel::Options::SetLanguage(1);
    EXPECT_EQ(Languages().GetCurrentLanguageText(1), "Bonjour");
    EXPECT_EQ(Languages().GetCurrentLanguageText(2), "Porte");
}

TEST_F(Translations, AnImportBeforeTheLinesAreLoadedIsKept) {
    speechManager->languages = {"English", "French"};
    AddLine(1, "Hello", {"Salut"});
    StartScene();
    // Emptying the dictionary stands for lines that are not loaded yet. The import then has
    // nothing to write to and must be remembered until LoadAssetBundle brings the lines in, where
    // it has to win over the authored "Salut".
    Languages().speechLinesDictionary.clear();
    Ostra::TextAsset french("french", "ID|French\n1|Bonjour\n");
    Languages().ImportRuntimeTranslation(&french, "French", 1, false, false);
    Languages().LoadAssetBundle(1);
    EXPECT_EQ(Languages().GetTranslation("Hello", 1, 1), "Bonjour");
}

TEST_F(Translations, ImportsThatCannotBeRead) {
    speechManager->languages = {"English", "French"};
    AddLine(1, "Hello", {"Salut"});
    StartScene();
    Ostra::TextAsset csv("short", "ID|Text\n1|Bonjour\n");
    Languages().ImportRuntimeTranslation(&csv, "French", 0, false, false);
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Error importing language from short - newTextColumn must be greater "
                             "than zero, as the first column is reserved for ID numbers."));
    // Column 2 would be the reader's empty extra column: importing it would blank every line.
    Languages().ImportRuntimeTranslation(&csv, "French", 2, false, false);
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Cannot import translation file, as it does not have enough columns - "
                             "searching for column index 2"));
    EXPECT_EQ(Languages().GetTranslation("Hello", 1, 1), "Salut");
    // An empty file and a null file are both ignored without any message, unlike the two column
    // errors above.
    Ostra::TextAsset empty("empty", "");
    log.Clear();
    Languages().ImportRuntimeTranslation(&empty, "French", 1, false, false);
    Languages().ImportRuntimeTranslation(nullptr, "French", 1, false, false);
    EXPECT_EQ(log.entries().size(), 0u) << log.Dump();
}

TEST_F(Translations, SpokenOnceLinesAreSavedAndRestoredAsText) {
    AddLine(3, "Once");
    AddLine(7, "Again");
    AddLine(8, "Always");
    speechManager->lines[0].onlyPlaySpeechOnce = true;
    speechManager->lines[1].onlyPlaySpeechOnce = true;
    StartScene();
    EXPECT_TRUE(Languages().MarkLineAsSpoken(7));
    EXPECT_TRUE(Languages().MarkLineAsSpoken(3));
    EXPECT_FALSE(Languages().MarkLineAsSpoken(7));
    EXPECT_TRUE(Languages().MarkLineAsSpoken(8));
    EXPECT_TRUE(Languages().MarkLineAsSpoken(8));
    EXPECT_TRUE(Languages().MarkLineAsSpoken(-1));

    Kel::MainData saved;
    // IDs are saved in the order they were spoken, not sorted: 7 was marked before 3.
    EXPECT_EQ(Languages().SaveMainData(saved).spokenLinesData, "7:3");
    Languages().spokenOnceSpeechLineIDs.clear();
    EXPECT_TRUE(Languages().MarkLineAsSpoken(3));
    // Loading replaces the list instead of adding to it. After the clear only 3 had been marked,
    // and now both 3 and 7 are refused.
    Languages().LoadMainData(saved);
    EXPECT_FALSE(Languages().MarkLineAsSpoken(3));
    EXPECT_FALSE(Languages().MarkLineAsSpoken(7));

    Kel::MainData odd;
    // Parts that are not usable IDs are dropped one by one: "x" is no number, -2 is negative and
    // one part is empty. 4 and 9 survive.
    odd.spokenLinesData = "4:x:-2::9";
    Languages().LoadMainData(odd);
    EXPECT_EQ(Languages().spokenOnceSpeechLineIDs, (std::vector<int>{4, 9}));
    Languages().LoadMainData(Kel::MainData{});
    EXPECT_TRUE(Languages().spokenOnceSpeechLineIDs.empty());
    // The record still holds "7:3" from before, so saving an empty list must overwrite the field.
    EXPECT_EQ(Languages().SaveMainData(saved).spokenLinesData, "");
}

// "\r\n", "\r" and "\n" each end a row. The text gives the rows ID, 1 and 2, an empty one after
// the last break and one extra, so each column has 5 cells. Two columns plus the extra one make 3.
TEST(CsvGrids, LegacyCellsAreSplitAtBarsWithAnEmptyExtraColumnAndRow) {
    const Kel::CSVReader::Grid grid = Kel::CSVReader::SplitLegacyGrid("ID|Text\r\n1|a, b\r2\n");
    ASSERT_EQ(grid.size(), 3u);
    ASSERT_EQ(grid[0].size(), 5u);
    EXPECT_EQ(grid[0], (std::vector<std::string>{"ID", "1", "2", "", ""}));
    EXPECT_EQ(grid[1], (std::vector<std::string>{"Text", "a, b", "", "", ""}));
    EXPECT_EQ(grid[2], (std::vector<std::string>(5, "")));
}

TEST(CsvGrids, StandardCellsHonourQuotesAndReportShortRows) {
    LogCapture log;
    // Inside quotes a comma belongs to the text and a doubled quote stands for one. The blank line
    // is not counted, so "2" is row 2. It has one cell where the header has two: it is reported,
    // and its text cell stays empty.
    const auto grid = Kel::CSVReader::SplitStandardGrid("ID,Text\n\n1,\"a, \"\"b\"\"\"\n2\n");
    ASSERT_TRUE(grid.has_value());
    ASSERT_EQ(grid->size(), 3u);
    EXPECT_EQ((*grid)[0], (std::vector<std::string>{"ID", "1", "2", ""}));
    EXPECT_EQ((*grid)[1], (std::vector<std::string>{"Text", "a, \"b\"", "", ""}));
    EXPECT_TRUE(log.Contains(
        "Error importing file row: 2, line ID: 2 - its column count differs from the header. Skipping."));
    EXPECT_FALSE(Kel::CSVReader::SplitStandardGrid("\r\n\n").has_value());
}

TEST(CsvGrids, ExportsQuoteOrRefuseTheirSeparators) {
    LogCapture log;
    const std::vector<std::vector<std::string>> rows = {
        {"ID", "Text"}, {"1", "a|b"}, {"2", "say \"hi\", then"}};
    // The old format has no quoting, so a row containing its separator is left out whole and the
    // rest is still exported. Quotes and commas pass through unchanged.
    EXPECT_EQ(Kel::CSVReader::CreateLegacyGrid(rows), "ID|Text\n2|say \"hi\", then\n");
    EXPECT_TRUE(
        log.Contains("Skipping CSV export of text 'a|b' on row #1 because it contains the character '|'."));
    const std::string standard = Kel::CSVReader::CreateStandardGrid(rows);
    // Only the cell that needs quotes gets them, and the bar has no special meaning here. Reading
    // the result back must give the original text.
    EXPECT_EQ(standard, "ID,Text\n1,a|b\n2,\"say \"\"hi\"\", then\"\n");
    const auto back = Kel::CSVReader::SplitStandardGrid(standard);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)[1][2], "say \"hi\", then");
}

TEST(SpeechTags, ANewTagTakesTheLowestUnusedIDWhateverTheOrder) {
    // A single pass in list order, stepping on at each match, would stop at 2 for {2, 0, 1}, which
    // is taken. The search has to hold for unsorted lists.
    EXPECT_EQ(Kel::SpeechTag(std::vector<int>{2, 0, 1}).ID, 3);
    EXPECT_EQ(Kel::SpeechTag(std::vector<int>{1, 0, 3}).ID, 2);
    EXPECT_EQ(Kel::SpeechTag(std::vector<int>{}).ID, 0);
    EXPECT_EQ(Kel::SpeechTag("Villain").label, "Villain");
}

TEST(SpeechManagers, LanguageListsAreBroughtToTheLanguagesLength) {
    Kel::SpeechManager manager;
    manager.languages = {"English", "French", "German"};
    manager.languageIsRightToLeft = {false, false, true, true};
    manager.languageAudioAssetBundles = {"en"};
    // Lists that are too long are cut at the end and short ones are padded, with existing entries
    // kept in place. The true at index 2 stays with German, and the fourth entry goes.
    manager.SyncLanguageData();
    EXPECT_EQ(manager.languageIsRightToLeft, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(manager.languageAudioAssetBundles, (std::vector<std::string>{"en", "", ""}));
    EXPECT_EQ(manager.languageLipsyncAssetBundles.size(), 3u);
}

} // namespace
} // namespace KelTest
