/*
 * Checks the file helpers against a real temporary folder: whole-file reads and writes, deletion,
 * folder creation, listing and write times. Failures are reported through the return value and one
 * logged error, so the tests read the captured log beside each result. Writing goes through a
 * temporary file that is renamed onto the target, and several tests make sure that such files do
 * not stay behind. One test forks a child process to obtain the id of a writer that has ended.
 */
#include "platform/Files.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Ostra::Files;
using Ostra::LogType;

// gtest makes a new fixture for each test, so neither files nor logged messages carry over from
// one to the next.
class FilesTest : public ::testing::Test {
protected:
    KelTest::TempFolder temp;
    KelTest::LogCapture log;
};

TEST_F(FilesTest, TextAndBytesRoundTripAndReplaceWithoutLeftovers) {
    const std::string path = temp.File("notes.txt");
    // The explicit length keeps the NUL and what follows it in the string. Together with the
    // "\r\n" and the byte FF it shows that text is stored unchanged, with no newline or encoding
    // conversion.
    const std::string text("line one\nline two\r\n\0binary\xFF", 27);
    ASSERT_TRUE(Files::WriteAllText(path, text));
    // A second write to the same path must replace the first, not append to it.
    ASSERT_TRUE(Files::WriteAllText(path, text + "more"));
    std::string read;
    ASSERT_TRUE(Files::ReadAllText(path, read));
    EXPECT_EQ(read, text + "more");

    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 10, 13};
    const std::string binary = temp.File("data.bin");
    ASSERT_TRUE(Files::WriteAllBytes(binary, bytes));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(Files::ReadAllBytes(binary, back));
    EXPECT_EQ(back, bytes);

    ASSERT_TRUE(Files::WriteAllText(temp.File("empty"), ""));
    // The string still holds the earlier text, so finding it empty proves that reading an empty
    // file succeeds and clears the output.
    EXPECT_TRUE(Files::ReadAllText(temp.File("empty"), read));
    EXPECT_EQ(read, "");

    // No temporary files stay behind.
    EXPECT_EQ(Files::ListFiles(temp.path()).size(), 3u);
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

TEST_F(FilesTest, FailuresAreLoggedAndLeaveOutputAlone) {
    std::string text = "unchanged";
    EXPECT_FALSE(Files::ReadAllText(temp.File("missing.txt"), text));
    EXPECT_EQ(text, "unchanged");
    // A folder is not readable as text; the output must stay as it was here too.
    EXPECT_FALSE(Files::ReadAllText(temp.path(), text));
    // Writing does not create missing parent folders; that takes a CreateDirectory call first.
    EXPECT_FALSE(Files::WriteAllText(temp.File("no/such/folder/file.txt"), "x"));
    EXPECT_FALSE(Files::LastWriteTime(temp.File("missing.txt")).has_value());
    EXPECT_TRUE(Files::ListFiles(temp.File("missing")).empty());
    // One error for each of the five failed calls above, including the listing, whose empty result
    // alone would look like an empty folder.
    EXPECT_EQ(log.Count(LogType::Error), 5) << log.Dump();
    EXPECT_TRUE(log.Contains(LogType::Error, temp.File("missing.txt")));
}

