#pragma once

#include "actionlists/Action.h"
#include "core/KelEnums.h"

#include <memory>
#include <string>

namespace Kel {

class Char;

enum class RelativeTo { Camera = 0, Character = 1 };

// Turns a character to a direction relative to the camera or to itself.
class ActionCharFaceDirection : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCharFaceDirection"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionCharFaceDirection>(*this);
    }
    ActionCategory Category() const override { return ActionCategory::Character; }
    std::string Title() const override { return "Face direction"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionCharFaceDirection> CreateNew(Char* character, CharDirection directionToFace,
                                                              RelativeTo relativeTo, bool isInstant,
                                                              bool waitUntilFinish);

    // The direction of an Integer parameter; Up for a missing parameter or a number that is no direction.
    static CharDirection DirectionFromParameter(std::vector<ActionParameter>* parameters, int parameterID);

    int charToMoveParameterID = -1;
    int charToMoveID = 0;
    bool isInstant = false;
    CharDirection direction = CharDirection::Up;
    int directionParameterID = -1;
    Ostra::Ref<Char> charToMove;
    Ostra::Ref<Char> runtimeCharToMove;
    bool isPlayer = false;
    int playerID = -1;
    RelativeTo relativeTo = RelativeTo::Camera;

private:
    Ostra::Vector3 LookVector(const Char& character) const;
};

} // namespace Kel
