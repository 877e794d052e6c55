/*
 * Exchanges object graphs with an external .NET program, so that both directions of the format are
 * checked against a second implementation. One direction writes our bytes to a temporary file and
 * compares the text dump the peer makes of them; the other has the peer write a file that our
 * reader turns back into records. The fixture switches the formatter's global library name to
 * "Kel" for each test and puts it back afterwards. Without a peer configured at build time, the
 * tests are skipped.
 */
#include "platform/Base64.h"
#include "platform/Nrbf.h"
#include "tests/platform/TestRecords.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Graphs exchanged with a real .NET binary formatter: the peer program runs on the Mono runtime.
namespace {

using Ostra::BinaryFormatter;

// A file that cannot be opened gives an empty vector rather than an error, so a failed peer run
// shows up in the comparison that follows.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class BinaryFormatterPeer : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef KEL_NRBF_PEER
        GTEST_SKIP() << "no .NET runtime was found when this program was built";
#endif
        // The peer's record classes live in its assembly "Kel".
        savedLibraryName = BinaryFormatter::libraryName();
        BinaryFormatter::SetLibraryName("Kel");
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp. The name is then still empty, because nothing
        // was saved, and the setting is left alone.
        if (!savedLibraryName.empty()) BinaryFormatter::SetLibraryName(savedLibraryName);
    }

    // Runs the peer with fixed arguments of our own making; its exit code.
    int Peer(const std::string& arguments) {
#ifdef KEL_NRBF_PEER
        const std::string command = std::string(KEL_MONO) + " " + KEL_NRBF_PEER + " " + arguments;
        return std::system(command.c_str());
#else
        (void)arguments;
        return -1;
#endif
    }

    // What the peer reads from the bytes, as the tests' member dump.
    std::string PeerReads(const std::vector<uint8_t>& bytes) {
        WriteFile(folder.File("graph.bin"), bytes);
        EXPECT_EQ(Peer("read " + folder.File("graph.bin") + " " + folder.File("dump.txt")), 0);
        const auto dump = ReadFile(folder.File("dump.txt"));
        return std::string(dump.begin(), dump.end());
    }

    KelTest::TempFolder folder;
    std::string savedLibraryName;
};

TEST_F(BinaryFormatterPeer, ReadsOurGraphAndItsPaddedSaveText) {
    const KelTest::TestSample sample = KelTest::MakeSample();
    const std::string expected = KelTest::Dump(sample);
    EXPECT_EQ(PeerReads(BinaryFormatter::Serialize(sample)), expected);

    // The decoded buffer is the graph followed by zero padding, so the peer has to stop at the
    // message end record to give the same dump.
    const auto padded = Ostra::Base64::Decode(BinaryFormatter::SerializeToBase64(sample));
    ASSERT_TRUE(padded.has_value());
    EXPECT_EQ(PeerReads(*padded), expected);
}

TEST_F(BinaryFormatterPeer, WritesAGraphWeRead) {
    ASSERT_EQ(Peer("write " + folder.File("theirs.bin")), 0);
    const auto record = BinaryFormatter::Deserialize(ReadFile(folder.File("theirs.bin")));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(KelTest::Dump(*record), KelTest::Dump(KelTest::MakeSample()));
    auto* sample = dynamic_cast<KelTest::TestSample*>(record.get());
    ASSERT_NE(sample, nullptr);
    // Compares addresses, not contents: the two members must be one object after reading, not two
    // equal copies.
    EXPECT_EQ(sample->child.get(), sample->sameChild.get());
}

TEST_F(BinaryFormatterPeer, WritesAChainAHundredThousandDeepThatWeRead) {
    constexpr int32_t length = 100000;
    ASSERT_EQ(Peer("chain " + folder.File("chain.bin") + " " + std::to_string(length)), 0);
    const auto record = BinaryFormatter::Deserialize(ReadFile(folder.File("chain.bin")));
    auto* link = dynamic_cast<const KelTest::TestChild*>(record.get());
    ASSERT_NE(link, nullptr);
    // Counting starts at 1 for the root. Ids start at 0, so the last of 100000 links carries id
    // 99999.
    int32_t count = 1;
    for (; link->next; link = link->next.get())
        ++count;
    EXPECT_EQ(count, length);
    EXPECT_EQ(link->id, length - 1);
    EXPECT_EQ(link->name, "far end");
}

} // namespace
