/*
 * Checks how components are found by the number of their identity, and how lists of values are
 * turned into text and back. Most tests begin with StartWithSubScene, which loads a main scene
 * and, if asked, a second one beside it that reuses the number 42, so that a lookup has to choose.
 * The last test looks at identities under a canvas that persists across loads.
 */
#include "tests/support/kel/KelFixture.h"

#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "gamedata/Variables.h"
#include "persistence/Remember.h"
#include "persistence/SceneChanger.h"
#include "persistence/SubScene.h"
#include "platform/Canvas.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::ConstantID;

void MakeIdentity(const std::string& name, int id) {
    Ostra::SceneObject::Create(name)->AddComponent<ConstantID>()->constantID = id;
}

class Identities : public KelTest {
protected:
    // Both scenes are registered either way, but Cellar is loaded only on request, and additively,
    // so that Main stays. The frame run afterwards lets it start before it is looked up. A failed
    // ASSERT here leaves this helper only; the calling test goes on.
    void StartWithSubScene(bool openSubScene) {
        RegisterManagers();
        AddGameScene("Main", [] { MakeIdentity("MainDoor", 42); });
        Ostra::SceneManager::AddToBuild("Cellar", [](Ostra::Scene) {
            MakeSceneEngine("CellarEngine");
            MakeIdentity("CellarDoor", 42);
            MakeIdentity("CellarOnly", 7);
        });
        LoadAndRun("Main");
        if (!openSubScene) return;
        Ostra::SceneManager::LoadScene("Cellar", Ostra::LoadSceneMode::Additive);
        RunFrames(1);
        cellar = Ostra::SceneManager::GetSceneByName("Cellar");
        auto* subScene = Ostra::FindObjectOfType<Kel::SubScene>();
        ASSERT_NE(subScene, nullptr);
        // The scene was loaded through the engine and not through the scene changer, so the
        // changer's list of open sub-scenes is filled by hand.
        Kel::KickStarter::sceneChanger()->subScenes.emplace_back(subScene);
    }
    // Set only when the sub-scene was opened.
    Ostra::Scene cellar;
};

TEST_F(Identities, LookupsPreferTheMainSceneWhileASubSceneIsOpen) {
    StartWithSubScene(true);
    ASSERT_NE(ConstantID::GetComponent(42), nullptr);
    EXPECT_EQ(ConstantID::GetComponent(42)->name(), "MainDoor");
    EXPECT_EQ(ConstantID::GetComponent(7)->name(), "CellarOnly");
    // 0 stands for no identity and finds nothing.
    EXPECT_EQ(ConstantID::GetComponent(0), nullptr);
    EXPECT_EQ(ConstantID::GetComponent(42, cellar, false)->name(), "CellarDoor");
    EXPECT_EQ(ConstantID::GetComponent(99, cellar, false), nullptr);
    const Ostra::Scene main = Ostra::SceneManager::GetSceneByName("Main");
    // The last argument says whether other scenes may be searched after the given one. Number 7
    // exists only in Cellar, so asking in Main gives null with false and CellarOnly with true.
    EXPECT_EQ(ConstantID::GetComponent(7, main, false), nullptr);
    EXPECT_EQ(ConstantID::GetComponent(7, main, true)->name(), "CellarOnly");
    // The plural lookups gather matches and prefer no scene: 42 is found in both scenes, once when
    // limited to Cellar, and Cellar holds two identities whatever their number.
    EXPECT_EQ(ConstantID::GetComponents<ConstantID>(42).size(), 2u);
    EXPECT_EQ(ConstantID::GetComponents<ConstantID>(42, cellar).size(), 1u);
    EXPECT_EQ(ConstantID::GetComponents<ConstantID>(cellar).size(), 2u);
}

TEST_F(Identities, WithoutSubScenesTheSceneIsIgnored) {
    StartWithSubScene(false);
    const Ostra::Scene other = Ostra::SceneManager::CreateScene("Elsewhere");
    // Elsewhere is empty and false forbids a wider search, yet MainDoor is found: with no
    // sub-scene listed, the scene argument has no effect.
    ASSERT_NE(ConstantID::GetComponent(42, other, false), nullptr);
    EXPECT_EQ(ConstantID::GetComponent(42, other, false)->name(), "MainDoor");
}

