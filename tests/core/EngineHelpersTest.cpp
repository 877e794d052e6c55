#include "tests/support/kel/KelFixture.h"

#include "actionlists/ActionListAsset.h"
#include "core/AssetLoader.h"
#include "core/KelScreen.h"
#include "core/LerpUtils.h"
#include "core/OstraVersionHandler.h"
#include "core/SettingsManager.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

#include <memory>

namespace KelTest {
namespace {

using Kel::OstraVersionHandler;

class EngineHelpers : public KelTest {};

TEST_F(EngineHelpers, PersistentObjectsCountAsActiveOnlyWhenAsked) {
    Ostra::SceneObject* kept = Ostra::SceneObject::Create("Kept");
    Ostra::DontDestroyOnLoad(kept);
    EXPECT_TRUE(OstraVersionHandler::ObjectIsInActiveScene(kept, true));
    EXPECT_FALSE(OstraVersionHandler::ObjectIsInActiveScene(kept, false));
    EXPECT_TRUE(OstraVersionHandler::ObjectIsInActiveScene(Ostra::SceneObject::Create("Here"), false));
    EXPECT_FALSE(OstraVersionHandler::ObjectIsInActiveScene(nullptr, true));
}

TEST_F(EngineHelpers, FoldersMustStandAtTheOriginAndHaveAnUnderscore) {
    Ostra::SceneObject* sounds = Ostra::SceneObject::Create("_Sounds");
    Ostra::SceneObject* plain = Ostra::SceneObject::Create("Sounds");
    Ostra::SceneObject* item = Ostra::SceneObject::Create("Bell");
    EXPECT_FALSE(OstraVersionHandler::PutInFolder(item, "Sounds"));
    EXPECT_EQ(plain->transform().childCount(), 0);
    sounds->transform().SetPosition({1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(OstraVersionHandler::PutInFolder(item, "_Sounds"));
    sounds->transform().SetPosition(Ostra::Vector3::zero());
    EXPECT_TRUE(OstraVersionHandler::PutInFolder(item, "_Sounds"));
    EXPECT_EQ(item->transform().parent(), &sounds->transform());
    EXPECT_FALSE(OstraVersionHandler::PutInFolder(item, ""));
}

TEST_F(EngineHelpers, FloatLerpRunsAtItsSpeed) {
    Kel::LerpUtils::FloatLerp linear(true);
    float value = 0.0f;
    // Steps of 1/64 s add up exactly, so the run ends after one second.
    for (int frame = 0; frame < 64; ++frame) {
        RunFrames(1, 1.0f / 64.0f);
        value = linear.Update(value, 10.0f, 2.0f);
        if (frame == 31) {
            EXPECT_FLOAT_EQ(value, 5.0f);
        }
    }
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(linear.isRunning);

    Kel::LerpUtils::FloatLerp easing(false);
    value = 0.0f;
    for (int frame = 0; frame < 32; ++frame) {
        RunFrames(1, 1.0f / 64.0f);
        value = easing.Update(value, 10.0f, 2.0f);
    }
    EXPECT_NEAR(value, 7.5f, 1e-3f);

    // A new target restarts the run from the current value.
    RunFrames(1, 0.02f);
    const float restarted = easing.Update(value, 20.0f, 2.0f);
    EXPECT_FLOAT_EQ(easing.startValue, value);
    EXPECT_LT(restarted, value + 1.0f);
    EXPECT_FLOAT_EQ(easing.End(restarted, 20.0f), 20.0f);
    EXPECT_FLOAT_EQ(easing.End(3.0f, 20.0f), 3.0f);
}

TEST_F(EngineHelpers, AssetKeysAndLookups) {
    auto intro = std::make_shared<Kel::ActionListAsset>("Intro");
    Ostra::Resources::Add("SaveableData/ActionLists/Intro", intro);
    EXPECT_EQ(Kel::AssetLoader::GetAssetInstanceID(intro.get()), "Kel.ActionListAssetIntro");
    Kel::ActionListAsset copy("Intro (Instance)");
    EXPECT_EQ(Kel::AssetLoader::GetAssetInstanceID(&copy), "Kel.ActionListAssetIntro");
    EXPECT_EQ(Kel::AssetLoader::GetAssetInstanceID(nullptr), "");
    EXPECT_EQ(Kel::AssetLoader::RetrieveActionListAssets("Kel.ActionListAssetIntro"), intro);
    EXPECT_EQ(Kel::AssetLoader::RetrieveActionListAssets("Intro"), intro);
    auto other = std::make_shared<Kel::ActionListAsset>("Other");
    EXPECT_EQ(Kel::AssetLoader::RetrieveAsset(other, "Intro"), intro);
    EXPECT_EQ(Kel::AssetLoader::RetrieveAsset(other, "Missing"), other);
    EXPECT_EQ(Kel::AssetLoader::RetrieveAsset(other, ""), other);
}

TEST_F(EngineHelpers, SafeAreaFollowsTheSetting) {
    RegisterManagers();
    Ostra::Screen::SetSize(800, 600);
    Ostra::Screen::SetSafeArea({10.0f, 20.0f, 700.0f, 500.0f});
    EXPECT_EQ(Kel::KelScreen::safeArea().x, 10.0f);
    settings->relyOnSafeArea = false;
    const Ostra::Rect whole = Kel::KelScreen::safeArea();
    EXPECT_EQ(whole.x, 0.0f);
    EXPECT_EQ(whole.width, 800.0f);
    EXPECT_EQ(whole.height, 600.0f);
}

} // namespace
} // namespace KelTest
