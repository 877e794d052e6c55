/*
 * Checks the small helpers between the game code and the engine: scene membership, folders, timed
 * blends, asset lookup, the safe area, the main camera, the cursor lock and 2D rays. A test
 * changes engine or settings state and reads the result back through the helper, often several
 * times in a row, so the order of steps within a test matters. The last three tests run one set of
 * checks over the table from AssetKinds, which hides the differences between asset types behind a
 * pair of functions.
 */
#include "tests/support/kel/KelFixture.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/AssetLoader.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/LerpUtils.h"
#include "core/OstraVersionHandler.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "interaction/CursorManager.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/LayerMask.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::OstraVersionHandler;

class EngineHelpers : public KelTest {};

TEST_F(EngineHelpers, PersistentObjectsCountAsActiveOnlyWhenAsked) {
    Ostra::SceneObject* kept = Ostra::SceneObject::Create("Kept");
    Ostra::DontDestroyOnLoad(kept);
    // The flag decides for objects moved out of the scene by DontDestroyOnLoad; an object still in
    // the scene counts even with false, and null never does.
    EXPECT_TRUE(OstraVersionHandler::ObjectIsInActiveScene(kept, true));
    EXPECT_FALSE(OstraVersionHandler::ObjectIsInActiveScene(kept, false));
    EXPECT_TRUE(OstraVersionHandler::ObjectIsInActiveScene(Ostra::SceneObject::Create("Here"), false));
    EXPECT_FALSE(OstraVersionHandler::ObjectIsInActiveScene(nullptr, true));
}

TEST_F(EngineHelpers, FoldersMustStandAtTheOriginAndHaveAnUnderscore) {
    Ostra::SceneObject* sounds = Ostra::SceneObject::Create("_Sounds");
    Ostra::SceneObject* plain = Ostra::SceneObject::Create("Sounds");
    Ostra::SceneObject* item = Ostra::SceneObject::Create("Bell");
    // A matching object stands at the origin, but its name lacks the underscore. The child count
    // then shows that the refusal left the item where it was.
    EXPECT_FALSE(OstraVersionHandler::PutInFolder(item, "Sounds"));
    EXPECT_EQ(plain->transform().childCount(), 0);
    // Moving the folder off the origin and back isolates the position rule: name and item stay the
    // same, and only the second attempt succeeds.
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
        // Update takes the current value and returns the next, so the result must be fed back in
        // each frame. At frame 31, 32 steps of 1/64 s have passed, which is half a second and half
        // of the way: 5 of 10.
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
    // Half a second of the easing run covers three quarters of the way where the linear one covers
    // half, in line with 1 - (1 - 0.5)^2 = 0.75. The tolerance allows for rounding in the curve.
    EXPECT_NEAR(value, 7.5f, 1e-3f);

    // A new target restarts the run from the current value.
    RunFrames(1, 0.02f);
    // The changed target is what triggers the restart. Had the run kept its old progress, it would
    // be about three quarters of the way from 7.5 to 20, near 16.9; the bound of value + 1 rules
    // that out.
    const float restarted = easing.Update(value, 20.0f, 2.0f);
    EXPECT_FLOAT_EQ(easing.startValue, value);
    EXPECT_LT(restarted, value + 1.0f);
    // End jumps to the target while a run is under way. The second call comes after that run has
    // ended, so it hands back the value it was given.
    EXPECT_FLOAT_EQ(easing.End(restarted, 20.0f), 20.0f);
    EXPECT_FLOAT_EQ(easing.End(3.0f, 20.0f), 3.0f);
}

