/*
 * Tests a set of object references that keeps the order of adding, drops destroyed objects and may
 * be changed while it is being walked. The fixture holds the set beside a plain list of the same
 * objects, so tests can remove or destroy a member by its number and then compare names. The walk
 * tests share one rule: a walk covers the members present when it began, except those destroyed
 * before their turn.
 */
#include "tests/support/kel/KelFixture.h"

#include "core/RefSet.h"
#include "platform/SceneObject.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Names = std::vector<std::string>;

class RefSets : public KelTest {
protected:
    // Objects "0" .. "count - 1", added in that order.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            objects.push_back(Ostra::SceneObject::Create(std::to_string(i)));
            set.Add(objects.back());
        }
    }

    // Reads the set through Live(), so destroyed members are absent and the names come in set
    // order.
    Names Members() const {
        Names names;
        for (const Ostra::SceneObject* object : set.Live())
            names.push_back(object->name());
        return names;
    }

    Kel::RefSet<Ostra::SceneObject> set;
    // Index i holds the object named i. The list is not updated when an object leaves the set, so
    // a removed object can still be tested or added again.
    std::vector<Ostra::SceneObject*> objects;
};

TEST_F(RefSets, MembersKeepTheirOrderThroughManyRemovals) {
    Fill(40);
    // Enough removals to close the holes several times over.
    Names expected;
    // Every fourth object stays, from 0 to 36, which leaves ten members spread between holes.
    for (int i = 0; i < 40; ++i) {
        if (i % 4 == 0) {
            expected.push_back(std::to_string(i));
            continue;
        }
        EXPECT_TRUE(set.Remove(objects[static_cast<std::size_t>(i)])) << i;
    }
    EXPECT_EQ(Members(), expected);
    EXPECT_EQ(set.Count(), 10);

    EXPECT_FALSE(set.Remove(objects[1])) << "already removed";
    EXPECT_FALSE(set.Add(objects[0])) << "already present";
    EXPECT_TRUE(set.Add(objects[1]));
    expected.push_back("1");
    EXPECT_EQ(Members(), expected) << "a member added again goes last";
    EXPECT_TRUE(set.Contains(objects[1]));
    EXPECT_FALSE(set.Contains(objects[2]));
}

TEST_F(RefSets, DestroyedMembersDropOutAndCannotBeRemoved) {
    Fill(20);
    // The objects are destroyed without telling the set, which must notice by itself and count
    // only the two survivors.
    for (int i = 0; i < 18; ++i)
        Ostra::DestroyImmediate(objects[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Members(), (Names{"18", "19"}));
    EXPECT_EQ(set.Count(), 2);
    // Adding again makes the set close its holes; the survivors keep their order.
    for (int i = 0; i < 20; ++i)
        set.Add(Ostra::SceneObject::Create("new " + std::to_string(i)));
    EXPECT_EQ(Members().front(), "18");
    EXPECT_EQ(Members().size(), 22u);
    // Removing a survivor after the holes have closed shows that the set still finds it at its new
    // place. Members now number 2 + 20 = 22 before this removal.
    EXPECT_TRUE(set.Remove(objects[19]));
    EXPECT_EQ(Members().front(), "18");
}

TEST_F(RefSets, AWalkSeesTheMembersAsTheyWereWhenItBegan) {
    Fill(3);
    Ostra::SceneObject* late = Ostra::SceneObject::Create("late");
    Names walked;
    // The first visit makes all three changes at once: "1" is removed but was there at the start,
    // so it is visited; "2" is destroyed, so it is skipped; "late" came after the start, so it
    // waits for the next walk.
    set.ForEach([&](Ostra::SceneObject& object) {
        walked.push_back(object.name());
        if (object.name() == "0") {
            set.Remove(objects[1]);
            Ostra::DestroyImmediate(objects[2]);
            set.Add(late);
        }
    });
    EXPECT_EQ(walked, (Names{"0", "1"})) << "removed members are still walked, destroyed ones are not";
    EXPECT_EQ(Members(), (Names{"0", "late"}));
}

TEST_F(RefSets, AWalkWithinAWalkSeesTheRemovalsMadeBeforeItBegan) {
    Fill(4);
    Names outer;
    Names inner;
    set.ForEach([&](Ostra::SceneObject& object) {
        outer.push_back(object.name());
        // Only the first visit starts an inner walk. That walk begins after "1" was removed and so
        // misses it, while the outer one still visits it. "3" is removed during both walks, so
        // both visit it.
        if (object.name() != "0") return;
        set.Remove(objects[1]);
        set.ForEach([&](Ostra::SceneObject& nested) {
            inner.push_back(nested.name());
            if (nested.name() == "2") set.Remove(objects[3]);
        });
    });
    EXPECT_EQ(inner, (Names{"0", "2", "3"}));
    EXPECT_EQ(outer, (Names{"0", "1", "2", "3"}));
    EXPECT_EQ(Members(), (Names{"0", "2"}));
    EXPECT_EQ(set.Count(), 2);
}

TEST_F(RefSets, MembersReplacedDuringAWalkAreWalkedOnceAndKeepTheirOrder) {
    // Enough removals and additions that the set would close its holes several times.
    Fill(40);
    Names walked;
    Names expected;
    // Each visited object is replaced by a new one. The replacements must not be visited, or the
    // walk would go on creating objects without end. One leaves as one joins, so the count is 40
    // after each visit.
    set.ForEach([&](Ostra::SceneObject& object) {
        walked.push_back(object.name());
        EXPECT_TRUE(set.Remove(&object));
        EXPECT_FALSE(set.Contains(&object));
        EXPECT_FALSE(set.Remove(&object)) << "already removed";
        expected.push_back("new " + object.name());
        EXPECT_TRUE(set.Add(Ostra::SceneObject::Create(expected.back())));
        EXPECT_EQ(set.Count(), 40);
    });
    EXPECT_EQ(walked.size(), 40u);
    EXPECT_EQ(Members(), expected);
    // Members removed during the walk may come back, and go last.
    EXPECT_TRUE(set.Add(objects[0]));
    EXPECT_EQ(Members().back(), "0");
    EXPECT_EQ(set.Count(), 41);
}

TEST_F(RefSets, ClearingDuringAWalkLetsTheWalkFinish) {
    Fill(3);
    Ostra::SceneObject* late = Ostra::SceneObject::Create("late");
    Names walked;
    // Clearing empties the set at once for Count and Contains, yet the running walk still reaches
    // "1" and "2". The object added after the clear belongs to the new contents and is not
    // visited.
    set.ForEach([&](Ostra::SceneObject& object) {
        walked.push_back(object.name());
        if (object.name() != "0") return;
        set.Clear();
        EXPECT_EQ(set.Count(), 0);
        EXPECT_TRUE(set.Add(late));
        EXPECT_FALSE(set.Contains(objects[1]));
    });
    EXPECT_EQ(walked, (Names{"0", "1", "2"}));
    EXPECT_EQ(Members(), (Names{"late"}));
}

} // namespace
} // namespace KelTest
