/*
 * Checks what renderers report without drawing anything: sprite and world bounds, material
 * instances and properties, sorting layers, blend shape weights and visibility. Each test builds
 * its objects through SceneObject::Create, changes one setting at a time and reads the result
 * back. Refused input shows up as a fallback value together with an entry in the fixture's log, so
 * those tests check both.
 */
#include "platform/Renderer.h"

#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "tests/platform/MathPrinters.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Ostra;

class Renderers : public KelTest::EngineTest {
protected:
    // Sprite rectangles in these tests are measured against this size of 256 by 128 pixels.
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(256, 128);
};

TEST_F(Renderers, SpriteBoundsFromPixelsPerUnitAndPivot) {
    struct Case {
        Rect rect;
        Vector2 pivot;
        float pixelsPerUnit;
        Vector3 center;
        Vector3 size;
    };
    // Size is the rectangle divided by pixels per unit, and the centre is (0.5 - pivot) times that
    // size. In the third row 200 x 100 at 50 gives 4 x 2, and a pivot on the bottom edge puts the
    // centre 1 above it. That rectangle ends exactly at the texture's corner (56 + 200 = 256, 28 +
    // 100 = 128), which is still allowed, and its offset does not move the bounds.
    const std::vector<Case> cases = {
        {{0, 0, 200, 100}, {0.5f, 0.5f}, 100.0f, {0, 0, 0}, {2, 1, 0}},
        {{0, 0, 200, 100}, {0.0f, 0.0f}, 100.0f, {1, 0.5f, 0}, {2, 1, 0}},
        {{56, 28, 200, 100}, {0.5f, 0.0f}, 50.0f, {0, 1, 0}, {4, 2, 0}},
        {{0, 0, 64, 64}, {1.0f, 1.0f}, 32.0f, {-1, -1, 0}, {2, 2, 0}},
    };
    for (const Case& c : cases) {
        auto sprite = Sprite::Create(texture, c.rect, c.pivot, c.pixelsPerUnit);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->bounds().center, c.center);
        EXPECT_EQ(sprite->bounds().size(), c.size);
    }
}

TEST_F(Renderers, SpriteCreateRefusesBadInput) {
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1)), nullptr);
    // The rectangle would end at x = 300, beyond the texture's width of 256.
    EXPECT_EQ(Sprite::Create(texture, Rect(200, 0, 100, 10)), nullptr);
    EXPECT_EQ(Sprite::Create(texture, Rect(0, 0, 10, 10), {0.5f, 0.5f}, 0.0f), nullptr);
    // One error for each refused call: no texture, a rectangle outside it, and zero pixels per
    // unit.
    EXPECT_EQ(log.Count(LogType::Error), 3);
}

TEST_F(Renderers, SpriteRendererWorldBoundsFollowTransformAndFlip) {
    auto* object = SceneObject::Create("Hero");
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Create(texture, Rect(0, 0, 200, 100), {0.0f, 0.0f}, 100.0f);
    object->transform().SetPosition({10, 0, 0});
    object->transform().SetLocalScale({2, 2, 1});
    // The local centre (1, 0.5) doubles to (2, 1) and then moves by 10 along x.
    EXPECT_EQ(renderer->bounds().center, Vector3(12, 1, 0));
    EXPECT_EQ(renderer->bounds().size(), Vector3(4, 2, 0));

    renderer->flipX = true;
    // The flip mirrors around the pivot, not around the sprite's middle, so the centre goes from
    // 10 + 2 to 10 - 2.
    EXPECT_EQ(renderer->bounds().center, Vector3(8, 1, 0));

    renderer->drawMode = SpriteDrawMode::Sliced;
    renderer->size = {3, 1};
    // In sliced mode the renderer's own size replaces the sprite's 2 x 1, and the scale still
    // applies: 3 x 1 becomes 6 x 2.
    EXPECT_EQ(renderer->bounds().size(), Vector3(6, 2, 0));
}

