#include "platform/Application.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ostra::Application;
using Ostra::LogType;
using Ostra::RuntimePlatform;
using Ostra::SystemLanguage;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetState(temp.path());
        savedProduct = Application::productName();
    }
    void TearDown() override {
        Application::SetProductName(savedProduct);
        Application::ResetState();
    }

    std::string savedProduct;

    KelTest::TempFolder temp;
    KelTest::LogCapture log;
};

TEST_F(ApplicationTest, OpenUrlIsRecordedAndLoggedNeverRun) {
    // Would leave a marker file behind if it ever reached a shell.
    const std::string marker = temp.File("ran");
    const std::string url = "https://example.com/a?b=1;touch " + marker + "`touch " + marker + "`";
    Application::OpenURL(url);
    Application::OpenURL("mailto:team@example.com");
    EXPECT_EQ(Application::openedUrls(), (std::vector<std::string>{url, "mailto:team@example.com"}));
    EXPECT_TRUE(log.Contains(LogType::Log, "Opening URL: " + url));
    EXPECT_TRUE(log.Contains(LogType::Log, "Opening URL: mailto:team@example.com"));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ApplicationTest, OpenUrlLogHidesCredentialsAndControlCharacters) {
    Application::OpenURL("https://user:secret@example.com/path@x");
    Application::OpenURL("https://example.com/\nError: forged");
    EXPECT_EQ(Application::openedUrls().front(), "https://user:secret@example.com/path@x");
    EXPECT_FALSE(log.Contains("secret"));
    EXPECT_TRUE(log.Contains("Opening URL: https://***@example.com/path@x"));
    EXPECT_TRUE(log.Contains("Opening URL: https://example.com/%0AError: forged"));
}

TEST_F(ApplicationTest, QuitRecordsAndRaisesQuitting) {
    int raised = 0;
    Application::quitting().Add([&] { ++raised; });
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(raised, 1);
}

TEST_F(ApplicationTest, ResetStateRestoresDefaultsButKeepsTheDataFolder) {
    Application::SetSystemLanguage(SystemLanguage::Turkish);
    Application::SetPlatform(RuntimePlatform::WindowsPlayer);
    Application::SetTargetFrameRate(30);
    Application::SetDataPath("/somewhere");
    Application::Vibrate();
    Application::Vibrate();
    Application::OpenURL("https://example.com");
    int quitHandlerRuns = 0;
    Application::quitting().Add([&] { ++quitHandlerRuns; });
    Application::Quit();
    EXPECT_EQ(Application::vibrationCount(), 2);
    EXPECT_FALSE(Application::isMobilePlatform());
    EXPECT_EQ(Application::streamingAssetsPath(), "/somewhere/StreamingAssets");

    Application::ResetState();
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Application::vibrationCount(), 0);
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_NE(Application::dataPath(), "/somewhere");
    EXPECT_EQ(Application::persistentDataPath(), temp.path());
    Application::Quit();
    EXPECT_EQ(quitHandlerRuns, 1);

    EXPECT_EQ(Application::version(), "1.0");
    EXPECT_TRUE(Application::isPlaying());
}

TEST_F(ApplicationTest, PersistentFolderIsCreatedOnFirstUse) {
    const std::string nested = temp.File("deep/er");
    Application::SetPersistentDataPath(nested);
    EXPECT_FALSE(std::filesystem::exists(nested));
    EXPECT_EQ(Application::persistentDataPath(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        const char* old = std::getenv(name);
        if (old != nullptr) saved = old;
        hadValue = old != nullptr;
        Set(value);
    }
    ~ScopedEnv() { Set(hadValue ? saved.c_str() : nullptr); }
    void Set(const char* value) {
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

private:
    const char* name;
    std::string saved;
    bool hadValue = false;
};

TEST_F(ApplicationTest, DefaultPersistentFolderFollowsXdgThenHome) {
    Application::SetProductName("Kel");
    ScopedEnv home("HOME", temp.File("home").c_str());
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    struct Case {
        std::string xdg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {temp.File("xdg"), temp.File("xdg/kel")},
        {"", temp.File("home/.local/share/kel")},
        {"relative", temp.File("home/.local/share/kel")}, // a relative XDG folder is ignored
    };
    for (const auto& c : cases) {
        xdg.Set(c.xdg.empty() ? nullptr : c.xdg.c_str());
        Application::SetPersistentDataPath(""); // back to the default
        EXPECT_EQ(Application::persistentDataPath(), c.expected) << c.xdg;
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.xdg;
    }
}

TEST_F(ApplicationTest, DefaultPersistentFolderIsNamedAfterTheProduct) {
    ScopedEnv xdg("XDG_DATA_HOME", temp.File("xdg").c_str());
    EXPECT_EQ(Application::productName(), "Game");
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), temp.File("xdg/game"));

    // A default folder already found follows a new name.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Kel", "kel"}, {"My Game", "my game"}, {"a/b\\c", "a_b_c"}, {"..", "_"}};
    for (const auto& [name, folder] : names) {
        Application::SetProductName(name);
        EXPECT_EQ(Application::productName(), name);
        EXPECT_EQ(Application::persistentDataPath(), temp.File("xdg/" + folder)) << name;
        EXPECT_TRUE(std::filesystem::is_directory(temp.File("xdg/" + folder))) << name;
    }

    // A folder that was set stays, through a new name and a reset.
    Application::SetPersistentDataPath(temp.File("chosen"));
    Application::SetProductName("Other");
    Application::ResetState();
    EXPECT_EQ(Application::persistentDataPath(), temp.File("chosen"));
    EXPECT_EQ(Application::productName(), "Other");

    Application::SetProductName("");
    EXPECT_EQ(Application::productName(), "Other");
    EXPECT_TRUE(log.Contains(LogType::Error, "The product name cannot be empty; it stays 'Other'."));
}

} // namespace
