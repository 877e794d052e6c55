/*
 * Checks the text a saved game is stored as, and the slot files, IDs, labels and pictures around
 * it. A slot text is the word "Binary", a main half, the divider "||" and a scene half.
 * SaveOperation and the format handler build that text, and SaveSystem takes it apart again. Tests
 * act through the fixture's shared settings, log, events and data folder, so a setting must be
 * changed before the call that reads it. Later tests cover ID choice, the save limit, sort keys,
 * time labels, XML detection, the drawn picture and path text.
 */
#include "tests/persistence/SaveFixture.h"

#include "cameras/MainCamera.h"
#include "characters/Paths.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/FileFormatHandler.h"
#include "persistence/Options.h"
#include "persistence/SaveData.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveFileHandler.h"
#include "persistence/SaveOperation.h"
#include "persistence/SaveSystem.h"
#include "persistence/Serializer.h"
#include "persistence/SingleLevelData.h"
#include "platform/Base64.h"
#include "platform/Camera.h"
#include "platform/Files.h"
#include "platform/Jpeg.h"
#include "platform/Nrbf.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Transform.h"

#include <chrono>
#include <optional>

namespace KelTest {
namespace {

using Kel::SaveSystem;

class SaveText : public SaveTest {};

TEST_F(SaveText, ASlotHoldsTheMethodNameTheMainHalfTheDividerAndTheSceneHalf) {
    ASSERT_TRUE(SaveAndWait(1));
    const std::string text = ReadSlot(1);
    ASSERT_TRUE(text.starts_with("Binary"));
    const int divider = SaveSystem::GetDivider(text);
    // The divider must lie past the six characters of "Binary". This also rules out -1, the result
    // for a text without a divider, which the casts below would turn into a huge size_t.
    ASSERT_GT(divider, 6);
    const std::string mainHalf = text.substr(6, static_cast<size_t>(divider) - 6);
    const std::string sceneHalf = text.substr(static_cast<size_t>(divider) + 2);
    // Looking for a single pipe is stricter than looking for the divider: with no '|' in either
    // half, the "||" between them is the only one in the text.
    EXPECT_EQ(mainHalf.find('|'), std::string::npos);
    EXPECT_EQ(sceneHalf.find('|'), std::string::npos);
    EXPECT_FALSE(sceneHalf.starts_with("Binary"));
    // The whole growable buffer is written: a multiple of 256 bytes, zeros after the graph.
    const auto mainBytes = Ostra::Base64::Decode(mainHalf);
    ASSERT_TRUE(mainBytes.has_value());
    EXPECT_EQ(mainBytes->size() % 256, 0u);
    EXPECT_EQ(mainBytes->back(), 0);

    // A save stores the open scene first: the scene half holds the room's record and nothing else.
    const auto levels = SaveSystem::ExtractSceneData(text);
    ASSERT_TRUE(levels.has_value());
    ASSERT_EQ(levels->size(), 1u);
    EXPECT_EQ((*levels)[0]->sceneName.value_or(""), "Room");
    // Serializing the extracted records again must give the same characters, so reading loses
    // nothing and writing is repeatable.
    EXPECT_EQ(sceneHalf, Kel::FileFormatHandler_Binary().SerializeAllRoomData(*levels));
    const auto saveData = SaveSystem::ExtractMainData(text);
    ASSERT_NE(saveData, nullptr);
    EXPECT_EQ(saveData->mainData.currentPlayerID, settings->GetEmptyPlayerID());
}

// MergeData replaces a "||" inside a half with *DOUBLEPIPE* and then joins the halves with a real
// "||". The first "||" in each merged text here is therefore the divider, and GetDivider can
// search from the start.
TEST_F(SaveText, HalvesEscapeTheDivider) {
    struct Case {
        std::string mainHalf, sceneHalf, merged;
    };
    // A lone pipe is left alone: "a|b" and "|" merge to "a|b|||", where the first "||" is at index
    // 3 and still cuts off "a|b". Two empty halves leave just the divider, at index 0.
    const std::vector<Case> cases = {
        {"Binaryab", "cd", "Binaryab||cd"},
        {"a||b", "c||d||", "a*DOUBLEPIPE*b||c*DOUBLEPIPE*d*DOUBLEPIPE*"},
        {"", "", "||"},
        {"a|b", "|", "a|b|||"},
    };
    for (const Case& c : cases) {
        const std::string merged = Kel::SaveOperation::MergeData(c.mainHalf, c.sceneHalf);
        EXPECT_EQ(merged, c.merged);
        EXPECT_EQ(merged.substr(0, static_cast<size_t>(SaveSystem::GetDivider(merged))).find("||"),
                  std::string::npos);
    }
    EXPECT_EQ(SaveSystem::GetDivider("no divider"), -1);
}

TEST_F(SaveText, ScenesAndTransformsComeBackFromTheSceneHalf) {
    auto level = std::make_shared<Kel::SingleLevelData>();
    level->sceneNumber = 3;
    level->sceneName = "Hall";
    // A new level already has its script and transform lists, so entries are added without
    // creating them first. The "||" in this value must not be mistaken for the divider when the
    // slot text is split.
    level->allScriptData->emplace_back(12, "data||with a divider");
    auto transform = std::make_shared<Kel::TransformData>();
    transform->objectID = 12;
    transform->LocX = 1.5f;
    transform->heldHand = Kel::Hand::Right;
    level->allTransformData->push_back(transform);
    level->localVariablesData = "0:5";
    // ExtractSceneData works on a whole slot text, so a default SaveData is written as the main
    // half.
    const std::string text =
        Kel::SaveOperation::MergeData("Binary" + Ostra::BinaryFormatter::SerializeToBase64(Kel::SaveData()),
                                      Kel::FileFormatHandler_Binary().SerializeAllRoomData({level}));
    const auto levels = SaveSystem::ExtractSceneData(text);
    ASSERT_TRUE(levels.has_value());
    ASSERT_EQ(levels->size(), 1u);
    const Kel::SingleLevelData& back = *levels->front();
    EXPECT_EQ(back.sceneName, "Hall");
    EXPECT_EQ(back.sceneNumber, 3);
    ASSERT_EQ(back.allScriptData->size(), 1u);
    EXPECT_EQ(back.allScriptData->front().data, "data||with a divider");
    ASSERT_EQ(back.allTransformData->size(), 1u);
    EXPECT_EQ(back.allTransformData->front()->heldHand, Kel::Hand::Right);
    EXPECT_FLOAT_EQ(back.allTransformData->front()->LocX, 1.5f);
    // A list that was unset when written comes back unset, not as an empty list.
    EXPECT_FALSE(back.activeLists.has_value());
}

// The profile number is part of the name only while profiles are on: slot 3 is Test_3.save without
// them and Test_3_2.save under active profile 2. An explicit profile wins over the active one, as
// in Test_3_4.save, while -1 stands for the active one.
TEST_F(SaveText, SlotFileNamesFollowTheProfile) {
    Kel::SaveFileHandler_SystemFile store;
    EXPECT_EQ(store.GetSaveFilename(3), "Test_3.save");
    EXPECT_EQ(store.GetSaveFilename(0), "Test_0.save");
    settings->useProfiles = true;
    Kel::Options::SetActiveProfileID(2);
    EXPECT_EQ(store.GetSaveFilename(3), "Test_3_2.save");
    EXPECT_EQ(store.GetSaveFilename(3, -1, ".jpg"), "Test_3_2.jpg");
    EXPECT_EQ(store.GetSaveFilename(3, 4), "Test_3_4.save");
}

TEST_F(SaveText, ASavedPictureSitsBesideItsSlot) {
    settings->saveScreenshots = Kel::SaveScreenshots::Always;
    Kel::SaveFile saveFile(4, 0, "", "", std::make_shared<Ostra::Texture2D>(8, 6), "", 0);
    Kel::SaveFileHandler_SystemFile().SaveScreenshot(saveFile);
    WriteSlot(4, "x");
    const auto listed = Kel::SaveFileHandler_SystemFile().GetSaveFile(4, 0);
    // The 8 by 6 picture has a height that is no multiple of JPEG's 8-pixel blocks, so the check
    // on the height shows that the real size is kept and not the padded one. Colours are not
    // compared, as JPEG is lossy.
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->screenshotFilename, (dataFolder / "Test_4.jpg").string());
    ASSERT_NE(listed->screenShot, nullptr);
    EXPECT_EQ(listed->screenShot->width(), 8);
    EXPECT_EQ(listed->screenShot->height(), 6);