TEST_F(EngineHelpers, AssetKeysAndLookups) {
    auto intro = std::make_shared<Kel::ActionListAsset>("Intro");
    Ostra::Resources::Add("SaveableData/ActionLists/Intro", intro);
    // A key is the type name followed directly by the asset's name. The suffix of an instantiated
    // copy is dropped, so copy and original share one key and saved data can refer to either.
    EXPECT_EQ(Kel::AssetLoader::GetAssetInstanceID(intro.get()), "Kel.ActionListAssetIntro");
    Kel::ActionListAsset copy("Intro (Instance)");
    EXPECT_EQ(Kel::AssetLoader::GetAssetInstanceID(&copy), "Kel.ActionListAssetIntro");
    EXPECT_EQ(Kel::AssetLoader::GetAssetInstanceID(nullptr), "");
    EXPECT_EQ(Kel::AssetLoader::RetrieveActionListAssets("Kel.ActionListAssetIntro"), intro);
    EXPECT_EQ(Kel::AssetLoader::RetrieveActionListAssets("Intro"), intro);
    auto other = std::make_shared<Kel::ActionListAsset>("Other");
    // The first argument supplies the asset type and is also the fallback: it comes back when the
    // name is missing or empty.
    EXPECT_EQ(Kel::AssetLoader::RetrieveAsset(other, "Intro"), intro);
    EXPECT_EQ(Kel::AssetLoader::RetrieveAsset(other, "Missing"), other);
    EXPECT_EQ(Kel::AssetLoader::RetrieveAsset(other, ""), other);
}

TEST_F(EngineHelpers, SafeAreaFollowsTheSetting) {
    RegisterManagers();
    Ostra::Screen::SetSize(800, 600);
    Ostra::Screen::SetSafeArea({10.0f, 20.0f, 700.0f, 500.0f});
    EXPECT_EQ(Kel::KelScreen::safeArea().x, 10.0f);
    // Without the setting, the inset rectangle set above is ignored and the full 800 x 600 screen
    // is returned, starting at 0.
    settings->relyOnSafeArea = false;
    const Ostra::Rect whole = Kel::KelScreen::safeArea();
    EXPECT_EQ(whole.x, 0.0f);
    EXPECT_EQ(whole.width, 800.0f);
    EXPECT_EQ(whole.height, 600.0f);
}

TEST_F(EngineHelpers, EngineMainCameraIsCachedOnlyWhenTheSettingsAskForIt) {
    RegisterManagers();
    Ostra::SceneObject* first = Ostra::SceneObject::Create("First");
    first->SetTag("MainCamera");
    Ostra::Camera* firstCamera = first->AddComponent<Ostra::Camera>();
    EXPECT_EQ(Kel::KickStarter::CameraMain(), firstCamera);
    EXPECT_EQ(Kel::KickStarter::CameraMainTransform(), &first->transform());

    // Uncached: every read asks the engine again.
    first->SetTag("Untagged");
    Ostra::SceneObject* second = Ostra::SceneObject::Create("Second");
    second->SetTag("MainCamera");
    Ostra::Camera* secondCamera = second->AddComponent<Ostra::Camera>();
    EXPECT_EQ(Kel::KickStarter::CameraMain(), secondCamera);

    settings->cacheCameraMain = true;
    // This read fills the cache. The tags are swapped right after it, so an uncached read would
    // now give the first camera, and the check below can tell the two apart.
    EXPECT_EQ(Kel::KickStarter::CameraMain(), secondCamera);
    second->SetTag("Untagged");
    first->SetTag("MainCamera");
    EXPECT_EQ(Kel::KickStarter::CameraMain(), secondCamera) << "kept while cached";

    Kel::KickStarter::SetCameraMain(nullptr);
    EXPECT_EQ(Kel::KickStarter::CameraMain(), secondCamera) << "none is ignored";
    Kel::KickStarter::SetCameraMain(firstCamera);
    EXPECT_EQ(Kel::KickStarter::CameraMain(), firstCamera);
    EXPECT_EQ(Kel::KickStarter::CameraMainTransform(), &first->transform()) << "the transform follows";

    // The second camera lost its tag earlier, so destroying the first leaves the engine with no
    // main camera. The cached camera is gone too and must not be handed out.
    Ostra::DestroyImmediate(first);
    EXPECT_EQ(Kel::KickStarter::CameraMain(), nullptr) << "no engine main camera is left";
}

