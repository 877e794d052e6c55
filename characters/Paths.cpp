/*
 * Holds a path's nodes and answers where a walker goes next, how long stretches are and which node
 * is nearest. A computed route arrives in BuildNavPath, which replaces the nodes;
 * RecalculateToCenter gets one from the navigation manager, splits its long legs and has it walked
 * in reverse. GetNextNode signals the end with -1, which callers must check before indexing. Node
 * commands hand the walker to an action list and may start it.
 */
#include "characters/Paths.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "characters/NavigationEngine.h"
#include "characters/NavigationManager.h"
#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <cmath>

namespace Kel {

void NodeCommand::SetParameter(ActionListSource source, Ostra::SceneObject* sceneObject) {
    if (source == ActionListSource::InScene) {
        Cutscene* list = cutscene.Get();
        if (list == nullptr) return;
        // An index outside the list's parameters, such as the default -1, skips the parameter, but
        // the list can still start.
        if (parameterID >= 0 && parameterID < static_cast<int>(list->parameters.size()))
            list->parameters[parameterID].SetValue(sceneObject);
        if (!pausesCharacter) list->Interact();
        return;
    }
    if (!actionListAsset) return;
    std::vector<ActionParameter>* parameters = actionListAsset->GetParameters();
    if (parameters != nullptr && parameterID >= 0 && parameterID < static_cast<int>(parameters->size())) {
        // An asset gets the object's ConstantID number instead of the object itself; 0 stands for
        // no object or no ID component.
        int id = 0;
        if (sceneObject != nullptr) {
            if (const ConstantID* constantID = sceneObject->GetComponent<ConstantID>())
                id = constantID->constantID;
            else
                KelDebug::LogWarning(sceneObject->name() + " requires a ConstantID script component!",
                                     sceneObject);
        }
        (*parameters)[parameterID].SetValue(id);
    }
    if (!pausesCharacter) actionListAsset->Interact();
}

void Paths::Awake() {
    if (nodePause < 0.0f) nodePause = 0.0f;
    if (nodes.empty())
        nodes.push_back(transform().position());
    else
        nodes[0] = transform().position();
}

int Paths::GetNextNode(int current, int prev, bool playerControlled, Kel_PathType lockedPathType) const {
    const int n = static_cast<int>(nodes.size());
    if (n == 1) return -1;
    if (playerControlled) {
        // For a player, pathType gives only the direction, while lockedPathType decides whether
        // the end wraps; a reversed loop thus still goes from node 0 to n - 1.
        if (pathType != Kel_PathType::ReverseOnly) {
            if (current < n - 1) return current + 1;
            return lockedPathType == Kel_PathType::Loop ? 0 : -1;
        }
        if (current > 0) return current - 1;
        return lockedPathType == Kel_PathType::Loop ? n - 1 : -1;
    }
    switch (pathType) {
    case Kel_PathType::Loop:
        return current < n - 1 ? current + 1 : 0;
    case Kel_PathType::PingPong:
        // The previous node tells the direction. With nodes 0 to 2, arriving at 2 from 1 gives 1,
        // then prev 2 and current 1 give 0, and at 0 the walk turns to 1.
        if (prev > current) return current > 0 ? current - 1 : 1;
        return current < n - 1 ? current + 1 : current - 1;
    case Kel_PathType::ForwardOnly:
        return current < n - 1 ? current + 1 : -1;
    case Kel_PathType::IsRandom: {
        // At least two nodes remain past this line, so the draw below can find one that differs
        // from the current.
        if (n == 0) return 0;
        int next = current;
        while (next == current)
            next = Ostra::Random::Range(0, n);
        return next;
    }
    case Kel_PathType::ReverseOnly:
        // Node 0 gives -1, the stop value.
        return current - 1;
    }
    return -1;
}

bool Paths::WillStopAtNextNode(int currentNode) const {
    return GetNextNode(currentNode, currentNode - 1, false, Kel_PathType::ForwardOnly) == -1;
}

void Paths::BuildNavPath(const std::vector<Ostra::Vector3>& pointData) {
    // An empty route leaves the present nodes and settings untouched.
    if (pointData.empty()) return;
    affectY = false;
    pathType = Kel_PathType::ForwardOnly;
    nodePause = 0.0f;
    nodeCommands.clear();

    const Ostra::Vector3 start = transform().position();
    std::vector<Ostra::Vector3> newNodes{start};
    const Ostra::Vector3 first = pointData[0];
    // A first point closer than 0.001 to the start is dropped, so the path does not begin with a
    // zero-length leg; in 2D the depth is ignored.
    const float gap = SceneSettings::IsOstra2D()
                          ? Ostra::Vector2::Distance(Ostra::Vector2(first), Ostra::Vector2(start))
                          : Ostra::Vector3::Distance(first, start);
    if (gap >= 0.001f) newNodes.push_back(first);
    newNodes.insert(newNodes.end(), pointData.begin() + 1, pointData.end());
    nodes = std::move(newNodes);
}

void Paths::RecalculateToCenter(Ostra::Vector3 startPosition, float maxNodeDistance) {
    if (SceneSettings::ActInScreenSpace()) startPosition = KelGame::GetScreenNavMesh(startPosition);
    std::vector<Ostra::Vector3> route{startPosition};
    if (NavigationManager* navigation = KickStarter::navigationManager())
        route = navigation->GetPointsArray(transform().position(), startPosition, nullptr);
    BuildNavPath(SetMaxDistances(route, maxNodeDistance));
    // Set last, since BuildNavPath makes the path ForwardOnly.
    pathType = Kel_PathType::ReverseOnly;
}

std::vector<Ostra::Vector3> Paths::SetMaxDistances(const std::vector<Ostra::Vector3>& points,
                                                   float maxNodeDistance) {
    if (!(maxNodeDistance > 0.0f) || points.size() < 2) return points;
    std::vector<Ostra::Vector3> result{points[0]};
    for (size_t i = 1; i < points.size(); ++i) {
        const Ostra::Vector3 q = points[i - 1];
        const Ostra::Vector3 p = points[i];
        const float d = Ostra::Vector3::Distance(q, p);
        // For a 10-unit leg and a limit of 4, k is 2 and the step 3.33, so points go in at 3.33
        // and 6.67. A positive k also means d is not zero in the division.
        const int k = static_cast<int>(std::floor(d / maxNodeDistance));
        if (k > 0) {
            const Ostra::Vector3 unit = (p - q) / d;
            const float step = d / static_cast<float>(k + 1);
            for (int j = 1; j <= k; ++j)
                result.push_back(q + unit * (step * static_cast<float>(j)));
        }
        result.push_back(p);
    }
    return result;
}

float Paths::GetLengthToNode(int n) const {
    if (n <= 0 || n >= static_cast<int>(nodes.size())) return 0.0f;
    return GetLengthBetweenNodes(0, n);
}

float Paths::GetLengthBetweenNodes(int a, int b) const {
    if (a == b) return 0.0f;
    // Either order works, and indices off the path are clamped to its ends; a loop's closing leg
    // is not counted.
    const int low = std::max(0, std::min(a, b));
    const int high = std::min(static_cast<int>(nodes.size()) - 1, std::max(a, b));
    float length = 0.0f;
    for (int i = low; i < high; ++i)
        length += Ostra::Vector3::Distance(nodes[i], nodes[i + 1]);
    return length;
}

float Paths::GetTotalLength() const {
    if (nodes.size() < 2) return 0.0f;
    return GetLengthBetweenNodes(0, static_cast<int>(nodes.size()) - 1);
}

int Paths::GetNearestNode(Ostra::Vector3 position) const {
    int nearest = 0;
    float best = 0.0f;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const float d = (nodes[i] - position).sqrMagnitude();
        // Squared distances rank the same as real ones. A tie keeps the lower index, and an empty
        // path gives 0.
        if (i == 0 || d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

} // namespace Kel
