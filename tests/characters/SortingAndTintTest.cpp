/*
 * Checks how depth along a sorting map sets a sprite's order, scale and speed, and how a tint map
 * colours a point. The follower tests build their sprites in the Start2D callback, attach a map
 * afterwards and run a frame before reading the results. The scale and tint tests ask the map
 * directly, with no frame in between. Both kinds of map are set up in code, with numbers small
 * enough to work out the expected values by hand.
 */
#include "tests/characters/CharactersFixture.h"

#include "characters/FollowSortingMap.h"
#include "characters/SortingMap.h"
#include "characters/TintMap.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Mesh.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector3;

// Each call to MakeMap gives a separate map object with the same two areas, so a test can change
// one map without touching another.
class SortingAndTint : public CharactersTest {
protected:
    // Areas at z 2 (order 1, scale 80) and z 4 (order 2, scale 60) along the map's forward (+z).
    Kel::SortingMap* MakeMap() {
        auto* map = Ostra::SceneObject::Create("SortingMap")->AddComponent<Kel::SortingMap>();
        map->affectScale = true;
        Kel::SortingArea near(2.0f, 1);
        near.scale = 80;
        Kel::SortingArea far(4.0f, 2);
        far.scale = 60;
        map->sortingAreas = {near, far};
        return map;
    }
};

TEST_F(SortingAndTint, TheScaleFollowsTheBands) {
    Start2D();
    Kel::SortingMap* map = MakeMap();
    struct Case {
        float z;
        float expected;
    };
    // Scale runs in a straight line from 100 at the map's own depth to 80 at z 2 and on to 60 at z
    // 4. Depth 1 is halfway through the first band, giving 90, and 3 is halfway through the
    // second, giving 70. Past the last area it stays 60, and behind the map it stays 100.
    const std::vector<Case> cases = {{1, 90}, {3, 70}, {5, 60}, {-1, 100}, {2, 80}};
    for (const Case& c : cases)
        EXPECT_NEAR(map->GetScale(Vector3(0, 0, c.z)), c.expected, 1e-3f) << "at " << c.z;
    map->sortingAreas.back().z = 2.0f;
    EXPECT_NEAR(map->GetScale(Vector3(0, 0, 2.0f - 1e-3f)), 80.0f, 0.1f)
        << "a band of no depth gives its own scale rather than dividing by 0";
    // With no areas there is nothing to blend, and the scale is the full 100.
    map->sortingAreas.clear();
    EXPECT_EQ(map->GetScale(Vector3(0, 0, 1)), 100.0f);
}

TEST_F(SortingAndTint, AFollowerTakesTheBandAheadWithItsRenderersOwnOrdersAsOffsets) {
    Kel::FollowSortingMap* follower = nullptr;
    Start2D([&follower] {
        auto* sprite = Ostra::SceneObject::Create("Sprite");
        // The children have their orders before the follower is added, so 0 and 1 are there for it
        // to use as offsets.
        for (int order : {0, 1}) {
            auto* child = Ostra::SceneObject::Create("Part" + std::to_string(order));
            child->transform().SetParent(&sprite->transform());
            child->AddComponent<Ostra::SpriteRenderer>()->sortingOrder = order;
        }
        follower = sprite->AddComponent<Kel::FollowSortingMap>();
        follower->offsetOriginal = true;
    });
    Kel::SortingMap* map = MakeMap();
    // An order of 5 cannot be confused with the children's own 0 and 1: the band's order plus each
    // offset must give 5 and 6.
    map->sortingAreas[0].order = 5;
    Kel::KickStarter::sceneSettings()->sortingMap = map;
    // Followers sharing a band are spread from their first depth; this one is moved by hand.
    Kel::KickStarter::sceneSettings()->sharedLayerSeparationDistance = 0.0f;
    // The scene's map was set after the follower was built, so the follower has to be told to pick
    // it up.
    follower->UpdateSortingMap();
    // Depth 1 lies before the area at z 2, so that area's order applies.
    follower->transform().SetPosition(Vector3(0, 0, 1));
    RunFrames(1);
    const auto renderers = follower->sceneObject().GetComponentsInChildren<Ostra::SpriteRenderer>();
    // Stops the test before the indexing below if a renderer is missing.
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->sortingOrder, 5);
    EXPECT_EQ(renderers[1]->sortingOrder, 6);
    follower->transform().SetPosition(Vector3(0, 0, 9));
    RunFrames(1);
    EXPECT_EQ(renderers[0]->sortingOrder, 2) << "beyond the last band its order stays";
    // The last area's scale of 60 is a percentage, so the follower reports 0.6, and its speed
    // shrinks by the same factor.
    EXPECT_NEAR(follower->GetLocalScale(), 0.6f, 1e-4f);
    EXPECT_NEAR(follower->GetLocalSpeed(), 0.6f, 1e-4f);
    // The two switched-off values differ: speed is a multiplier, so 1 changes nothing, while a
    // scale of 0 means that no scale is imposed.
    map->affectSpeed = map->affectScale = false;
    EXPECT_EQ(follower->GetLocalSpeed(), 1.0f);
    EXPECT_EQ(follower->GetLocalScale(), 0.0f)
        << "a map that does not scale leaves the character's own scale";
}

