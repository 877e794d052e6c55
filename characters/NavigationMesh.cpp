/*
 * Keeps a walkable mesh's holes and polygon colliders and tells the current navigation engine when
 * the holes change. Engine calls go through the navigation manager and are dropped while there is
 * no engine. The collider list is gathered on first use and thinned as colliders die; a counter
 * moves with it, so a caller can hold a copy and compare numbers.
 */
#include "characters/NavigationMesh.h"

#include "characters/NavigationEngine.h"
#include "characters/NavigationManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "platform/Collider2D.h"
#include "platform/LayerMask.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace Kel {

namespace {

NavigationEngine* Engine() {
    NavigationManager* manager = KickStarter::navigationManager();
    return manager != nullptr ? manager->navigationEngine.get() : nullptr;
}

} // namespace

void NavigationMesh::Awake() {
    BaseAwake();
}

void NavigationMesh::TurnOn() {
    // ResetHoles follows TurnOn so that the engine gets the holes for the mesh it has just taken.
    if (NavigationEngine* engine = Engine()) {
        engine->TurnOn(this);
        engine->ResetHoles(this);
    }
}

void NavigationMesh::TurnOff() {
    if (const auto settings = KickStarter::settingsManager()) {
        const int layer = Ostra::LayerMask::NameToLayer(settings->deactivatedLayer);
        // A negative layer means the name was not found; the object then stays on its present
        // layer.
        if (layer >= 0) sceneObject().SetLayer(layer);
    }
}

void NavigationMesh::AddHole(Ostra::PolygonCollider2D* newHole) {
    if (newHole == nullptr) return;
    // A polygon is listed once; adding it again neither resets the holes nor warns.
    const bool present = std::any_of(polygonColliderHoles.begin(), polygonColliderHoles.end(),
                                     [newHole](const auto& hole) { return hole.Get() == newHole; });
    if (present) return;
    polygonColliderHoles.emplace_back(newHole);
    ResetHoles();
    // Found by type name, so the mesh does not depend on the save components.
    bool remembered = false;
    for (const auto& component : sceneObject().components())
        if (component->TypeName() == "Kel.RememberNavMesh2D") remembered = true;
    if (!remembered)
        KelDebug::LogWarning("Changes to " + sceneObject().name() +
                                 "'s holes will not be saved because it has no RememberNavMesh2D script",
                             &sceneObject());
}

void NavigationMesh::RemoveHole(Ostra::PolygonCollider2D* oldHole) {
    const auto it = std::find_if(polygonColliderHoles.begin(), polygonColliderHoles.end(),
                                 [oldHole](const auto& hole) { return hole.Get() == oldHole; });
    if (it == polygonColliderHoles.end()) return;
    polygonColliderHoles.erase(it);
    ResetHoles();
}

void NavigationMesh::ResetHoles() {
    if (NavigationEngine* engine = Engine()) engine->ResetHoles(this);
}

std::vector<Ostra::PolygonCollider2D*> NavigationMesh::PolygonCollider2Ds() {
    // Looked up once: colliders added to the object later are not picked up, while destroyed ones
    // drop out on the next call.
    if (!polygonCollidersFound) {
        for (Ostra::PolygonCollider2D* collider : GetComponents<Ostra::PolygonCollider2D>())
            polygonColliders.emplace_back(collider);
        polygonCollidersFound = true;
        ++collidersChangeCount;
    }
    if (std::erase_if(polygonColliders, [](const auto& collider) { return !collider; }) > 0)
        ++collidersChangeCount;
    std::vector<Ostra::PolygonCollider2D*> alive;
    alive.reserve(polygonColliders.size());
    for (const auto& collider : polygonColliders)
        alive.push_back(collider.Get());
    return alive;
}

int NavigationMesh::CollidersChangeCount() {
    // Refreshes the list first, so a collider destroyed since the last call is already counted.
    // The first call on a fresh mesh returns 1, even when no collider is found.
    PolygonCollider2Ds();
    return collidersChangeCount;
}

int NavigationMesh::OriginalPathCount() {
    // Read once from the first collider and then kept, so the first call has to come before holes
    // add paths to it.
    if (originalPathCount < 0) {
        const auto& polys = PolygonCollider2Ds();
        originalPathCount = polys.empty() ? 1 : polys[0]->pathCount();
    }
    return originalPathCount;
}

} // namespace Kel
