#pragma once

#include "core/KelEnums.h"
#include "platform/Component.h"
#include "platform/Vector.h"

#include <memory>
#include <vector>

namespace Ostra {
class Transform;
}

namespace Kel {

class ActionListAsset;
class Cutscene;

enum class Kel_PathType { Loop = 0, PingPong = 1, ForwardOnly = 2, IsRandom = 3, ReverseOnly = 4 };
enum class PathSpeed { Walk = 0, Run = 1 };

// The action list a node of a path runs when a character reaches it.
class NodeCommand {
public:
    Ostra::Ref<Cutscene> cutscene;
    std::shared_ptr<ActionListAsset> actionListAsset;
    int parameterID = -1;
    bool pausesCharacter = true;

    // Gives the list the character's object as its parameter and, when the character does not
    // wait for it, starts the list.
    void SetParameter(ActionListSource source, Ostra::SceneObject* sceneObject);
};

// An ordered list of world positions that a character walks node by node. Node 0 is the path
// object's own position.
class Paths : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Paths"; }

    void Awake() override;

    // The node after `currentNode`, or -1 when the character is to stop there.
    int GetNextNode(int currentNode, int prevNode, bool playerControlled,
                    Kel_PathType lockedPathType = Kel_PathType::ForwardOnly) const;
    bool WillStopAtNextNode(int currentNode) const;
    // The path object's position followed by the route's points.
    void BuildNavPath(const std::vector<Ostra::Vector3>& pointData);
    // A route from the path's position to `startPosition`, walked back from its far end.
    void RecalculateToCenter(Ostra::Vector3 startPosition, float maxNodeDistance);
    static std::vector<Ostra::Vector3> SetMaxDistances(const std::vector<Ostra::Vector3>& pointArray,
                                                       float maxNodeDistance);

    float GetLengthToNode(int n) const;
    float GetLengthBetweenNodes(int a, int b) const;
    float GetTotalLength() const;
    int GetNearestNode(Ostra::Vector3 position) const;
    Ostra::Vector3 Destination() const { return nodes.empty() ? Ostra::Vector3() : nodes.back(); }
    Ostra::Transform& Transform() const { return transform(); }

    std::vector<Ostra::Vector3> nodes;
    std::vector<NodeCommand> nodeCommands;
    ActionListSource commandSource = ActionListSource::InScene;
    Kel_PathType pathType = Kel_PathType::ForwardOnly;
    PathSpeed pathSpeed = PathSpeed::Walk;
    bool teleportToStart = false;
    bool affectY = false;
    float nodePause = 0.0f;
};

} // namespace Kel
