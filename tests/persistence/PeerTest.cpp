/*
 * Checks that the binary records can be exchanged with .NET in both directions, by running a
 * separate program and comparing text dumps. One test lets the peer read a save and an options
 * record written here, one loads a save the peer wrote and hands it back, and one compares a
 * single record byte for byte. Files in the fixture's data folder carry the data between the two
 * programs, so each peer run must finish with code 0 before its output is read. Without a peer at
 * build time the tests are skipped.
 */
#include "tests/persistence/SaveFixture.h"
#include "tests/support/RecordDump.h"

#include "core/KickStarter.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/RuntimeInventory.h"
#include "persistence/FileFormatHandler.h"
#include "persistence/LevelStorage.h"
#include "persistence/Options.h"
#include "persistence/OptionsFileHandler.h"
#include "persistence/RememberSwitches.h"
#include "persistence/SaveData.h"
#include "persistence/SaveOperation.h"
#include "persistence/SaveSystem.h"
#include "persistence/Serializer.h"
#include "persistence/SingleLevelData.h"
#include "platform/Files.h"
#include "platform/Nrbf.h"
#include "platform/Prefs.h"

#include <cstdlib>

// Saves exchanged with a real .NET binary formatter: the peer program runs on the Mono runtime.
namespace KelTest {
namespace {

using Kel::SaveSystem;

class DotNetPeer : public SaveTest {
protected:
    // GTEST_SKIP returns from this function, so without a peer the base set-up is not run and the
    // test body is not entered.
    void SetUp() override {
#ifndef KEL_SAVE_PEER
        GTEST_SKIP() << "no .NET runtime was found when this program was built";
#endif
        SaveTest::SetUp();
    }

    // Runs the peer with fixed arguments of our own making; its exit code.
    int Peer(const std::string& arguments) {
#ifdef KEL_SAVE_PEER
        // The arguments go to the shell as they are, separated by spaces, so a path passed in must
        // not contain any. Callers only compare the result with 0.
        const std::string command = std::string(KEL_MONO) + " " + KEL_SAVE_PEER + " " + arguments;
        return std::system(command.c_str());
#else
        (void)arguments;
        return -1;
#endif
    }

    std::string File(const std::string& name) const {
        return (dataFolder / name).string();
    }

    std::string Read(const std::string& name) const {
        std::string text;
        Ostra::Files::ReadAllText(File(name), text);
        return text;
    }