TEST_F(Renderers, MaterialInstanceIsMadeOnceAndNamed) {
    auto shared = std::make_shared<Material>("Sprites/Default");
    shared->SetName("Skin");
    auto* renderer = SceneObject::Create("Box")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);

    // The first call copies the shared material and puts the copy in its place. Later calls return
    // that same copy, and sharedMaterial() returns it too.
    auto instance = renderer->material();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(instance->name(), "Skin (Instance)");
    EXPECT_EQ(instance->shader, "Sprites/Default");
    EXPECT_EQ(renderer->material(), instance);
    EXPECT_EQ(renderer->sharedMaterial(), instance);

    instance->SetColor(Color::red());
    // The colour change must stay in the instance, since other renderers may use the shared
    // material.
    EXPECT_EQ(shared->color(), Color::white());

    // The same material in two slots yields two separate instances, so each slot can be changed
    // alone.
    renderer->SetSharedMaterials({shared, shared});
    const auto all = renderer->materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0], all[1]);
    EXPECT_EQ(all[1]->name(), "Skin (Instance)");
}

TEST_F(Renderers, MaterialPropertiesByName) {
    Material material;
    auto texture2 = std::make_shared<Texture2D>(1, 1);
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_FALSE(material.HasProperty("_Glow"));
    // Setting a float under an unknown name creates the property, whereas reading an unknown one
    // gives 0 and logs an error.
    material.SetFloat("_Glow", 0.25f);
    material.SetTexture("_MainTex", texture2);
    EXPECT_TRUE(material.HasProperty("_Glow"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Glow"), 0.25f);
    EXPECT_EQ(material.mainTexture(), texture2);

    EXPECT_FLOAT_EQ(material.GetFloat("_Missing"), 0.0f);
    EXPECT_TRUE(log.Contains(LogType::Error, "doesn't have a float property '_Missing'"));
}

TEST_F(Renderers, SortingLayersByNameAndId) {
    const int background = SortingLayer::Add("Background");
    const int front = SortingLayer::Add("Front");
    // Adding a name again returns the id it already has.
    EXPECT_EQ(SortingLayer::Add("Background"), background);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Front"), 2);

    auto* renderer = SceneObject::Create("Tree")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    renderer->SetSortingLayerName("Front");
    EXPECT_EQ(renderer->sortingLayerID(), front);
    renderer->SetSortingLayerName("Nowhere");
    // An unknown name does not leave the renderer on "Front"; it falls back to the default layer
    // with a warning.
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    EXPECT_TRUE(log.Contains(LogType::Warning, "'Nowhere' does not exist"));
}

TEST_F(Renderers, BlendShapeWeightsPerMeshShape) {
    auto mesh = std::make_shared<Mesh>("Face");
    mesh->blendShapeNames = {"Smile", "Blink"};
    auto* renderer = SceneObject::Create("Face")->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBlendShapeWeight(1, 75.0f);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(1), 75.0f);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);

    // With two shapes the valid indices are 0 and 1. Writing to 2 and reading from -1 each log one
    // error, and the read gives 0.
    renderer->SetBlendShapeWeight(2, 10.0f);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(-1), 0.0f);
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(Renderers, VisibleOnlyInsideAnEnabledCamerasView) {
    auto* object = SceneObject::Create("Lamp");
    object->transform().SetPosition({0, 0, 5});
    auto* renderer = object->AddComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->isVisible()) << "no camera sees it";
    // The new camera stays at the origin and looks along positive z, so z = 5 is in view and z =
    // -5 is behind it.
    auto* camera = SceneObject::Create("Eye")->AddComponent<Camera>();
    EXPECT_TRUE(renderer->isVisible());
    object->transform().SetPosition({0, 0, -5});
    EXPECT_FALSE(renderer->isVisible()) << "behind the camera";
    object->transform().SetPosition({0, 0, 5});
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->isVisible());
    // Enabled again first, so that the disabled camera is the sole reason for the last result.
    renderer->SetEnabled(true);
    camera->SetEnabled(false);
    EXPECT_FALSE(renderer->isVisible());
}

} // namespace
