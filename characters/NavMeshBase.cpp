/*
 * Gives navigation mesh objects their common behaviour: registration with the state handler while
 * enabled, showing and hiding, and excluding their collider from physical contact with others.
 * BaseAwake must run first, because until it has cached the components the other methods find
 * nothing to act on.
 */
#include "characters/NavMeshBase.h"

#include "core/KickStarter.h"
#include "platform/Collider.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "runtime/StateHandler.h"

namespace Kel {

void NavMeshBase::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void NavMeshBase::Start() {
    // Repeats the registration for the case where no state handler was available yet in OnEnable.
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void NavMeshBase::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
}

Ostra::Collider* NavMeshBase::Collider() const {
    return _collider.Get();
}

void NavMeshBase::BaseAwake() {
    _collider = GetComponent<Ostra::Collider>();
    _meshRenderer = GetComponent<Ostra::MeshRenderer>();
    _meshCollider = GetComponent<Ostra::MeshCollider>();
    _meshFilter = GetComponent<Ostra::MeshFilter>();
    if (disableRenderer) Hide();
}

void NavMeshBase::Hide() {
    if (Ostra::MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetEnabled(false);
}

void NavMeshBase::Show() {
    if (Ostra::MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetEnabled(true);
    Ostra::MeshFilter* filter = _meshFilter.Get();
    Ostra::MeshCollider* meshCollider = _meshCollider.Get();
    // Draws the collider's own mesh, so what is shown matches the shape used for collision.
    if (filter != nullptr && meshCollider != nullptr && meshCollider->sharedMesh())
        filter->mesh = meshCollider->sharedMesh();
}

void NavMeshBase::IgnoreNavMeshCollisions(const std::vector<Ostra::Collider*>* allColliders) {
    if (!ignoreCollisions) return;
    std::vector<Ostra::Collider*> found;
    if (allColliders == nullptr) {
        // The local list must outlive the loop, since allColliders points to it. Callers with a
        // ready list spare this search of the scene.
        found = Ostra::FindObjectsOfType<Ostra::Collider>();
        allColliders = &found;
    }
    Ostra::Collider* own = _collider.Get();
    if (own == nullptr || !own->enabled() || !own->sceneObject().activeInHierarchy()) return;
    for (Ostra::Collider* other : *allColliders) {
        // Triggers produce no physical contact, so there is nothing to ignore.
        if (other == nullptr || other == own || own->isTrigger() || other->isTrigger()) continue;
        if (!other->enabled() || !other->sceneObject().activeInHierarchy()) continue;
        Ostra::Physics::IgnoreCollision(own, other);
    }
}

} // namespace Kel
