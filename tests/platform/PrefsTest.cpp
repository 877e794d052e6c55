/*
 * Drives the preference store through a real file: values are set, saved, dropped from memory by a
 * reload and read back, while the file's bytes and the logged messages are checked along the way.
 * The store, its header name and the application's data path are static, so the fixture points
 * them at a fresh temporary folder before a test and resets the store afterwards. The tests about
 * file permissions run their checks in a forked child that gives up root first and sends its
 * findings back as text through a pipe.
 */
#include "platform/Prefs.h"

#include "platform/Application.h"
#include "platform/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Ostra::Application;
using Ostra::Files;
using Ostra::LogType;
using Ostra::Prefs;

// Members are built before SetUp runs and destroyed after TearDown, so the folder and the log
// capture exist for as long as the store is in use by a test.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is set before the store is reset, so whatever the store loads from here on
        // comes from the temporary folder.
        Application::ResetState(temp.path());
        Prefs::ResetState();
        savedHeaderName = Prefs::headerName();
    }
    void TearDown() override {
        // Puts back the name found in SetUp, so a test that renames the header does not pass the
        // new name on to the next one.
        Prefs::SetHeaderName(savedHeaderName);
        Prefs::ResetState();
    }

    std::string PrefsFile() const { return temp.File("prefs.dat"); }

    // ASSERT_TRUE leaves only this helper. The calling test records the failure but runs on.
    void WriteFile(const std::string& text) const { ASSERT_TRUE(Files::WriteAllText(PrefsFile(), text)); }

    // Uses EXPECT_TRUE because the ASSERT macros need a function that returns void.
    std::string ReadFile() const {
        std::string text;
        EXPECT_TRUE(Files::ReadAllText(PrefsFile(), text));
        return text;
    }

    KelTest::TempFolder temp;
    KelTest::LogCapture log;
    std::string savedHeaderName;
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
    Prefs::SetInt("volume", -7);
    // 0.1f and 1/3 have no exact binary value, and the checks below compare exactly, so the text
    // in the file must carry enough digits to give back the very same float.
    Prefs::SetFloat("speed", 0.1f);
    Prefs::SetFloat("odd", 1.0f / 3.0f);
    Prefs::SetFloat("huge", std::numeric_limits<float>::infinity());
    Prefs::SetString("name", "Zarnet");
    Prefs::SetString("empty", "");
    ASSERT_TRUE(Prefs::Save());

    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("volume"), -7);
    EXPECT_EQ(Prefs::GetFloat("speed"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("odd"), 1.0f / 3.0f);
    EXPECT_EQ(Prefs::GetFloat("huge"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::GetString("name"), "Zarnet");
    // HasKey and the unused default together tell a stored empty string from a key that is not
    // there.
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

TEST_F(PrefsTest, UnsavedChangesAreLostOnReload) {
    Prefs::SetInt("kept", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("kept", 2);
    Prefs::SetInt("unsaved", 3);
    // Reload drops what is in memory, so "kept" goes back from 2 to the saved 1.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
}

TEST_F(PrefsTest, AnyBytesInKeysAndValuesSurvive) {
    // The file holds one entry per line with fields split by tabs, so tabs, line breaks and
    // backslashes in the data must be escaped. "\x41" is here as four plain characters, which
    // would come back as "A" if its backslash were not escaped itself. Strings holding a nul byte
    // are built with a length, since the constructor would otherwise stop at the nul.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"line\nbreak", "value\nwith\r\nbreaks"},
        {"tab\there", "a\tb"},
        {"key=value", "=="},
        {"back\\slash\\x41", "\\n is not a newline"},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xC3\xA7", "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"},
        {std::string("nul\0byte", 8), std::string("\0\x01\x7F\xFF", 4)},
        {"", "empty key"},
        {" spaced ", " value "},
    };
    for (const auto& [key, value] : entries)
        Prefs::SetString(key, value);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
        EXPECT_EQ(Prefs::GetString(key), value) << key;
    }
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

TEST_F(PrefsTest, TypeMismatchGivesTheDefault) {
    Prefs::SetString("text", "12");
    Prefs::SetInt("number", 12);
    Prefs::SetFloat("fraction", 1.5f);
    // The stored type must match the one asked for: the text "12" is not parsed as a number, and
    // the integer 12 is not widened to a float.
    EXPECT_EQ(Prefs::GetInt("text", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("number", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetInt("fraction", -1), -1);
    EXPECT_EQ(Prefs::GetString("number", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("missing", 5), 5);
    // Setting another type replaces the value.
    Prefs::SetInt("text", 3);
    EXPECT_EQ(Prefs::GetInt("text"), 3);
    EXPECT_EQ(Prefs::GetString("text", "none"), "none");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllReachTheFileOnSave) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteKey("a");
    // Deleting a key that does not exist must do no harm to the others.
    Prefs::DeleteKey("never there");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);

    // Works on memory first, like DeleteKey. The Save and Reload that follow show that the file
    // was emptied too.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, SaveBeforeAnyUseKeepsWhatIsOnDisk) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    // Forgets the loaded values, so the next Save runs with nothing read yet. It must not take
    // that for an empty store and wipe the file.
    Prefs::ResetState();
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, SaveLeavesNoTemporaryFiles) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(Prefs::Save());
    // Compares the whole listing, which catches a leftover whatever its name. Saving twice covers
    // both creating the file and replacing it.
    EXPECT_EQ(Files::ListFiles(temp.path()), std::vector<std::string>{PrefsFile()});
}

TEST_F(PrefsTest, CorruptFileIsLoggedReadAsEmptyAndKeptUntilSave) {
    Prefs::SetInt("good", 1);
    ASSERT_TRUE(Prefs::Save());
    // A file written by Save itself is the base for some cases below. Cutting its last 4 bytes
    // removes exactly "end\n" and leaves a clean line break, while cutting 6 also takes the break
    // before it, so the two cuts must give different reasons.
    const std::string valid = ReadFile();
    ASSERT_EQ(valid.substr(valid.size() - 4), "end\n");

    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", "", "does not end with a line break"},
        {"garbage", std::string("\x00\xFF\x13garbage\n", 11), "first line"},
        {"truncated", valid.substr(0, valid.size() - 4), "end line is missing"},
        {"cut mid-line", valid.substr(0, valid.size() - 6), "does not end with a line break"},
        {"unknown type", "KelPrefs 1\nq\tk\tv\nend\n", "line 2: unknown type 'q'"},
        {"bad integer", "KelPrefs 1\ni\tk\t12x\nend\n", "line 2: bad integer"},
        {"bad float", "KelPrefs 1\nf\tk\tabc\nend\n", "line 2: bad number"},
        {"bad escape", "KelPrefs 1\ns\tk\\q\tv\nend\n", "line 2: bad escape"},
        {"short hex escape", "KelPrefs 1\ns\tk\tv\\x4\nend\n", "line 2: bad escape"},
        {"missing field", "KelPrefs 1\ns\tk\nend\n", "line 2: not an entry"},
        {"duplicate key", "KelPrefs 1\ni\tk\t1\ni\tk\t2\nend\n", "line 3: the key 'k' appears twice"},
        {"data after end", valid + "junk\n", "end line is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.text);
        log.Clear();
        Prefs::Reload();
        // Some cases still contain the valid line for "good", and the duplicate case has two
        // readable values for "k". Neither may show up: one bad line discards the whole file.
        EXPECT_FALSE(Prefs::HasKey("good"));
        EXPECT_EQ(Prefs::GetInt("k", -1), -1);
        // Counted after the reads above, so a corrupt file must be reported once and not again for
        // each access.
        ASSERT_EQ(log.Count(LogType::Error), 1) << log.Dump();
        const std::string& line = log.entries().front().message;
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // message begins with this text.
        EXPECT_EQ(line.rfind("Preference file '" + PrefsFile() + "' is corrupt: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with("; starting with empty preferences.")) << line;

        // Reading and setting do not touch the file; only Save replaces it.
        Prefs::SetInt("new", 5);
        EXPECT_EQ(ReadFile(), c.text);
    }
    // The last corrupt text is still on disk. This Save replaces it with what was set since the
    // last Reload.
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("new"), 5);
    EXPECT_FALSE(Prefs::HasKey("good"));
}

TEST_F(PrefsTest, HeaderNameIsASettingAndFilesUnderAnotherNameStillLoad) {
    EXPECT_EQ(Prefs::headerName(), "Game");
    Prefs::SetInt("volume", 3);
    ASSERT_TRUE(Prefs::Save());
    // Pins the format byte for byte: header, then type letter, key and value split by tabs, then
    // the end line.
    EXPECT_EQ(ReadFile(), "GamePrefs 1\ni\tvolume\t3\nend\n");

    // A file written before the name was a setting loads under any name, and the old header is
    // written again byte for byte once the name is set back.
    const std::string old = "KelPrefs 1\ns\tname\tA\\tB\ni\tvolume\t7\nend\n";
    WriteFile(old);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("volume"), 7);
    // In the file the tab is a backslash followed by "t", and it must be read as one character.
    EXPECT_EQ(Prefs::GetString("name"), "A\tB");
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
    Prefs::SetHeaderName("Kel");
    Prefs::SetInt("volume", 7);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(ReadFile(), old);

    // Only names of letters and digits are taken for the same format.
    WriteFile("Some GamePrefs 1\nend\n");
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("volume"));
    // The message quotes the header expected now, after the rename to "Kel", and not the default
    // one.
    EXPECT_TRUE(log.Contains(LogType::Error, "the first line is not 'KelPrefs 1'")) << log.Dump();

    log.Clear();
    // A line break in the name would split the header over two lines, so the name is refused and
    // the current one stays.
    Prefs::SetHeaderName("Two\nLines");
    EXPECT_EQ(Prefs::headerName(), "Kel");
    EXPECT_TRUE(log.Contains(LogType::Error, "it stays 'Kel'")) << log.Dump();
}

// Runs `check` in a child process that has given up root's right to read any file, so file modes
// hold as they do for a player. Returns what the child found wrong, or nullopt when modes cannot
// be enforced here (`probe`, an unreadable file, can still be read).
std::optional<std::string> WithFileModesEnforced(const std::string& probe,
                                                 const std::function<std::string()>& check) {
    // Index 0 is the read end and 1 the write end. The parent must close its own write end before
    // reading, or the read loop would never see the end of the data.
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    // The child works on a copy of the memory, so neither its loss of root nor its changes to the
    // store and log reach the parent. Failed gtest checks would be lost there as well, which is
    // why `check` returns text.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t nobody = 65534;
        // Groups go first and the user last, because after setuid the process no longer has the
        // right to change its groups. Exit code 3 stands for modes that cannot be enforced.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            std::_Exit(3);
        if (::access(probe.c_str(), R_OK) == 0) std::_Exit(3);
        const std::string problems = check();
        const bool sent =
            ::write(channel[1], problems.data(), problems.size()) == static_cast<ssize_t>(problems.size());
        // _Exit: the child must not run the test program's exit handlers.
        std::_Exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string problems;
    char buffer[256];
    // Reads to the end before waiting for the child, since a child with more text than the pipe
    // holds would block in write and never exit.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        problems.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    // A failed fork also ends up here: nobody holds the write end then, so the loop above stops at
    // once. WIFEXITED is false for a child killed by a signal.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "the child failed";
    if (WEXITSTATUS(status) == 3) return std::nullopt;
    if (WEXITSTATUS(status) != 0) return "the child could not report";
    return problems;
}

TEST_F(PrefsTest, FileThatCannotBeOpenedIsLoggedAndNeverReplaced) {
    // Things in place of the file that no one can read, whatever their rights.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::filesystem::file_type type;
    };
    // Opening a pipe that has no writer for plain reading would block, so that case also shows
    // that loading does not hang.
    const std::vector<Case> cases = {
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         std::filesystem::file_type::directory},
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo},
        {"link to itself", [](const std::string& p) { std::filesystem::create_symlink(p, p); },
         std::filesystem::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(PrefsFile());
        c.make(PrefsFile());
        log.Clear();
        Prefs::Reload();
        Prefs::SetInt("a", 1);
        EXPECT_TRUE(log.Contains(LogType::Error, "Preference file '" + PrefsFile() + "' cannot be opened"))
            << log.Dump();
        EXPECT_FALSE(log.Contains("corrupt")) << log.Dump();
        EXPECT_EQ(Prefs::GetInt("a"), 1);
        log.Clear();
        // Memory holds only "a" here, and writing it would replace content that was never read, so
        // Save must refuse.
        EXPECT_FALSE(Prefs::Save());
        EXPECT_TRUE(log.Contains(LogType::Error, "Preferences are not saved")) << log.Dump();
        // symlink_status looks at the link itself, whereas status would try to follow a link that
        // leads nowhere but back to itself.
        EXPECT_EQ(std::filesystem::symlink_status(PrefsFile()).type(), c.type);
    }
    // Once the file can be read again, it is read and saved as usual.
    std::filesystem::remove_all(PrefsFile());
    WriteFile("KelPrefs 1\ni\tb\t2\nend\n");
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("b"), 2);
    Prefs::SetInt("a", 1);
    EXPECT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_EQ(Prefs::GetInt("b"), 2);
}