TEST_F(Identities, DisabledIdentitiesAreNotFoundAndTypedLookupsNeedTheType) {
    StartWithSubScene(false);
    ConstantID* door = ConstantID::GetComponent(42);
    ASSERT_NE(door, nullptr);
    // A typed lookup wants the component on the same object as the identity, so it fails until
    // Variables is added to the door.
    EXPECT_EQ(ConstantID::GetComponent<Kel::Variables>(42), nullptr);
    door->sceneObject().AddComponent<Kel::Variables>();
    EXPECT_NE(ConstantID::GetComponent<Kel::Variables>(42), nullptr);
    door->sceneObject().SetActive(false);
    EXPECT_EQ(ConstantID::GetComponent(42), nullptr);
    door->sceneObject().SetActive(true);
    EXPECT_EQ(ConstantID::GetComponent(42), door);
}

TEST_F(Identities, ArrayTexts) {
    // The pipe separates entries, so a pipe inside an entry is written as *PIPE* and restored on
    // reading.
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<std::string>{"a|b", "c"}), "a*PIPE*b|c");
    EXPECT_EQ(ConstantID::StringToStringArray("a*PIPE*b|c"), (std::vector<std::string>{"a|b", "c"}));
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<bool>{true, false}), "True|False");
    // Bad entries keep their place instead of being dropped: an unknown word reads as true here,
    // and a non-number reads as 0 in the integer list below.
    EXPECT_EQ(ConstantID::StringToBoolArray("True|Maybe|False"), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<int>{3, -4}), "3|-4");
    EXPECT_EQ(ConstantID::StringToIntArray("3|-4|x"), (std::vector<int>{3, -4, 0}));
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<float>{0.5f, 1e-5f}), "0.5|1E-05");
    EXPECT_EQ(ConstantID::StringToFloatArray("0.5|1E-05"), (std::vector<float>{0.5f, 1e-5f}));
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<int>{}), "");
    EXPECT_TRUE(ConstantID::StringToIntArray("").empty());
}

TEST_F(Identities, SaveComponentsUnderAPersistentMenuCanvasStayRegistered) {
    StartWithSubScene(false);
    Ostra::SceneObject* canvas = Ostra::SceneObject::Create("MenuCanvas");
    canvas->AddComponent<Ostra::UI::Canvas>();
    Ostra::DontDestroyOnLoad(canvas);
    auto under = [canvas](const std::string& name, int id, bool remember) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->transform().SetParent(&canvas->transform());
        // Remember is a kind of ConstantID, so both branches give an identity whose number can be
        // set the same way.
        ConstantID* identity =
            remember ? object->AddComponent<Kel::Remember>() : object->AddComponent<ConstantID>();
        identity->constantID = id;
        return object;
    };
    Ostra::SceneObject* slider = under("Slider", 50, true);
    Ostra::SceneObject* plain = under("Plain", 51, false);
    // A canvas in the scene itself is not kept across loads.
    Ostra::SceneObject* sceneCanvas = Ostra::SceneObject::Create("SceneCanvas");
    sceneCanvas->AddComponent<Ostra::UI::Canvas>();
    Ostra::SceneObject* local = Ostra::SceneObject::Create("Local");
    local->transform().SetParent(&sceneCanvas->transform());
    local->AddComponent<Kel::Remember>()->constantID = 52;

    auto& registry = Kel::KickStarter::stateHandler()->ConstantIDManagerView();
    // Slider alone meets both conditions. Plain sits under the persistent canvas but is no
    // Remember, and Local is a Remember under a canvas that belongs to the scene.
    ASSERT_EQ(registry.MenuConstantIDs().size(), 1u);
    EXPECT_EQ(registry.MenuConstantIDs()[0]->name(), "Slider");

    for (Ostra::SceneObject* object : {slider, plain, local})
        object->SetActive(false);
    EXPECT_NE(ConstantID::GetComponent(50), nullptr) << "the menu's identity outlives its disable";
    EXPECT_EQ(ConstantID::GetComponent(51), nullptr);
    EXPECT_EQ(ConstantID::GetComponent(52), nullptr);
    // The slider's object is inactive by now and is still counted.
    EXPECT_EQ(registry.template GetPersistentButNotPlayerComponents<Kel::Remember>().size(), 1u);
}

} // namespace
} // namespace KelTest