TEST_F(FilesTest, DeleteRemovesFilesOnly) {
    const std::string path = temp.File("a.sav");
    ASSERT_TRUE(Files::WriteAllText(path, "x"));
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    // What counts is that the file is absent afterwards, so a missing file is a success and logs
    // nothing.
    EXPECT_TRUE(Files::Delete(path)); // already gone
    EXPECT_EQ(log.Count(LogType::Error), 0);

    ASSERT_TRUE(Files::CreateDirectory(temp.File("folder")));
    // A folder is refused even when it is empty, with one logged error.
    EXPECT_FALSE(Files::Delete(temp.File("folder")));
    EXPECT_TRUE(Files::Exists(temp.File("folder")));
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(FilesTest, CreateDirectoryMakesParentsAndRejectsAFileInTheWay) {
    EXPECT_TRUE(Files::CreateDirectory(temp.File("a/b/c")));
    EXPECT_TRUE(std::filesystem::is_directory(temp.File("a/b/c")));
    // Asking for a folder that already exists succeeds, so callers need not check first.
    EXPECT_TRUE(Files::CreateDirectory(temp.File("a/b/c")));
    ASSERT_TRUE(Files::WriteAllText(temp.File("file"), "x"));
    EXPECT_FALSE(Files::CreateDirectory(temp.File("file")));
    EXPECT_EQ(log.Count(LogType::Error), 1) << log.Dump();
}

TEST_F(FilesTest, ListFilesFiltersByExtensionAndSortsByName) {
    // Only the last extension counts, which leaves out "d.sav.bak".
    for (const char* name : {"b.sav", "a.sav", "c.txt", "C.sav", "d.sav.bak", "nodot"})
        ASSERT_TRUE(Files::WriteAllText(temp.File(name), "x"));
    // A folder whose name matches the filter must still be left out of the listing.
    ASSERT_TRUE(Files::CreateDirectory(temp.File("z.sav")));

    // The order goes by character code, so the capital C comes before the small a. The paths
    // include the folder.
    const std::vector<std::string> expected = {temp.File("C.sav"), temp.File("a.sav"), temp.File("b.sav")};
    EXPECT_EQ(Files::ListFiles(temp.path(), "sav"), expected);
    // The extension may be given with or without its dot.
    EXPECT_EQ(Files::ListFiles(temp.path(), ".sav"), expected);
    EXPECT_EQ(Files::ListFiles(temp.path()).size(), 6u);
}

TEST_F(FilesTest, NamesHoldingANulAreRefusedByEveryCall) {
    ASSERT_TRUE(Files::CreateDirectory(temp.File("dir")));
    const std::string kept = temp.File("dir/a");
    ASSERT_TRUE(Files::WriteAllText(kept, "kept"));
    // A C file function stops at the NUL and would act on "dir/a" instead. That file exists, so
    // such a call would succeed, or destroy it, rather than merely fail.
    const std::string nul = kept + std::string("\0b", 2);
    std::string text;
    std::vector<std::uint8_t> bytes;
    struct Case {
        const char* name;
        std::function<bool()> call; // true when the call succeeded
    };
    // Calls that do not return a bool are turned into one: a time counts as success when present,
    // a listing when it is not empty.
    const std::vector<Case> cases = {
        {"WriteAllText", [&] { return Files::WriteAllText(nul, "new"); }},
        {"WriteAllBytes",
         [&] {
             return Files::WriteAllBytes(nul, {1, 2});
         }},
        {"ReadAllText", [&] { return Files::ReadAllText(nul, text); }},
        {"ReadAllBytes", [&] { return Files::ReadAllBytes(nul, bytes); }},
        {"Exists", [&] { return Files::Exists(nul); }},
        {"Delete", [&] { return Files::Delete(nul); }},
        {"LastWriteTime", [&] { return Files::LastWriteTime(nul).has_value(); }},
        {"CreateDirectory", [&] { return Files::CreateDirectory(nul); }},
        {"ListFiles", [&] { return !Files::ListFiles(nul).empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the log makes the count below belong to this call alone, and puts its message
        // first in the entries.
        log.Clear();
        EXPECT_FALSE(c.call());
        ASSERT_EQ(log.Count(LogType::Error), 1) << log.Dump();
        EXPECT_NE(log.entries().front().message.find("the name holds a NUL byte"), std::string::npos);
        // The message spells the NUL as a backslash and a zero, so the name is not cut short where
        // it is printed. The test text therefore escapes the backslash.
        EXPECT_NE(log.entries().front().message.find("dir/a\\0b"), std::string::npos)
            << log.entries().front().message;
        // Reading the file after each call shows that neither the writes nor the delete reached it
        // through the shortened name.
        std::string read;
        ASSERT_TRUE(Files::ReadAllText(kept, read));
        EXPECT_EQ(read, "kept");
    }
    EXPECT_EQ(Files::ListFiles(temp.File("dir")), std::vector<std::string>{kept}) << "no temporary file";
}

TEST_F(FilesTest, TemporariesOfKilledWritersGoWhenTheTargetIsNextWritten) {
    // A process that has ended stands for a writer killed between creating and renaming.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // runner.
    if (child == 0) ::_exit(0);
    // Until it is waited for, an ended child keeps its process id and could still pass for a
    // running one.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(::getpid());

    // A temporary name is the target's name, ".tmp", the writer's process id, a dash and a number.
    // The names kept below each break one part of this pattern or belong to a live process or
    // another target.
    const std::vector<std::string> stale = {"t.sav.tmp" + dead + "-0", "t.sav.tmp" + dead + "-17"};
    const std::vector<std::string> kept = {
        "t.sav.tmp" + alive + "-99", // a writer of this process may be using it
        "u.sav.tmp" + dead + "-0",   // another target's
        "t.sav.tmp" + dead + "-",      "t.sav.tmp" + dead + "-1x", "t.sav.tmpnotes",
        "t.sav.tmp" + dead + "-0.bak",
    };
    // Each of these is written as a target of its own, so preparing them does not yet set off the
    // cleaning up for "t.sav".
    for (const auto& name : stale)
        ASSERT_TRUE(Files::WriteAllText(temp.File(name), "partial"));
    for (const auto& name : kept)
        ASSERT_TRUE(Files::WriteAllText(temp.File(name), "other"));

    ASSERT_TRUE(Files::WriteAllText(temp.File("t.sav"), "whole"));
    for (const auto& name : stale)
        EXPECT_FALSE(Files::Exists(temp.File(name))) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(Files::Exists(temp.File(name))) << name;
    // The extra one is "t.sav" itself; its own temporary file has been renamed away.
    EXPECT_EQ(Files::ListFiles(temp.path()).size(), kept.size() + 1);
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

TEST_F(FilesTest, LastWriteTimeIsNearNow) {
    const std::string path = temp.File("t");
    ASSERT_TRUE(Files::WriteAllText(path, "x"));
    const auto time = Files::LastWriteTime(path);
    ASSERT_TRUE(time.has_value());
    const auto difference = std::chrono::system_clock::now() - *time;
    // The absolute value allows for a file time slightly ahead of the clock read here.
    EXPECT_LT(std::chrono::abs(difference), std::chrono::minutes(1));
}

} // namespace