TEST_F(EngineHelpers, CursorLockLeavesASoftwareCursorFreeWhenAsked) {
    const auto references = RegisterManagers();
    struct Case {
        Kel::CursorRendering rendering;
        bool lockSystemCursor;
        bool locked;
    };
    // The lockSystemCursor flag matters for software rendering alone: the second row asks for a
    // lock and stays free, while the third locks although the flag is off.
    const std::vector<Case> cases = {
        {Kel::CursorRendering::Software, true, true},
        {Kel::CursorRendering::Software, false, false},
        {Kel::CursorRendering::Hardware, false, true},
    };
    for (const Case& c : cases) {
        references->cursorManager->cursorRendering = c.rendering;
        references->cursorManager->lockSystemCursor = c.lockSystemCursor;
        // Unlocking first stops the lock of the previous row from passing for the result of this
        // one.
        OstraVersionHandler::SetCursorLock(false);
        EXPECT_FALSE(OstraVersionHandler::CursorLock());
        OstraVersionHandler::SetCursorLock(true);
        EXPECT_EQ(OstraVersionHandler::CursorLock(), c.locked)
            << "rendering " << static_cast<int>(c.rendering) << ", lockSystemCursor " << c.lockSystemCursor;
        EXPECT_EQ(Ostra::Cursor::lockState() == Ostra::CursorLockMode::Locked, c.locked);
    }
}

TEST_F(EngineHelpers, TwoDimensionalRaysSeeTriggersAndTakeOneHit) {
    Ostra::LayerMask::SetLayerName(8, "Walls");
    auto box = [](const std::string& name, float x, int layer, bool trigger) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->SetLayer(layer);
        object->transform().SetPosition({x, 0.0f, 0.0f});
        object->AddComponent<Ostra::BoxCollider2D>()->SetIsTrigger(trigger);
        return object;
    };
    // Along the ray the boxes stand in the order Hidden, Trigger, Wall, at x = 1, 2 and 4, which
    // differs from the order they are created in. A hit therefore shows that the nearest box
    // allowed by the mask was taken, not the oldest.
    box("Trigger", 2.0f, 0, true);
    box("Wall", 4.0f, 8, false);
    // The layer that plain queries pass over is still seen without a mask.
    box("Hidden", 1.0f, 2, false);

    const Ostra::RaycastHit2D any = OstraVersionHandler::Perform2DRaycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(any);
    EXPECT_EQ(any.collider->name(), "Hidden");

    const Ostra::RaycastHit2D defaults = OstraVersionHandler::Perform2DRaycast(
        {0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, Ostra::Physics2D::DefaultRaycastLayers);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults.collider->name(), "Trigger") << "triggers are included";

    const Ostra::RaycastHit2D walls = OstraVersionHandler::Perform2DRaycast(
        {0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, Ostra::LayerMask::GetMask({"Walls"}));
    ASSERT_TRUE(walls);
    EXPECT_EQ(walls.collider->name(), "Wall");

    // A ray of 0.2 stops short of the nearest box, and one at y = 5 passes above them all; both
    // give a result that tests as false.
    EXPECT_FALSE(OstraVersionHandler::Perform2DRaycast({0.0f, 0.0f}, {1.0f, 0.0f}, 0.2f));
    EXPECT_FALSE(OstraVersionHandler::Perform2DRaycast({0.0f, 5.0f}, {1.0f, 0.0f}, 10.0f));
}

// One asset kind: how to make an asset, its folder and its retrieval.
struct AssetKind {
    // Name of the folder below SaveableData/ in which assets of this kind are looked for.
    std::string folder;
    std::function<std::shared_ptr<Ostra::Object>(const std::string&)> make;
    // Takes a key or a plain name and returns null if nothing matches. Results are widened to
    // Object, so one loop can compare assets of different types.
    std::function<std::shared_ptr<Ostra::Object>(const std::string&)> retrieve;
};

std::vector<AssetKind> AssetKinds() {
    using Kel::AssetLoader;
    // For kinds whose constructor takes no name, here textures and materials. The lambdas that use
    // it capture it by copy, since they are stored in the table and run after this function has
    // returned.
    auto named = [](std::shared_ptr<Ostra::Object> asset, const std::string& name) {
        asset->SetName(name);
        return asset;
    };
    return {
        {"Textures",
         [named](const std::string& n) { return named(std::make_shared<Ostra::Texture2D>(4, 4), n); },
         [](const std::string& n) { return AssetLoader::RetrieveTextures(n); }},
        {"Audio", [](const std::string& n) { return Ostra::AudioClip::Create(n, 100, 1, 100, false); },
         [](const std::string& n) { return AssetLoader::RetrieveAudioClip(n); }},
        {"Animations", [](const std::string& n) { return std::make_shared<Ostra::AnimationClip>(n); },
         [](const std::string& n) { return AssetLoader::RetrieveAnimClips(n); }},
        {"Materials", [named](const std::string& n) { return named(std::make_shared<Ostra::Material>(), n); },
         [](const std::string& n) { return AssetLoader::RetrieveMaterials(n); }},
        {"ActionLists", [](const std::string& n) { return std::make_shared<Kel::ActionListAsset>(n); },
         [](const std::string& n) { return AssetLoader::RetrieveActionListAssets(n); }},
        {"Timelines", [](const std::string& n) { return std::make_shared<Ostra::TimelineAsset>(n); },
         [](const std::string& n) { return AssetLoader::RetrieveTimelines(n); }},
        {"VideoClips",
         [](const std::string& n) { return std::make_shared<Ostra::VideoClip>(n, 10, 10.0, 4, 4); },
         [](const std::string& n) { return AssetLoader::RetrieveVideoClips(n); }},
        {"Animators", [](const std::string& n) { return std::make_shared<Ostra::AnimatorController>(n); },
         [](const std::string& n) { return AssetLoader::RetrieveRuntimeAnimatorControllerAssets(n); }},
    };
}

