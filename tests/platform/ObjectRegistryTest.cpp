/*
 * Checks that a registry of scripts hands its members back in the order they joined, however many
 * leave in between, and passes over members destroyed while still in it. The fixture builds
 * scripts on fresh scene objects and copies what ForEach visits into a vector, so a whole
 * traversal can be compared with an expected list.
 */
#include "platform/ObjectRegistry.h"
#include "platform/SceneObject.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

using namespace Ostra;

namespace {

class Member : public ScriptBehaviour {};

class ObjectRegistryTest : public KelTest::EngineTest {
protected:
    // The vector index is also the creation order, so m[i] sits on the object named "M" plus i.
    std::vector<Member*> Make(int count) {
        std::vector<Member*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(SceneObject::Create("M" + std::to_string(i))->AddComponent<Member>());
        return made;
    }
    static std::vector<Member*> Members(const ObjectRegistry<Member>& registry) {
        std::vector<Member*> out;
        registry.ForEach([&out](Member* m) { out.push_back(m); });
        return out;
    }
};

TEST_F(ObjectRegistryTest, KeepsTheOrderOfAddingAcrossRemovals) {
    const auto m = Make(4);
    ObjectRegistry<Member> registry;
    for (Member* x : m)
        EXPECT_TRUE(registry.Add(x));
    EXPECT_FALSE(registry.Add(m[1])) << "already in: it keeps its place";
    EXPECT_FALSE(registry.Add(nullptr));
    EXPECT_EQ(Members(registry), (std::vector<Member*>{m[0], m[1], m[2], m[3]}));
    EXPECT_TRUE(registry.Remove(m[1]));
    EXPECT_FALSE(registry.Remove(m[1])) << "no longer in";
    EXPECT_FALSE(registry.Contains(m[1]));
    EXPECT_TRUE(registry.Add(m[1]));
    EXPECT_EQ(Members(registry), (std::vector<Member*>{m[0], m[2], m[3], m[1]}))
        << "added again, it goes last";
    EXPECT_EQ(registry.FindFirst([&](Member* x) { return x != m[0]; }), m[2]);
    EXPECT_EQ(registry.FindFirst([](Member*) { return false; }), nullptr);
}

TEST_F(ObjectRegistryTest, ManyRemovalsSqueezeOutTheHolesInOrder) {
    const auto m = Make(200);
    ObjectRegistry<Member> registry;
    for (Member* x : m)
        registry.Add(x);
    // The model the registry is held against: indices 3, 10, 17 up to 199 stay, 29 of 200.
    std::vector<Member*> kept;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (i % 7 == 3)
            kept.push_back(m[i]);
        else
            EXPECT_TRUE(registry.Remove(m[i])) << i;
    }
    EXPECT_EQ(Members(registry), kept);
    for (Member* x : kept)
        EXPECT_TRUE(registry.Contains(x));
    // Index 0 was among those removed, so it joins again behind 199.
    registry.Add(m[0]);
    kept.push_back(m[0]);
    EXPECT_EQ(Members(registry), kept);
    // A removal from the middle after the holes are gone: kept[5] is index 38.
    EXPECT_TRUE(registry.Remove(kept[5]));
    kept.erase(kept.begin() + 5);
    EXPECT_EQ(Members(registry), kept);
}

TEST_F(ObjectRegistryTest, ADestroyedMemberIsSkipped) {
    const auto m = Make(3);
    ObjectRegistry<Member> registry;
    for (Member* x : m)
        registry.Add(x);
    // Destroyed without a Remove, so the registry itself has to notice that the member is dead.
    DestroyImmediate(m[1]);
    EXPECT_EQ(Members(registry), (std::vector<Member*>{m[0], m[2]}));
    EXPECT_EQ(registry.FindFirst([](Member*) { return true; }), m[0]);
    EXPECT_FALSE(registry.Contains(m[1]));
    EXPECT_FALSE(registry.Add(m[1])) << "a dead object cannot join";
}

} // namespace
