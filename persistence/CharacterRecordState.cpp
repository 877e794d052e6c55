/*
 * Passes the members that player and NPC records share to a field visitor, in four groups that a
 * record calls at the places its own order needs. inCustomCharState is in none of them, so a
 * record that saves it has to visit it itself.
 */
#include "persistence/CharacterRecordState.h"

namespace Kel {

void CharacterRecordState::VisitHeadTarget(Ostra::FieldVisitor& visitor) {
    // The names are part of the saved format: the JSON handler refuses text with a member name the
    // record doesn't visit, so renaming one shuts out older saves.
    visitor.Field("isHeadTurning", isHeadTurning);
    visitor.Field("headTargetID", headTargetID);
    visitor.Field("headTargetX", headTargetX);
    visitor.Field("headTargetY", headTargetY);
    visitor.Field("headTargetZ", headTargetZ);
}

void CharacterRecordState::VisitSortingMap(Ostra::FieldVisitor& visitor) {
    visitor.Field("followSortingMap", followSortingMap);
    visitor.Field("customSortingMapID", customSortingMapID);
}

void CharacterRecordState::VisitFollow(Ostra::FieldVisitor& visitor) {
    visitor.Field("followTargetID", followTargetID);
    visitor.Field("followTargetIsPlayer", followTargetIsPlayer);
    visitor.Field("followFrequency", followFrequency);
    visitor.Field("followDistance", followDistance);
    visitor.Field("followDistanceMax", followDistanceMax);
    visitor.Field("followFaceWhenIdle", followFaceWhenIdle);
    visitor.Field("followRandomDirection", followRandomDirection);
}

void CharacterRecordState::VisitHandsAndDirections(Ostra::FieldVisitor& visitor, FieldScratch& scratch) {
    VisitText(visitor, scratch, "leftHandIKState", leftHandIKState);
    VisitText(visitor, scratch, "rightHandIKState", rightHandIKState);
    VisitText(visitor, scratch, "spriteDirectionData", spriteDirectionData);
}

} // namespace Kel
