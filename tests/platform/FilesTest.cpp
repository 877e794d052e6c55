#include "platform/Files.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using Ostra::Files;
using Ostra::LogType;

class FilesTest : public ::testing::Test {
protected:
    KelTest::TempFolder temp;
    KelTest::LogCapture log;
};

TEST_F(FilesTest, TextAndBytesRoundTripAndReplaceWithoutLeftovers) {
    const std::string path = temp.File("notes.txt");
    const std::string text("line one\nline two\r\n\0binary\xFF", 27);
    ASSERT_TRUE(Files::WriteAllText(path, text));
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
    EXPECT_FALSE(Files::ReadAllText(temp.path(), text));
    EXPECT_FALSE(Files::WriteAllText(temp.File("no/such/folder/file.txt"), "x"));
    EXPECT_FALSE(Files::LastWriteTime(temp.File("missing.txt")).has_value());
    EXPECT_TRUE(Files::ListFiles(temp.File("missing")).empty());
    EXPECT_EQ(log.Count(LogType::Error), 5) << log.Dump();
    EXPECT_TRUE(log.Contains(LogType::Error, temp.File("missing.txt")));
}

TEST_F(FilesTest, DeleteRemovesFilesOnly) {
    const std::string path = temp.File("a.sav");
    ASSERT_TRUE(Files::WriteAllText(path, "x"));
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path)); // already gone
    EXPECT_EQ(log.Count(LogType::Error), 0);

    ASSERT_TRUE(Files::CreateDirectory(temp.File("folder")));
    EXPECT_FALSE(Files::Delete(temp.File("folder")));
    EXPECT_TRUE(Files::Exists(temp.File("folder")));
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(FilesTest, CreateDirectoryMakesParentsAndRejectsAFileInTheWay) {
    EXPECT_TRUE(Files::CreateDirectory(temp.File("a/b/c")));
    EXPECT_TRUE(std::filesystem::is_directory(temp.File("a/b/c")));
    EXPECT_TRUE(Files::CreateDirectory(temp.File("a/b/c")));
    ASSERT_TRUE(Files::WriteAllText(temp.File("file"), "x"));
    EXPECT_FALSE(Files::CreateDirectory(temp.File("file")));
    EXPECT_EQ(log.Count(LogType::Error), 1) << log.Dump();
}

TEST_F(FilesTest, ListFilesFiltersByExtensionAndSortsByName) {
    for (const char* name : {"b.sav", "a.sav", "c.txt", "C.sav", "d.sav.bak", "nodot"})
        ASSERT_TRUE(Files::WriteAllText(temp.File(name), "x"));
    ASSERT_TRUE(Files::CreateDirectory(temp.File("z.sav")));

    const std::vector<std::string> expected = {temp.File("C.sav"), temp.File("a.sav"), temp.File("b.sav")};
    EXPECT_EQ(Files::ListFiles(temp.path(), "sav"), expected);
    EXPECT_EQ(Files::ListFiles(temp.path(), ".sav"), expected);
    EXPECT_EQ(Files::ListFiles(temp.path()).size(), 6u);
}

TEST_F(FilesTest, LastWriteTimeIsNearNow) {
    const std::string path = temp.File("t");
    ASSERT_TRUE(Files::WriteAllText(path, "x"));
    const auto time = Files::LastWriteTime(path);
    ASSERT_TRUE(time.has_value());
    const auto difference = std::chrono::system_clock::now() - *time;
    EXPECT_LT(std::chrono::abs(difference), std::chrono::minutes(1));
}

} // namespace
