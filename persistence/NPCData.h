#pragma once

#include "persistence/Remember.h"

#include <string>

namespace Kel {

// The save record of a non-player character: the save component's placement and presence, and
// the character's state written by the character itself.
class NPCData : public RememberData {
public:
    static constexpr std::string_view recordClassName = "Kel.NPCData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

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

    bool inCustomCharState = false;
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

    int followTargetID = 0;
    bool followTargetIsPlayer = false;
    float followFrequency = 0.0f;
    float followDistance = 0.0f;
    float followDistanceMax = 0.0f;
    bool followFaceWhenIdle = false;
    bool followRandomDirection = false;

    bool isHeadTurning = false;
    int headTargetID = 0;
    float headTargetX = 0.0f;
    float headTargetY = 0.0f;
    float headTargetZ = 0.0f;

    bool followSortingMap = false;
    int customSortingMapID = 0;

    std::string speechLabel;
    int displayLineID = -1;

    std::string leftHandIKState;
    std::string rightHandIKState;
    std::string spriteDirectionData;
};

} // namespace Kel
