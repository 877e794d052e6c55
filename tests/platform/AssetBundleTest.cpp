#include "platform/AssetBundle.h"
#include "platform/AudioClip.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Ostra;

class AssetBundles : public KelTest::EngineTest {
protected:
    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = (dataFolder / name).string();
        std::ofstream(path) << content;
        return path;
    }
};

TEST_F(AssetBundles, GiveTheirAssetsByNameAndType) {
    const std::string path = Write("voices_fr", R"({"assets": [
        {"name": "Narrator7", "type": "AudioClip", "samples": 88200, "channels": 2, "frequency": 44100},
        {"name": "Narrator7", "type": "TextAsset", "text": "0 A"},
        {"name": "Odd", "type": "Mesh"}]})");
    const auto request = LoadAssetBundleFromFileAsync(path);
    ASSERT_TRUE(request->isDone());
    const std::shared_ptr<AssetBundle>& bundle = request->assetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "voices_fr");
    const auto clip = bundle->LoadAsset<AudioClip>("Narrator7");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Narrator7")->text(), "0 A");
    EXPECT_EQ(bundle->LoadAsset<AudioClip>("Odd"), nullptr) << "kinds it does not know are left out";
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"Narrator7", "Narrator7"}));
    bundle->Unload();
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_EQ(bundle->LoadAsset<AudioClip>("Narrator7"), nullptr);
    EXPECT_NE(clip, nullptr) << "what was taken out stays with its holder";
}

TEST_F(AssetBundles, AMissingOrBrokenFileGivesNoneWithAWarning) {
    const struct {
        std::string file;
        std::string content;
        std::string warning;
    } cases[] = {
        {"absent", "", "cannot be read"},
        {"broken", "{not json", "is not an asset bundle"},
        {"noassets", R"({"things": []})", "is not an asset bundle"},
        {"channels", R"({"assets": [{"name": "a", "type": "AudioClip", "channels": "x"}]})",
         "has a size that is not a whole number in range"},
        {"name", R"({"assets": [{"name": 5, "type": "TextAsset"}]})", "an asset's name is not a text"},
        {"type", R"({"assets": [{"name": "a", "type": [1]}]})", "the type of 'a' is not a text"},
        {"text", R"({"assets": [{"name": "a", "type": "TextAsset", "text": {}}]})", "is not a text"},
        {"huge", R"({"assets": [{"name": "a", "type": "AudioClip", "samples": 1e300}]})",
         "not a whole number in range"},
        {"toolong", R"({"assets": [{"name": "a", "type": "AudioClip", "samples": 4294967296}]})",
         "not a whole number in range"},
        {"entry", R"({"assets": [3]})", "an entry is not an object"},
        {"empty clip", R"({"assets": [{"name": "a", "type": "AudioClip", "samples": 0}]})", "cannot be made"},
    };
    for (const auto& c : cases) {
        const std::string path =
            c.file == "absent" ? (dataFolder / "absent").string() : Write(c.file, c.content);
        EXPECT_EQ(LoadAssetBundleFromFileAsync(path)->assetBundle(), nullptr) << c.file;
        EXPECT_TRUE(log.Contains(LogType::Warning, c.warning)) << c.file;
    }
}

} // namespace