    // Decodes both parts of a save, the main record and the list of levels, and prints them in the
    // layout the peer uses for its own dump. A save that cannot be decoded gives a fixed word, so
    // the comparison fails with a readable message instead of a null access.
    static std::string DumpSave(const std::string& text) {
        const auto saveData = SaveSystem::ExtractMainData(text);
        auto levels = SaveSystem::ExtractSceneData(text);
        if (!saveData || !levels) return "unreadable";
        Ostra::NullableList<Ostra::RecordPtr<Kel::SingleLevelData>> list(std::move(*levels));
        return Dump(*saveData) + "\n" + Dump(Ostra::RecordListRef(list));
    }
};

TEST_F(DotNetPeer, ReadsOurSaveAndOptions) {
    Kel::KickStarter::runtimeInventory()->Add(2, 3);
    SetScore(11);
    // The bytes C3 AB are one letter in UTF-8, which .NET strings hold as a single UTF-16 unit.
    // The colon and bar also act as separators in stored texts, so the value must survive both the
    // encoding and the joining.
    Kel::GlobalVariables::SetStringValue(2, "Zo\xc3\xab: | *PIPE*");
    auto level = std::make_shared<Kel::SingleLevelData>();
    level->sceneName = "Hall";
    level->sceneNumber = 1;
    level->allScriptData->emplace_back(4, "x||y");
    auto transform = std::make_shared<Kel::TransformData>();
    transform->heldHand = Kel::Hand::Right;
    transform->ScaleZ = 0.1f;
    level->allTransformData->push_back(transform);
    // The same object is listed twice on purpose. The binary format writes an object once and
    // refers back to it afterwards, so the reader has to resolve that reference.
    level->allTransformData->push_back(transform);
    // The second level keeps its default values, which covers fields nobody has filled in.
    Kel::KickStarter::levelStorage()->allLevelData = {level, std::make_shared<Kel::SingleLevelData>()};
    ASSERT_TRUE(SaveAndWait(1));

    ASSERT_EQ(Peer("read-save " + SlotPath(1) + " " + File("ours.txt")), 0);
    EXPECT_EQ(Read("ours.txt"), DumpSave(ReadSlot(1)));

    Kel::Options::SetMusicVolume(0.35f);
    // The peer works on files, so the text held in Prefs is copied into one first.
    Ostra::Files::WriteAllText(File("options.txt"),
                               Ostra::Prefs::GetString(Kel::OptionsFileHandler_Ferrow::GetPrefKeyName(0)));
    ASSERT_EQ(Peer("read-options " + File("options.txt") + " " + File("options-dump.txt")), 0);
    EXPECT_EQ(Read("options-dump.txt"), Dump(*Kel::Options::optionsData));
}

TEST_F(DotNetPeer, WritesASaveWeLoadAndWriteBackUnchanged) {
    ASSERT_EQ(Peer("write-save " + SlotPath(2)), 0);
    ASSERT_EQ(Peer("dump-sample " + File("sample.txt")), 0);
    const std::string theirs = ReadSlot(2);
    EXPECT_EQ(DumpSave(theirs), Read("sample.txt"));

    // The game loads it.
    Saves().GatherSaveFiles();
    ASSERT_TRUE(SaveSystem::LoadGame(2));
    EXPECT_EQ(events, (std::vector<std::string>{"LoadBefore 2", "LoadAfter"}));
    EXPECT_EQ(Score(), 42);
    EXPECT_EQ(Kel::GlobalVariables::GetStringValue(2), "From : Mono");

    // Written again by us, the records read the same in .NET.
    const auto saveData = SaveSystem::ExtractMainData(theirs);
    const auto levels = SaveSystem::ExtractSceneData(theirs);
    ASSERT_TRUE(saveData && levels);
    // Splitting the save, encoding both parts again and joining them makes a new file from the
    // decoded records. It goes to slot 3, and the peer must read the same content there as in its
    // own sample.
    const std::string ours =
        Kel::SaveOperation::MergeData(Kel::Serializer::SerializeObject(*saveData),
                                      Kel::FileFormatHandler_Binary().SerializeAllRoomData(*levels));
    WriteSlot(3, ours);
    ASSERT_EQ(Peer("read-save " + SlotPath(3) + " " + File("again.txt")), 0);
    EXPECT_EQ(Read("again.txt"), Read("sample.txt"));
}

// The runtime writes a derived class's own members before its base's, under a library without a
// version: our bytes are the bytes it writes.
TEST_F(DotNetPeer, WritesClassRecordsAsTheRuntimeDoes) {
    Kel::HotspotData record;
    record.objectID = 12;
    record.isOn = true;
    record.buttonStates = "1,0";
    record.displayLineID = 3;
    record.hotspotName = "Door";
    const std::string ours = Ostra::BinaryFormatter::SerializeToBase64(record);
    Ostra::Files::WriteAllText(File("hotspot.txt"), ours);
    ASSERT_EQ(Peer("echo-record " + File("hotspot.txt") + " " + File("hotspot-echo.txt")), 0);
    // The peer's answer is a dump, a line break and the record as the runtime encodes it again.
    // objectID and savePrevented come last because they belong to the base class; the text after
    // the break must equal our bytes.
    EXPECT_EQ(Read("hotspot-echo.txt"), "Kel.HotspotData:isOn=true;buttonStates=\"1,0\";displayLineID=3;"
                                        "hotspotName=\"Door\";objectID=12;savePrevented=false;\n" +
                                            ours);
}

} // namespace
} // namespace KelTest
