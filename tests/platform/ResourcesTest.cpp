/*
 * Checks how assets are found by path and type, whether they were registered in code, read from
 * text files under the root, or built from a template. The fixture writes a small level file and
 * points the root at its folder. The template test reads the recorder trace to see when new
 * objects wake. A last test, which needs no engine, covers creating classes by registered name.
 */
#include "platform/Resources.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "tests/platform/Recorder.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

using namespace Ostra;
using KelTest::Recorder;
using ::testing::ElementsAre;

// A minimal asset type for the lookups. The inherited constructors let it be made with or without
// a name, which the name test relies on.
class Sprite : public Object {
public:
    using Object::Object;
    std::string_view TypeName() const override { return "Ostra.Sprite"; }
};

class ResourcesTest : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(dataFolder / "resources");
        std::filesystem::create_directories(dataFolder / "resources" / "levels");
        std::ofstream(dataFolder / "resources" / "levels" / "0.txt") << "line one\nline two\n";
    }
    void TearDown() override {
        // The root is static and would otherwise still point at this test's folder in the next
        // one.
        Resources::SetRoot("resources");
        EngineTest::TearDown();
    }
};

TEST_F(ResourcesTest, RegisteredAssetsByNameTypeAndFolder) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>("Named");
    Resources::Add("SaveableData/Textures/a", a);
    Resources::Add("SaveableData/Textures/b", b);
    Resources::Add("Other/c", std::make_shared<Sprite>());
    // The same path as the first sprite but another type: both stay registered, and the type asked
    // for decides which one Load returns.
    Resources::Add("SaveableData/Textures/a", std::make_shared<TextAsset>("a", "text"));

    // An asset without a name takes the last part of its path, while one that has a name keeps it.
    EXPECT_EQ(a->name(), "a");
    EXPECT_EQ(b->name(), "Named");
    EXPECT_EQ(Resources::Load<Sprite>("SaveableData/Textures/a"), a);
    EXPECT_EQ(Resources::Load<TextAsset>("SaveableData/Textures/a")->text(), "text");
    EXPECT_EQ(Resources::Load<Sprite>("missing"), nullptr);
    EXPECT_THAT(Resources::LoadAll<Sprite>("SaveableData/Textures"), ElementsAre(a, b));
    // An empty folder matches everything, and the type then filters: three sprites, without the
    // text asset.
    EXPECT_EQ(Resources::LoadAll<Sprite>("").size(), 3u);
    EXPECT_TRUE(Resources::LoadAll<Sprite>("SaveableData/Text").empty()) << "folders match whole names";
}

TEST_F(ResourcesTest, TextAssetsComeFromFilesUnderTheRootWithoutExtension) {
    auto level = Resources::Load<TextAsset>("levels/0");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->text(), "line one\nline two\n");
    EXPECT_EQ(level->name(), "0");
    EXPECT_EQ(Resources::Load<TextAsset>("levels/0"), level) << "cached while held";
    // Parent steps, absolute paths, empty paths and empty parts are refused by form.
    // "levels/../levels/0" gives null although it would lead to a file that exists.
    for (const char* bad : {"../secret", "/etc/passwd", "levels/../levels/0", "", "levels//0"})
        EXPECT_EQ(Resources::Load<TextAsset>(bad), nullptr) << bad;
    const Object* raw = level.get();
    level.reset();
    // No one outside holds the asset after the reset, so this drops it, and the unload by address
    // below finds nothing to remove.
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(Resources::UnloadAsset(raw));
}

TEST_F(ResourcesTest, TemplatesBuildFreshTreesThatWakeBeforeInstantiateReturns) {
    Recorder::Trace().clear();
    // The builder runs once per Instantiate and fills in the root it is given. Its "built" entry
    // comes before any Awake, which shows that waking waits until the whole tree exists.
    Resources::AddTemplate("PersistentEngine", [](SceneObject& root) {
        root.AddComponent<Recorder>();
        SceneObject* child = SceneObject::Create("Part");
        child->transform().SetParent(&root.transform());
        child->AddComponent<Recorder>();
        Recorder::Trace().push_back("built");
    });
    auto t = Resources::Load<Template>("PersistentEngine");
    ASSERT_TRUE(t);
    SceneObject* first = t->Instantiate(Vector3(1, 2, 3), Quaternion::identity());
    SceneObject* second = t->Instantiate();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "PersistentEngine(Clone)");
    EXPECT_EQ(first->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(first->transform().childCount(), 1);
    // The parent wakes before its child, and each object gets Awake and OnEnable together. There
    // is no Start, because no frame has run.
    EXPECT_THAT(Recorder::Trace(),
                ElementsAre("built", "PersistentEngine(Clone).Awake", "PersistentEngine(Clone).OnEnable",
                            "Part.Awake", "Part.OnEnable", "built", "PersistentEngine(Clone).Awake",
                            "PersistentEngine(Clone).OnEnable", "Part.Awake", "Part.OnEnable"));
}

struct Strategy {
    // Needed so that an object created by name can be destroyed through a Strategy pointer.
    virtual ~Strategy() = default;
    virtual std::string Name() const = 0;
};
struct StrategyA : Strategy {
    std::string Name() const override { return "A"; }
};
// The string is the key for Create and need not equal the class name. It is taken from here on, so
// registering it again in the test returns false.
OSTRA_REGISTER_TYPE(Strategy, StrategyA, "Kel.StrategyA")

TEST(TypeRegistry, CreatesRegisteredClassesByName) {
    auto made = TypeRegistry<Strategy>::Create("Kel.StrategyA");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Name(), "A");
    EXPECT_EQ(TypeRegistry<Strategy>::Create("StrategyB"), nullptr);
    EXPECT_FALSE(TypeRegistry<Strategy>::Register<StrategyA>("Kel.StrategyA")) << "a name registers once";
}

} // namespace
