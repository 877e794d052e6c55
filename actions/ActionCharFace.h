/*
 * Declares the action that turns a character, with its authored settings public and the steps that
 * work out a target private. The settings combine: faceType picks body or head, and the remaining
 * flags refine that choice.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

class Char;

enum class CharFaceType { Body = 0, Head = 1 };

// Turns a character's body or head towards an object, or to copy the object's facing.
class ActionCharFace : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCharFace"; }
    // A plain copy, so it also takes over the runtime references until AssignValues is called on
    // it.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCharFace>(*this); }
    ActionCategory Category() const override { return ActionCategory::Character; }
    std::string Title() const override { return "Face object"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    // Called repeatedly: the first call starts the turn, later ones check on it.
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionCharFace> CreateNew_BodyFace(Char* character,
                                                              Ostra::SceneObject* objectToFace,
                                                              bool useObjectRotation, bool isInstant,
                                                              bool waitUntilFinish);
    static std::shared_ptr<ActionCharFace> CreateNew_HeadTurn(Char* character,
                                                              Ostra::SceneObject* objectToFace,
                                                              bool faceHeadIfCharacter, bool isInstant,
                                                              bool waitUntilFinish);
    static std::shared_ptr<ActionCharFace> CreateNew_HeadStop(Char* character, bool isInstant);

    int charToMoveParameterID = -1;
    int faceObjectParameterID = -1;
    int charToMoveID = 0;
    int faceObjectID = 0;
    bool isInstant = false;
    Ostra::Ref<Char> charToMove;
    // Set by AssignValues from charToMove or the player settings; the factories leave it empty.
    Ostra::Ref<Char> runtimeCharToMove;
    Ostra::Ref<Ostra::SceneObject> faceObject;
    Ostra::Ref<Ostra::SceneObject> runtimeFaceObject;
    // Affects body turns; head turns follow a target and do not read it.
    bool copyRotation = false;
    bool facePlayer = false;
    int facePlayerID = -1;
    CharFaceType faceType = CharFaceType::Body;
    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    // Needs isPlayer as well, and takes effect in first person.
    bool lookUpDown = false;
    // Counts when faceType is Head; a body turn ignores it.
    bool stopLooking = false;
    bool lookAtHead = false;

private:
    // The object to look at: a hotspot's centre point stands in for its hotspot.
    Ostra::SceneObject* BodyTarget(Ostra::SceneObject* object) const;
    // Gives the direction for a body turn.
    Ostra::Vector3 LookVector(Char& character, Ostra::SceneObject& object) const;
    // The head's target and offset, logging when a character's neck bone is missing.
    Ostra::Transform* HeadTarget(Ostra::SceneObject& object, Ostra::Vector3& offset, bool hotspotFirst) const;
    // Run checks this before treating the character as a Player.
    bool TiltsPlayer(const Char& character) const;
};

} // namespace Kel