TEST_F(SortingAndTint, FollowersSharingABandAreSpreadInDepthLowestOnScreenFirst) {
    struct Follower {
        std::string name;
        Vector3 position;
        bool onSecondMap;
        int expectedDepth;
    };
    // Depths count from 0 within one band of one map, by rising y: in the near band y -1, 1 and 3
    // give 0, 1 and 2. The sprite alone in the far band and those on the other map start again at
    // 0.
    const std::vector<Follower> table = {
        {"high in the near band", {0, 3, 1}, false, 2},   {"low in the near band", {0, -1, 1}, false, 0},
        {"middle of the near band", {0, 1, 1}, false, 1}, {"alone in the far band", {0, 2, 3}, false, 0},
        {"high on the other map", {0, 2, 1}, true, 1},    {"low on the other map", {0, 0, 1}, true, 0},
    };
    std::vector<Kel::FollowSortingMap*> followers;
    Start2D([&] {
        // An orthographic camera looking along +z makes height on screen follow y, whatever the
        // sprite's depth.
        auto* camera = Ostra::SceneObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition(Vector3(0, 0, -10));
        camera->AddComponent<Ostra::Camera>()->SetOrthographic(true);
        for (const Follower& f : table) {
            auto* sprite = Ostra::SceneObject::Create(f.name);
            sprite->transform().SetPosition(f.position);
            sprite->AddComponent<Ostra::SpriteRenderer>();
            followers.push_back(sprite->AddComponent<Kel::FollowSortingMap>());
        }
    });
    Kel::SortingMap* map = MakeMap();
    // The second map has identical areas, so only the map itself can keep its followers out of the
    // first map's count.
    Kel::SortingMap* other = MakeMap();
    Kel::KickStarter::sceneSettings()->sortingMap = map;
    Kel::KickStarter::sceneSettings()->sharedLayerSeparationDistance = 0.01f;
    // Followers were added in table order, so one index serves both lists.
    for (size_t i = 0; i < table.size(); ++i)
        followers[i]->SetSortingMap(table[i].onSecondMap ? other : map);
    RunFrames(1);
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(followers[i]->SharedDepth(), table[i].expectedDepth) << table[i].name;
}

TEST_F(SortingAndTint, ATintMapColoursBlendedByIntensity) {
    Kel::TintMap* map = nullptr;
    Start2D([&map] {
        auto* quad = Ostra::SceneObject::Create("TintMap");
        quad->transform().SetPosition(Vector3(0, 0, 1));
        auto mesh = std::make_shared<Ostra::Mesh>();
        mesh->vertices = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
        // The quad's two triangles are listed again with the opposite winding, so it has a face
        // towards both sides.
        mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        quad->AddComponent<Ostra::MeshCollider>()->SetSharedMesh(mesh);
        map = quad->AddComponent<Kel::TintMap>();
    });
    auto texture = std::make_shared<Ostra::Texture2D>(2, 2);
    // Every pixel is black, so the result does not depend on which pixel is sampled or how
    // neighbours are filtered.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            texture->SetPixel(x, y, Ostra::Color::black());
    map->actualTexture = texture;
    struct Case {
        std::string name;
        Vector3 position;
        float intensity;
        Ostra::Color expected;
    };
    // The colour goes from white to the map's black as intensity rises: half gives 0.5 per
    // channel. Alpha is the 0.8 passed in, not the texture's. The quad spans 0 to 2 in x and y, so
    // (1, 1) is its middle and (5, 5) misses it.
    const std::vector<Case> cases = {
        {"half over black is mid grey with the sprite's alpha", {1, 1, 0}, 0.5f, {0.5f, 0.5f, 0.5f, 0.8f}},
        {"full over black", {1, 1, 0}, 1.0f, {0, 0, 0, 0.8f}},
        {"no intensity is white", {1, 1, 0}, 0.0f, {1, 1, 1, 0.8f}},
        {"off the map is white", {5, 5, 0}, 1.0f, {1, 1, 1, 0.8f}},
    };
    for (const Case& c : cases) {
        const Ostra::Color colour = map->GetColorData(c.position, c.intensity, 0.8f);
        EXPECT_NEAR(colour.r, c.expected.r, 1e-3f) << c.name;
        EXPECT_NEAR(colour.g, c.expected.g, 1e-3f) << c.name;
        EXPECT_NEAR(colour.a, c.expected.a, 1e-3f) << c.name;
    }
}

} // namespace
} // namespace KelTest
