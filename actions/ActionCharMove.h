#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

class Char;
class Paths;

enum class MovePathMethod { MoveOnNewPath = 0, StopMoving = 1, ResumeLastSetPath = 2 };

// Sends a character along a path, stops it, or resumes its last path.
class ActionCharMove : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCharMove"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCharMove>(*this); }
    ActionCategory Category() const override { return ActionCategory::Character; }
    std::string Title() const override { return "Move along path"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionCharMove> CreateNew_NewPath(Char* character, Paths* pathToFollow,
                                                             bool teleportToStart = false);
    static std::shared_ptr<ActionCharMove> CreateNew_ResumeLastPath(Char* character);
    static std::shared_ptr<ActionCharMove> CreateNew_StopMoving(Char* character, bool stopInstantly = false);

    MovePathMethod movePathMethod = MovePathMethod::MoveOnNewPath;
    int charToMoveParameterID = -1;
    int movePathParameterID = -1;
    int charToMoveID = 0;
    int movePathID = 0;
    bool stopInstantly = false;
    Ostra::Ref<Paths> movePath;
    Ostra::Ref<Paths> runtimeMovePath;
    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Ostra::Ref<Char> charToMove;
    bool doTeleport = false;
    bool startRandom = false;
    Ostra::Ref<Char> runtimeChar;

private:
    // The path to walk: none for a path without nodes.
    Paths* WalkablePath() const;
    // With teleporting on, places the character at the path's start (or the random start node).
    void PrepareCharacter(Char& character, Paths& path, int startNode) const;
    int StartNode(const Paths& path) const;
};

} // namespace Kel
