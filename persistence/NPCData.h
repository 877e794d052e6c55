/*
 * Holds the values saved for one non-player character, every one with a starting value, so a
 * record that has not been filled is still well defined. The fields fall into two groups: presence
 * and placement, which the name table leaves out, and character state, which the table at the end
 * ties to saved names by member pointer. Code that works on CharacterRecordNames can therefore
 * reach the state fields without knowing this class. A new state field needs both a member and a
 * table entry.
 */
#pragma once

#include "persistence/CharacterRecordState.h"
#include "persistence/Remember.h"

#include <string>

namespace Kel {

// The save record of a non-player character: the save component's placement and presence, and
// the character's state written by the character itself.
class NPCData : public RememberData, public CharacterRecordState {
public:
    static constexpr std::string_view recordClassName = "Kel.NPCData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    // The names under which the character state both records keep is saved here.
    static const CharacterRecordNames<NPCData> characterNames;

    // These ten fields have no entry in characterNames. A new record has a scale of zero, not one,
    // so it describes a usable placement only once it has been filled.
    bool isOn = false;
    float LocX = 0.0f;
    float LocY = 0.0f;
    float LocZ = 0.0f;
    float RotX = 0.0f;
    float RotY = 0.0f;
    float RotZ = 0.0f;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
    float ScaleZ = 0.0f;

    std::string idleAnim;
    std::string walkAnim;
    std::string talkAnim;
    std::string runAnim;
    std::string walkSound;
    std::string runSound;
    std::string portraitGraphic;
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;

    bool lockDirection = false;
    std::string spriteDirection;
    bool lockScale = false;
    float spriteScale = 0.0f;
    bool lockSorting = false;
    int sortingOrder = 0;
    std::string sortingLayer;

    int pathID = 0;
    int targetNode = 0;
    int prevNode = 0;
    std::string pathData;
    bool isRunning = false;
    bool pathAffectY = false;
    int lastPathID = 0;
    int lastTargetNode = 0;
    int lastPrevNode = 0;

    std::string speechLabel;
    // Starts at -1, while the other numbers in the record start at zero, so a stored 0 can be told
    // from a value that was not set.
    int displayLineID = -1;
};

// Defined after the class because the member pointers need the fields to be declared first, and
// inline so that several source files can include the header. Entries are matched by position, so
// keep their order when editing.
inline constexpr CharacterRecordNames<NPCData> NPCData::characterNames{
    {"idleAnim", &NPCData::idleAnim},
    {"walkAnim", &NPCData::walkAnim},
    {"talkAnim", &NPCData::talkAnim},
    {"runAnim", &NPCData::runAnim},
    {"walkSound", &NPCData::walkSound},
    {"runSound", &NPCData::runSound},
    {"portraitGraphic", &NPCData::portraitGraphic},
    {"speechLabel", &NPCData::speechLabel},
    {"displayLineID", &NPCData::displayLineID},
    {"walkSpeed", &NPCData::walkSpeed},
    {"runSpeed", &NPCData::runSpeed},
    {"lockDirection", &NPCData::lockDirection},
    {"spriteDirection", &NPCData::spriteDirection},
    {"lockScale", &NPCData::lockScale},
    {"spriteScale", &NPCData::spriteScale},
    {"lockSorting", &NPCData::lockSorting},
    {"sortingOrder", &NPCData::sortingOrder},
    {"sortingLayer", &NPCData::sortingLayer},
    {"targetNode", &NPCData::targetNode},
    {"prevNode", &NPCData::prevNode},
    {"pathData", &NPCData::pathData},
    {"isRunning", &NPCData::isRunning},
    {"pathAffectY", &NPCData::pathAffectY},
    {"pathID", &NPCData::pathID},
    {"lastTargetNode", &NPCData::lastTargetNode},
    {"lastPrevNode", &NPCData::lastPrevNode},
    {"lastPathID", &NPCData::lastPathID},
};

} // namespace Kel