    // A save file without a picture gives a warning instead of a write.
    Kel::SaveFile noPicture(5, 0, "", "", nullptr, "", 0);
    Kel::SaveFileHandler_SystemFile().SaveScreenshot(noPicture);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot save screenshot - SaveFile's screenshot variable is null."));
}

TEST_F(SaveText, NewSaveIDsTakeTheFirstGapAboveTheLowest) {
    struct Case {
        std::vector<int> listed;
        std::optional<int> expected;
    };
    // The search starts at the lowest listed ID, so {3, 4} gives 5 and not 1. Order and duplicates
    // do not matter: {5, 1, 3} gives 2 and {1, 1, 2} gives 3. An empty list gives 1, leaving 0 to
    // the autosave. IDs end at 49, so {49} has no successor and gives no ID.
    const std::vector<Case> cases = {
        {{0, 1, 2, 5}, 3}, {{3, 4}, 5},          {{}, 1},        {{0}, 1}, {{2, 0, 1}, 3}, {{5, 1, 3}, 2},
        {{48}, 49},        {{49}, std::nullopt}, {{1, 1, 2}, 3},
    };
    for (const Case& c : cases) {
        std::vector<Kel::SaveFile> files;
        for (int id : c.listed)
            files.emplace_back(id, 0, "", "", nullptr, "", 0);
        EXPECT_EQ(SaveSystem::NewSaveID(files), c.expected) << testing::PrintToString(c.listed);
    }
}

TEST_F(SaveText, ANewSaveThatWouldTakeAnUnlistedIDIsRefused) {
    // With room for 50 saves and one listed, the count cannot cause the refusal. It comes from the
    // ID: the only listed slot is 49, and 50 is out of range. The failure event still names 50,
    // and the file in slot 49 must stay as it was.
    settings->maxSaves = 50;
    WriteSlot(49, "x");
    Saves().GatherSaveFiles();
    ASSERT_EQ(Saves().GetNumSaves(), 1);
    SaveSystem::SaveNewGame();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot save - maximum number of save files has already been reached."));
    EXPECT_EQ(events, (std::vector<std::string>{"Fail 50"}));
    EXPECT_EQ(ReadSlot(49), "x");
}

TEST_F(SaveText, TheSaveLimitCountsTheAutosaveButNotOverwrites) {
    // Slots 0 to 4 reach the limit only when the autosave in slot 0 is counted. Slot 7 would be a
    // sixth file and is refused, while slot 2 exists already and may be overwritten.
    for (int id = 0; id < 5; ++id)
        WriteSlot(id, "x");
    Saves().GatherSaveFiles();
    ASSERT_EQ(Saves().GetNumSaves(true), 5);
    EXPECT_EQ(Saves().GetNumSaves(false), 4);
    EXPECT_FALSE(SaveAndWait(7));
    EXPECT_EQ(events, (std::vector<std::string>{"Fail 7"}));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot save - maximum number of save files has already been reached."));
    // Cleared so that the next comparison sees the events of the second save alone.
    events.clear();
    EXPECT_TRUE(SaveAndWait(2));
    EXPECT_EQ(events, (std::vector<std::string>{"Before 2", "After 2"}));
    EXPECT_TRUE(ReadSlot(2).starts_with("Binary"));
}

TEST_F(SaveText, UpdateTimesSortNewestFirstAndStayPositive) {
    struct Case {
        int64_t seconds;
        int stored;
    };
    // The key is 2147483647 minus the seconds, so a later time gives a smaller key and an
    // ascending sort puts the newest first. One second gives 2147483646. Times at or past the
    // maximum are held at 1, because 0 is kept for "no time", which is also what zero and negative
    // seconds give.
    const std::vector<Case> cases = {
        {0, 0}, {-5, 0}, {1, 2147483646}, {2147483647, 1}, {int64_t{1} << 40, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Kel::SaveFile(1, 0, "", "", nullptr, "", c.seconds).updatedTime, c.stored) << c.seconds;
    // A write today keeps a positive key below the key of an older write.
    const auto now = std::chrono::system_clock::now();
    const Kel::SaveFile newer(1, 0, "", "", nullptr, "", Kel::SecondsSince2015(now));
    // One day is 86400 seconds less, which makes the older key larger by the same amount.
    const Kel::SaveFile older(2, 0, "", "", nullptr, "", Kel::SecondsSince2015(now - std::chrono::hours(24)));
    EXPECT_GT(newer.updatedTime, 0);
    EXPECT_LT(newer.updatedTime, older.updatedTime);
}

TEST_F(SaveText, TimeTextsFollowTheSetting) {
    Kel::SaveFileHandler_SystemFile store;
    const auto time = std::chrono::system_clock::now();
    settings->saveTimeDisplay = Kel::SaveTimeDisplay::None;
    EXPECT_EQ(store.GetTimeString(time), "");
    settings->saveTimeDisplay = Kel::SaveTimeDisplay::DateOnly;
    EXPECT_EQ(store.GetTimeString(time), " (" + Kel::FormatTime(time, "MM/dd/yyyy") + ")");
    settings->saveTimeDisplay = Kel::SaveTimeDisplay::CustomFormat;
    settings->customSaveFormat = "yyyy-MM-dd HH:mm";
    const std::string custom = store.GetTimeString(time);
    // Only the length and one dash are checked, so the result does not depend on the clock. In "
    // (2026-01-01 00:00)" the space and bracket take indexes 0 and 1 and the year 2 to 5, which
    // puts the first dash at 6.
    ASSERT_EQ(custom.size(), std::string(" (2026-01-01 00:00)").size()) << custom;
    EXPECT_EQ(custom[6], '-');
    // The autosave is listed without an update time but with the time in its label.
    settings->saveTimeDisplay = Kel::SaveTimeDisplay::DateOnly;
    WriteSlot(0, "x");
    WriteSlot(1, "x");
    const auto autosave = store.GetSaveFile(0, 0);
    const auto slot = store.GetSaveFile(1, 0);
    ASSERT_TRUE(autosave && slot);
    EXPECT_EQ(autosave->updatedTime, 0);
    EXPECT_TRUE(autosave->label.starts_with("Autosave ("));
    EXPECT_GT(slot->updatedTime, 0);
    EXPECT_TRUE(slot->label.starts_with("Save 1 ("));
}

TEST_F(SaveText, XmlTextsAreReadAsXmlWhateverTheFormat) {
    Kel::OptionsData options(3);
    // The phrase that marks a text as XML is also put into a value, where it must do no harm to a
    // real XML text.
    options.label = "xml version in a value";
    const std::string xml = Kel::FileFormatHandler_Xml().SerializeObject(options);
    auto back = Kel::Serializer::DeserializeObject<Kel::OptionsData>(xml);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ID, 3);
    // A text that merely mentions "xml version" is taken for XML, and is no record.
    EXPECT_EQ(Kel::Serializer::DeserializeObject<Kel::OptionsData>("Binary{\"label\": \"xml version\"}"),
              nullptr);
    EXPECT_NE(Kel::Serializer::DeserializeObject<Kel::OptionsData>(Kel::Serializer::SerializeObject(options)),
              nullptr);
}

// The saved picture is the frame as drawn: here a red wall filling the view.
TEST_F(SaveText, TheSavedPictureShowsTheScene) {
    Ostra::Screen::SetSize(64, 36);
    settings->saveScreenshots = Kel::SaveScreenshots::Always;
    AddGameScene("Lit", [] {
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera->AddComponent<Ostra::Camera>()->SetOrthographic(true);
        camera->AddComponent<Kel::MainCamera>();
        auto red = std::make_shared<Ostra::Texture2D>(2, 2);
        red->SetPixels(std::vector<Ostra::Color>(4, Ostra::Color::red()));
        red->Apply();
        // The sprite is only 2 by 2 pixels. Sliced mode lets the size field set the drawn size, so
        // the wall reaches past the edges of the view.
        auto* wall = Ostra::SceneObject::Create("Wall")->AddComponent<Ostra::SpriteRenderer>();
        wall->sprite = Ostra::Sprite::Create(red, Ostra::Rect(0, 0, 2, 2));
        wall->drawMode = Ostra::SpriteDrawMode::Sliced;
        wall->size = {40.0f, 40.0f};
    });
    LoadAndRun("Lit", 2);
    ASSERT_TRUE(SaveAndWait(1));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Ostra::Files::ReadAllBytes((dataFolder / "Test_1.jpg").string(), bytes));
    Ostra::ImageRGBA picture;
    ASSERT_TRUE(Ostra::Jpeg::Decode(bytes, picture));
    ASSERT_EQ(picture.width, 64);
    // Four bytes per pixel, row after row: at 64 by 36 this is (18 * 64 + 32) * 4 = 4736, the red
    // byte of the middle pixel, with green next to it. The limits 200 and 60 leave room for JPEG's
    // colour loss.
    const size_t middle = (static_cast<size_t>(picture.height / 2) * picture.width + picture.width / 2) * 4;
    EXPECT_GT(picture.pixels[middle], 200);
    EXPECT_LT(picture.pixels[middle + 1], 60);
    EXPECT_TRUE(log.Contains("Saved screenshot: " + (dataFolder / "Test_1.jpg").string()));
}

