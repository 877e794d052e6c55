#pragma once

#include "persistence/SaveText.h"
#include "platform/Serializable.h"

#include <string>
#include <string_view>

namespace Kel {

// One member of a character's save record: the name it is saved under and where the record
// keeps it.
template <class Record, class T> struct SavedField {
    // No default: a name table that leaves out an entry does not compile.
    constexpr SavedField(std::string_view savedName, T Record::*field) : name(savedName), member(field) {}

    T& operator()(Record& record) const { return record.*member; }
    const T& operator()(const Record& record) const { return record.*member; }

    std::string_view name;
    T Record::*member;
};

// The character state that a player's and an NPC's record both keep under other names: each record
// gives a table of its own names, so a field added here is saved by both or by neither.
template <class Record> struct CharacterRecordNames {
    SavedField<Record, std::string> idleAnim;
    SavedField<Record, std::string> walkAnim;
    SavedField<Record, std::string> talkAnim;
    SavedField<Record, std::string> runAnim;
    SavedField<Record, std::string> walkSound;
    SavedField<Record, std::string> runSound;
    SavedField<Record, std::string> portraitGraphic;
    SavedField<Record, std::string> speechLabel;
    SavedField<Record, int> displayLineID;
    SavedField<Record, float> walkSpeed;
    SavedField<Record, float> runSpeed;

    SavedField<Record, bool> lockDirection;
    SavedField<Record, std::string> spriteDirection;
    SavedField<Record, bool> lockScale;
    SavedField<Record, float> spriteScale;
    SavedField<Record, bool> lockSorting;
    SavedField<Record, int> sortingOrder;
    SavedField<Record, std::string> sortingLayer;

    SavedField<Record, int> targetNode;
    SavedField<Record, int> prevNode;
    SavedField<Record, std::string> pathData;
    SavedField<Record, bool> isRunning;
    SavedField<Record, bool> pathAffectY;
    SavedField<Record, int> pathID;
    SavedField<Record, int> lastTargetNode;
    SavedField<Record, int> lastPrevNode;
    SavedField<Record, int> lastPathID;
};

// The character state that a player's and an NPC's record both keep under the same names.
struct CharacterRecordState {
    bool inCustomCharState = false;

    bool isHeadTurning = false;
    int headTargetID = 0;
    float headTargetX = 0.0f;
    float headTargetY = 0.0f;
    float headTargetZ = 0.0f;

    bool followSortingMap = false;
    int customSortingMapID = 0;

    int followTargetID = 0;
    bool followTargetIsPlayer = false;
    float followFrequency = 0.0f;
    float followDistance = 0.0f;
    float followDistanceMax = 0.0f;
    bool followFaceWhenIdle = false;
    bool followRandomDirection = false;

    std::string leftHandIKState;
    std::string rightHandIKState;
    std::string spriteDirectionData;

    // The records write these groups at different places among their own members, so each is
    // visited on its own.
    void VisitHeadTarget(Ostra::FieldVisitor& visitor);
    void VisitSortingMap(Ostra::FieldVisitor& visitor);
    void VisitFollow(Ostra::FieldVisitor& visitor);
    void VisitHandsAndDirections(Ostra::FieldVisitor& visitor, FieldScratch& scratch);
};

template <class Record>
void VisitSaved(Ostra::FieldVisitor& visitor, FieldScratch& scratch, Record& record,
                const SavedField<Record, std::string>& field) {
    VisitText(visitor, scratch, field.name, field(record));
}

template <class Record, class T>
void VisitSaved(Ostra::FieldVisitor& visitor, FieldScratch&, Record& record,
                const SavedField<Record, T>& field) {
    visitor.Field(field.name, field(record));
}

template <class Record, class... T>
void VisitSavedFields(Ostra::FieldVisitor& visitor, FieldScratch& scratch, Record& record,
                      const SavedField<Record, T>&... fields) {
    (VisitSaved(visitor, scratch, record, fields), ...);
}

// The groups of differently named members, in the order both records write each group.
template <class Record>
void VisitCharacterLooks(Ostra::FieldVisitor& visitor, FieldScratch& scratch, Record& record,
                         const CharacterRecordNames<Record>& names) {
    VisitSavedFields(visitor, scratch, record, names.idleAnim, names.walkAnim, names.talkAnim, names.runAnim,
                     names.walkSound, names.runSound, names.portraitGraphic);
}

template <class Record>
void VisitCharacterSpeeds(Ostra::FieldVisitor& visitor, FieldScratch& scratch, Record& record,
                          const CharacterRecordNames<Record>& names) {
    VisitSavedFields(visitor, scratch, record, names.walkSpeed, names.runSpeed);
}

template <class Record>
void VisitCharacterSpeech(Ostra::FieldVisitor& visitor, FieldScratch& scratch, Record& record,
                          const CharacterRecordNames<Record>& names) {
    VisitSavedFields(visitor, scratch, record, names.speechLabel, names.displayLineID);
}

template <class Record>
void VisitCharacterSprite(Ostra::FieldVisitor& visitor, FieldScratch& scratch, Record& record,
                          const CharacterRecordNames<Record>& names) {
    VisitSavedFields(visitor, scratch, record, names.lockDirection, names.spriteDirection, names.lockScale,
                     names.spriteScale, names.lockSorting, names.sortingOrder, names.sortingLayer);
}

template <class Record>
void VisitCharacterRoute(Ostra::FieldVisitor& visitor, FieldScratch& scratch, Record& record,
                         const CharacterRecordNames<Record>& names) {
    VisitSavedFields(visitor, scratch, record, names.targetNode, names.prevNode, names.pathData,
                     names.isRunning);
}

template <class Record>
void VisitCharacterLastRoute(Ostra::FieldVisitor& visitor, FieldScratch& scratch, Record& record,
                             const CharacterRecordNames<Record>& names) {
    VisitSavedFields(visitor, scratch, record, names.lastTargetNode, names.lastPrevNode);
}

} // namespace Kel
