/*
 * Checks the names under which a character record hands its members to a field visitor. A
 * collecting visitor goes through VisitFields and keeps the names in the order of the calls, and
 * that list is compared as a whole with one written out by hand, so a member that is renamed,
 * moved, added or dropped fails the test. The names held in the record's static table are then
 * looked up in the same list. The last test uses the table's entries the other way, as accessors
 * that reach a member of a given record.
 */
#include "persistence/NPCData.h"
#include "persistence/PlayerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The two character records share one table of names: these pin the order in which each writes
// its members, and that every name in its table is written exactly once.
namespace KelTest {
namespace {

// Keeps only the names and their order; the values behind the field references are not looked at.
// Each name is copied into a string of its own, so the list doesn't depend on the text the record
// passed in.
class NameCollector : public Ostra::FieldVisitor {
public:
    void Visit(std::string_view name, const Ostra::FieldRef&) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

// A new collector is made for each call, so the result holds the names of a single pass. The
// record needs no filling first, as its values play no part.
template <class Record> std::vector<std::string> VisitedNames(Record& record) {
    NameCollector collector;
    record.VisitFields(collector);
    return collector.names;
}

// The 27 entries are listed by hand, so a new entry in the table is checked only once it is added
// here. Their order has no meaning, since the names are looked up one by one. The same entry can
// give different names: walkSpeed is "walkSpeed" for the NPC and "playerWalkSpeed" for the player.
template <class Record> std::vector<std::string_view> TableNames() {
    const Kel::CharacterRecordNames<Record>& t = Record::characterNames;
    return {t.idleAnim.name,        t.walkAnim.name,     t.talkAnim.name,        t.runAnim.name,
            t.walkSound.name,       t.runSound.name,     t.portraitGraphic.name, t.speechLabel.name,
            t.displayLineID.name,   t.walkSpeed.name,    t.runSpeed.name,        t.lockDirection.name,
            t.spriteDirection.name, t.lockScale.name,    t.spriteScale.name,     t.lockSorting.name,
            t.sortingOrder.name,    t.sortingLayer.name, t.targetNode.name,      t.prevNode.name,
            t.pathData.name,        t.isRunning.name,    t.pathAffectY.name,     t.pathID.name,
            t.lastTargetNode.name,  t.lastPrevNode.name, t.lastPathID.name};
}

// A count of 0 means that the table has a name the record never writes, and 2 that it is written
// twice. Names outside the table, such as "isOn", are not looked at here; the full lists in the
// tests cover them.
template <class Record> void ExpectEachTableNameOnce(Record& record) {
    const std::vector<std::string> visited = VisitedNames(record);
    // The record type has to be written out, because TableNames takes no argument from which it
    // could be deduced.
    for (std::string_view name : TableNames<Record>())
        EXPECT_EQ(std::count(visited.begin(), visited.end(), std::string(name)), 1) << name;
}

TEST(CharacterRecords, NPCWritesItsMembersInTheSavedOrder) {
    Kel::NPCData record;
    // The order is not the table's: pathID comes before targetNode here, and speechLabel and
    // displayLineID stand near the end, far from the other shared members.
    const std::vector<std::string> expected = {
        "isOn",
        "LocX",
        "LocY",
        "LocZ",
        "RotX",
        "RotY",
        "RotZ",
        "ScaleX",
        "ScaleY",
        "ScaleZ",
        "idleAnim",
        "walkAnim",
        "talkAnim",
        "runAnim",
        "walkSound",
        "runSound",
        "portraitGraphic",
        "walkSpeed",
        "runSpeed",
        "lockDirection",
        "spriteDirection",
        "lockScale",
        "spriteScale",
        "lockSorting",
        "sortingOrder",
        "sortingLayer",
        "pathID",
        "targetNode",
        "prevNode",
        "pathData",
        "isRunning",
        "pathAffectY",
        "lastPathID",
        "lastTargetNode",
        "lastPrevNode",
        "followTargetID",
        "followTargetIsPlayer",
        "followFrequency",
        "followDistance",
        "followDistanceMax",
        "followFaceWhenIdle",
        "followRandomDirection",
        "inCustomCharState",
        "isHeadTurning",
        "headTargetID",
        "headTargetX",
        "headTargetY",
        "headTargetZ",
        "followSortingMap",
        "customSortingMapID",
        "speechLabel",
        "displayLineID",
        "leftHandIKState",
        "rightHandIKState",
        "spriteDirectionData",
        "objectID",
        "savePrevented",
    };
    EXPECT_EQ(VisitedNames(record), expected);
    // The comparison above doesn't say whether the table agrees with the record. This call does,
    // and would catch an entry whose name differs from the one written.
    ExpectEachTableNameOnce(record);
}

TEST(CharacterRecords, PlayerWritesItsMembersInTheSavedOrder) {
    Kel::PlayerData record;
    // The spelling is pinned along with the order, including irregular names such as
    // "playerLeftlock" with its small l, and "lastPlayerTargetNode", which doesn't begin with
    // "player".
    const std::vector<std::string> expected = {
        "playerID",
        "currentScene",
        "currentSceneName",
        "previousScene",
        "previousSceneName",
        "openSubScenes",
        "openSubSceneNames",
        "playerLocX",
        "playerLocY",
        "playerLocZ",
        "playerRotY",
        "playerWalkSpeed",
        "playerRunSpeed",
        "playerIdleAnim",
        "playerWalkAnim",
        "playerTalkAnim",
        "playerRunAnim",
        "playerWalkSound",
        "playerRunSound",
        "playerPortraitGraphic",
        "playerSpeechLabel",
        "playerDisplayLineID",
        "playerTargetNode",
        "playerPrevNode",
        "playerPathData",
        "playerIsRunning",
        "playerLockedPath",
        "playerLockedPathReversing",
        "playerLockedPathType",
        "playerActivePath",
        "playerPathAffectY",
        "lastPlayerTargetNode",
        "lastPlayerPrevNode",
        "lastPlayerActivePath",
        "playerUpLock",
        "playerDownLock",
        "playerLeftlock",
        "playerRightLock",
        "playerRunLock",
        "playerFreeAimLock",
        "playerIgnoreGravity",
        "playerLockDirection",
        "playerSpriteDirection",
        "playerLockScale",
        "playerSpriteScale",
        "playerLockSorting",
        "playerSortingOrder",
        "playerSortingLayer",
        "inventoryData",
        "inCustomCharState",
        "playerLockHotspotHeadTurning",
        "isHeadTurning",
        "headTargetID",
        "headTargetX",
        "headTargetY",
        "headTargetZ",
        "gameCamera",
        "lastNavCamera",
        "lastNavCamera2",
        "mainCameraLocX",
        "mainCameraLocY",
        "mainCameraLocZ",
        "mainCameraRotX",
        "mainCameraRotY",
        "mainCameraRotZ",
        "isSplitScreen",
        "isTopLeftSplit",
        "splitIsVertical",
        "splitCameraID",
        "splitAmountMain",
        "splitAmountOther",
        "shakeIntensity",
        "shakeDuration",
        "shakeEffect",
        "overlayRectX",
        "overlayRectY",
        "overlayRectWidth",
        "overlayRectHeight",
        "followSortingMap",
        "customSortingMapID",
        "activeDocumentID",
        "collectedDocumentData",
        "lastOpenDocumentPagesData",
        "playerObjectivesData",
        "followTargetID",
        "followTargetIsPlayer",
        "followFrequency",
        "followDistance",
        "followDistanceMax",
        "followFaceWhenIdle",
        "followRandomDirection",
        "followAcrossScenes",
        "leftHandIKState",
        "rightHandIKState",
        "spriteDirectionData",
        "playerScriptData",
        "tempPlayerStart",
        "tempTeleportPlayerStartMethod",
    };
    EXPECT_EQ(VisitedNames(record), expected);
    ExpectEachTableNameOnce(record);
}

// Each entry is used on both records with different values, 3 and 4, then 7 and 8, so an entry
// that reached the wrong member would show. The members' own names may differ from the entry's:
// lastPathID is lastPlayerActivePath in the player's record.
TEST(CharacterRecords, TablesReachTheRecordsOwnMembers) {
    Kel::NPCData npc;
    Kel::PlayerData player;
    // Calling an entry with a record gives a reference to the member, so the assignment writes
    // into the record itself.
    Kel::NPCData::characterNames.walkSpeed(npc) = 3.0f;
    Kel::PlayerData::characterNames.walkSpeed(player) = 4.0f;
    Kel::NPCData::characterNames.lastPathID(npc) = 7;
    Kel::PlayerData::characterNames.lastPathID(player) = 8;
    EXPECT_EQ(npc.walkSpeed, 3.0f);
    EXPECT_EQ(player.playerWalkSpeed, 4.0f);
    EXPECT_EQ(npc.lastPathID, 7);
    EXPECT_EQ(player.lastPlayerActivePath, 8);
}

} // namespace
} // namespace KelTest
