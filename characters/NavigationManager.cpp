/*
 * Picks the navigation engine that the scene's settings name, creates it through the type registry
 * and passes route requests on to it. OnAwake rebuilds the engine first and switches meshes
 * afterwards, because a mesh switches itself on through the engine held here. Without an engine,
 * queries still answer: the scene does not count as 2D, and the target is the whole route.
 */
#include "characters/NavigationManager.h"

#include "characters/Char.h"
#include "characters/NavigationEngine.h"
#include "characters/NavigationMesh.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"

namespace Kel {

namespace {

// These names complete the "NavigationEngine_" prefix in ResetEngine, so they have to match the
// registered class names.
std::string MethodName(Kel_NavigationMethod method) {
    switch (method) {
    case Kel_NavigationMethod::OstraNavigation:
        return "OstraNavigation";
    case Kel_NavigationMethod::meshCollider:
        return "meshCollider";
    case Kel_NavigationMethod::PolygonCollider:
        return "PolygonCollider";
    case Kel_NavigationMethod::Custom:
        return "Custom";
    }
    return "";
}

} // namespace

NavigationManager::NavigationManager() = default;
NavigationManager::~NavigationManager() = default;

void NavigationManager::OnAwake(NavigationMesh* defaultNavMesh) {
    // Dropped first, or ResetEngine would keep an engine of the same class from before.
    navigationEngine.reset();
    ResetEngine();

    for (NavigationMesh* mesh : Ostra::FindObjectsOfType<NavigationMesh>())
        if (mesh != defaultNavMesh) mesh->TurnOff();

    // An engine that needs no mesh object leaves the default mesh as it is, neither switched on
    // nor off.
    if (navigationEngine && !navigationEngine->RequiresNavMeshSceneObject()) return;
    if (defaultNavMesh != nullptr) {
        defaultNavMesh->TurnOn();
        return;
    }
    if (navigationEngine && Ostra::FindObjectOfType<Char>() != nullptr)
        KelDebug::LogWarning(
            "No NavMesh set. Characters will not be able to PathFind until one is defined - please "
            "choose one using the Scene Manager.");
}

void NavigationManager::ResetEngine() {
    SceneSettings* scene = KickStarter::sceneSettings();
    const Kel_NavigationMethod method =
        scene != nullptr ? scene->navigationMethod : Kel_NavigationMethod::OstraNavigation;
    const std::string className = method == Kel_NavigationMethod::Custom
                                      ? (scene != nullptr ? scene->customNavigationClass : std::string())
                                      : "NavigationEngine_" + MethodName(method);
    if (className.empty()) {
        KelDebug::LogWarning(
            "Could not initialise navigation - a custom script must be assigned if the Pathfinding "
            "method is set to Custom.");
        return;
    }
    // The search accepts a type name that merely contains the class name, so a qualified name
    // still counts as the same engine.
    if (navigationEngine && std::string(navigationEngine->TypeName()).find(className) != std::string::npos)
        return;

    navigationEngine = Ostra::TypeRegistry<NavigationEngine>::Create(className);
    if (navigationEngine) navigationEngine->OnReset(scene != nullptr ? scene->navMesh.Get() : nullptr);
}

bool NavigationManager::Is2D() const {
    return navigationEngine && navigationEngine->is2D;
}

std::vector<Ostra::Vector3> NavigationManager::GetPointsArray(Ostra::Vector3 startPosition,
                                                              Ostra::Vector3 targetPosition, Char* forChar) {
    if (!navigationEngine) return {targetPosition};
    return navigationEngine->GetPointsArray(startPosition, targetPosition, forChar);
}

} // namespace Kel
