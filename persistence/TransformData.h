/*
 * Holds flat, public values for a transform and its parent link, which VisitFields hands to a
 * FieldVisitor under the record's class name.
 */
#pragma once

#include "core/KelEnums.h"
#include "platform/Serializable.h"

namespace Kel {

// The record of one remembered transform: placement, presence and the object holding it.
class TransformData : public Ostra::Record {
public:
    static constexpr std::string_view recordClassName = "Kel.TransformData";

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    int objectID = 0;
    bool savePrevented = false;
    float LocX = 0.0f;
    float LocY = 0.0f;
    float LocZ = 0.0f;
    float RotX = 0.0f;
    float RotY = 0.0f;
    float RotZ = 0.0f;
    // Scale starts at zero, not one, so a record must be filled before its scale is applied.
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
    float ScaleZ = 0.0f;
    bool bringBack = false;
    int linkedTemplateID = 0;
    int parentID = 0;
    bool parentIsNPC = false;
    bool parentIsPlayer = false;
    Hand heldHand = Hand::Left;
    // Starts at -1, while the other IDs here start at 0.
    int parentPlayerID = -1;
};

} // namespace Kel
