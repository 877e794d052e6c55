/*
 * Checks the transform hierarchy, directions and movement, and the naming of layers, on scene
 * objects created in each test. Expected poses are worked out by hand from quarter turns and
 * simple scales, so a wrong order of scale, rotation and translation would show. Refused calls are
 * checked both by their result or unchanged state and by the logged error.
 */
#include "platform/Transform.h"

#include "platform/Engine.h"
#include "platform/LayerMask.h"
#include "platform/SceneObject.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using namespace Ostra;

class TransformTest : public KelTest::EngineTest {};

TEST_F(TransformTest, ParentingKeepsTheWorldPoseUnlessAsked) {
    Transform& parent = SceneObject::Create("Parent")->transform();
    parent.SetPosition(Vector3(10, 0, 0));
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale(Vector3(2, 2, 2));
    Transform& child = SceneObject::Create("Child")->transform();
    child.SetPosition(Vector3(10, 0, 2));

    // The parent's turn maps local -x to world +z and its scale doubles lengths, so the world
    // offset (0, 0, 2) becomes the local position (-1, 0, 0).
    child.SetParent(&parent);
    EXPECT_EQ(child.position(), Vector3(10, 0, 2));
    EXPECT_EQ(child.localPosition(), Vector3(-1, 0, 0));
    EXPECT_EQ(child.lossyScale(), Vector3(1, 1, 1));
    EXPECT_EQ(child.forward(), Vector3(0, 0, 1));

    Transform& other = SceneObject::Create("Other")->transform();
    other.SetLocalPosition(Vector3(0, 0, 1));
    // Passing false keeps the local values instead: (0, 0, 1) is doubled and turned to (2, 0, 0),
    // which added to the parent's position gives (12, 0, 0).
    other.SetParent(&parent, false);
    EXPECT_EQ(other.position(), Vector3(12, 0, 0));
    EXPECT_EQ(parent.InverseTransformPoint(other.position()), Vector3(0, 0, 1));
    EXPECT_EQ(parent.Find("Other"), &other);
    EXPECT_EQ(other.GetSiblingIndex(), 1);
    other.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &other);
}

TEST_F(TransformTest, RefusesCyclesAndFollowsParentActivity) {
    Transform& a = SceneObject::Create("A")->transform();
    Transform& b = SceneObject::Create("B")->transform();
    b.SetParent(&a);
    // a is already b's parent, so this would close a loop.
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_TRUE(log.Contains(LogType::Error, "child of itself"));
    a.sceneObject().SetActive(false);
    EXPECT_FALSE(b.sceneObject().activeInHierarchy());
    // b's own active flag was never changed, so leaving the inactive parent is enough to make it
    // active again.
    b.SetParent(nullptr);
    EXPECT_TRUE(b.sceneObject().activeInHierarchy());
}

TEST_F(TransformTest, DirectionsRotateAndLookAt) {
    Transform& t = SceneObject::Create("T")->transform();
    t.LookAt(Vector3(5, 0, 0));
    EXPECT_EQ(t.forward(), Vector3(1, 0, 0));
    EXPECT_EQ(t.right(), Vector3(0, 0, -1));
    t.Rotate(Vector3(0, 90, 0), Space::World);
    EXPECT_EQ(t.forward(), Vector3(0, 0, -1));
    t.SetPosition(Vector3::zero());
    // The move is along the object's own axes: forward is -z by now, so two units ahead end at (0,
    // 0, -2).
    t.Translate(Vector3(0, 0, 2));
    EXPECT_EQ(t.position(), Vector3(0, 0, -2));
    t.RotateAround(Vector3::zero(), Vector3::up(), 90);
    EXPECT_EQ(t.position(), Vector3(-2, 0, 0));
}

TEST_F(TransformTest, LayersByNameAndNumber) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Hotspots"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Bad"));
    // The unknown name adds no bit, which leaves 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Hotspots", "Nothing"}), (1 << 0) | (1 << 8));
    SceneObject* o = SceneObject::Create("O");
    o->SetLayer(8);
    // Out of range, so it is refused and layer 8 stays.
    o->SetLayer(40);
    EXPECT_EQ(LayerMask::LayerToName(o->layer()), "Hotspots");
    EXPECT_TRUE(log.Contains(LogType::Error, "layer must be in the range"));
}

} // namespace