TEST_F(SaveText, PathsBecomeTextAndBack) {
    auto* path = Ostra::SceneObject::Create("Route")->AddComponent<Kel::Paths>();
    // Nodes are separated by '|' and coordinates by ':', with numbers in short form, so 0.1f is
    // written as 0.1.
    path->nodes = {{1.5f, 0, -2}, {0.1f, 3, 4}};
    EXPECT_EQ(Kel::Serializer::CreatePathData(*path), "1.5:0:-2|0.1:3:4");
    path->nodes.clear();
    EXPECT_EQ(Kel::Serializer::CreatePathData(*path), "");

    path->pathType = Kel::Kel_PathType::Loop;
    path->nodePause = 2;
    // No text at all returns null and leaves the path as it is, so Loop stays. A text that is
    // present, even an empty one, replaces the nodes.
    EXPECT_EQ(Kel::Serializer::RestorePathData(path, std::nullopt), nullptr);
    EXPECT_EQ(path->pathType, Kel::Kel_PathType::Loop);
    // Restoring also puts the path type, affectY and the pause back to fixed values. In "x:5" the
    // unreadable x becomes 0 and the missing third coordinate is 0 too, giving (0, 5, 0).
    ASSERT_EQ(Kel::Serializer::RestorePathData(path, "1:2:3|x:5"), path);
    EXPECT_EQ(path->pathType, Kel::Kel_PathType::ForwardOnly);
    EXPECT_TRUE(path->affectY);
    EXPECT_FLOAT_EQ(path->nodePause, 0.0f);
    EXPECT_EQ(path->nodes, (std::vector<Ostra::Vector3>{{1, 2, 3}, {0, 5, 0}}));
    Kel::Serializer::RestorePathData(path, "");
    EXPECT_TRUE(path->nodes.empty());
}

} // namespace
} // namespace KelTest