TEST_F(PrefsTest, FileWithoutReadPermissionKeepsItsKeys) {
    Prefs::SetInt("kept", 7);
    ASSERT_TRUE(Prefs::Save());
    const std::string stored = ReadFile();
    // Without this the child would inherit the loaded values and find "kept" in memory instead of
    // trying the file.
    Prefs::ResetState();
    // The player's own folder, with a file they may not read.
    std::filesystem::permissions(temp.path(), std::filesystem::perms::all);
    std::filesystem::permissions(PrefsFile(), std::filesystem::perms::none);

    const auto problems = WithFileModesEnforced(PrefsFile(), [this] {
        std::string found;
        if (Prefs::GetInt("kept", -1) != -1) found += "the key was read; ";
        if (!log.Contains(LogType::Error, "Preference file '" + PrefsFile() + "' cannot be opened"))
            found += "not logged as unopenable: " + log.Dump() + "; ";
        if (log.Contains("corrupt")) found += "logged as corrupt; ";
        Prefs::SetInt("new", 1);
        if (Prefs::Save()) found += "saved over it; ";
        return found;
    });
    if (!problems) GTEST_SKIP() << "file modes are not enforced for this user, nor can it give up root";
    EXPECT_EQ(*problems, "");
    std::filesystem::permissions(PrefsFile(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadFile(), stored);
}

TEST_F(PrefsTest, DataFolderThatCannotBeEnteredIsLogged) {
    Prefs::SetInt("kept", 7);
    ASSERT_TRUE(Prefs::Save());
    Prefs::ResetState();
    // Without search permission on the folder even looking up the file fails. That must count as
    // an error and not as a missing file, which is silent.
    std::filesystem::permissions(temp.path(), std::filesystem::perms::none);

    const auto problems = WithFileModesEnforced(PrefsFile(), [this] {
        std::string found;
        if (Prefs::GetInt("kept", -1) != -1) found += "the key was read; ";
        if (!log.Contains(LogType::Error, "Preference file '" + PrefsFile() + "' cannot be opened"))
            found += "not logged: " + log.Dump() + "; ";
        if (Prefs::Save()) found += "saved; ";
        return found;
    });
    // Restored before the skip and the checks, so that the folder can be entered and emptied again
    // however the test ends.
    std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all);
    if (!problems) GTEST_SKIP() << "file modes are not enforced for this user, nor can it give up root";
    EXPECT_EQ(*problems, "");
    Prefs::ResetState();
    EXPECT_EQ(Prefs::GetInt("kept", -1), 7);
}

TEST_F(PrefsTest, MissingFileIsEmptyWithoutComplaint) {
    EXPECT_FALSE(Prefs::HasKey("anything"));
    EXPECT_EQ(Prefs::GetString("anything", "d"), "d");
    // No file yet is a normal start: nothing is logged at any level, and reading does not create
    // the file.
    EXPECT_TRUE(log.entries().empty()) << log.Dump();
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
}

TEST_F(PrefsTest, ResetStateReadsFromTheNewFolder) {
    Prefs::SetInt("here", 1);
    ASSERT_TRUE(Prefs::Save());
    KelTest::TempFolder other;
    // The path changes first and the reset follows, so the next access loads from the new folder.
    // The path is set back before `other` goes out of scope.
    Application::SetPersistentDataPath(other.path());
    Prefs::ResetState();
    EXPECT_FALSE(Prefs::HasKey("here"));
    Prefs::SetInt("there", 2);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(std::filesystem::exists(other.File("prefs.dat")));
    Application::SetPersistentDataPath(temp.path());
    Prefs::ResetState();
    EXPECT_EQ(Prefs::GetInt("here"), 1);
    EXPECT_FALSE(Prefs::HasKey("there"));
}

} // namespace