TEST_F(EngineHelpers, EveryAssetKindIsFoundByKeyOrNameInItsFolder) {
    for (const AssetKind& kind : AssetKinds()) {
        const auto asset = kind.make("Saved");
        Ostra::Resources::Add("SaveableData/" + kind.folder + "/Saved", asset);
        // Outside the folder, so only found when the folder is empty.
        Ostra::Resources::Add("Elsewhere/" + kind.folder + "/Loose", kind.make("Loose"));
        // Both resources are added before the first retrieval, because that retrieval caches what
        // the search finds.
        const std::string key = Kel::AssetLoader::GetAssetInstanceID(asset.get());
        EXPECT_EQ(key, std::string(asset->TypeName()) + "Saved");
        EXPECT_EQ(kind.retrieve(key), asset) << kind.folder;
        EXPECT_EQ(kind.retrieve("Saved (Instance)"), asset) << kind.folder;
        EXPECT_EQ(kind.retrieve("Loose"), nullptr) << kind.folder << ": the folder is searched alone";
        EXPECT_EQ(kind.retrieve(""), nullptr) << kind.folder;

        // The kind of the file picks the search; a missing name gives the file back.
        const auto stand = kind.make("Stand-in");
        EXPECT_EQ(Kel::AssetLoader::RetrieveAsset(stand, key), asset) << kind.folder;
        EXPECT_EQ(Kel::AssetLoader::RetrieveAsset(stand, "Missing"), stand) << kind.folder;
    }
}

TEST_F(EngineHelpers, AnEmptyFolderSearchesEveryResourceOfTheKind) {
    for (const AssetKind& kind : AssetKinds()) {
        const auto loose = kind.make("Loose");
        Ostra::Resources::Add("Elsewhere/" + kind.folder + "/Loose", loose);
        // Nothing was put in the kind's own folder, so the search widens to all resources. In the
        // test above, one asset in that folder was enough to keep Loose from being found.
        EXPECT_EQ(kind.retrieve("Loose"), loose) << kind.folder;
    }
}

TEST_F(EngineHelpers, UnloadingDropsEveryCacheButTheVideoClips) {
    const std::vector<AssetKind> kinds = AssetKinds();
    for (const AssetKind& kind : kinds) {
        Ostra::Resources::Add("SaveableData/" + kind.folder + "/First", kind.make("First"));
        // Besides checking First, this call fills the kind's cache, without which the next check
        // would find Later.
        ASSERT_NE(kind.retrieve("First"), nullptr);
        // Cached now: a later resource is not seen until the caches go.
        Ostra::Resources::Add("SaveableData/" + kind.folder + "/Later", kind.make("Later"));
        EXPECT_EQ(kind.retrieve("Later"), nullptr) << kind.folder;
    }
    // One call clears the caches for all kinds, so they are filled in one loop and checked in
    // another.
    Kel::AssetLoader::UnloadAssets();
    for (const AssetKind& kind : kinds) {
        // The video list survives unloading, so Later stays unknown there although it is in the
        // right folder.
        if (kind.folder == "VideoClips")
            EXPECT_EQ(kind.retrieve("Later"), nullptr) << "the video list is kept";
        else
            EXPECT_NE(kind.retrieve("Later"), nullptr) << kind.folder;
    }
}

} // namespace
} // namespace KelTest
