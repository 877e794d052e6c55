#pragma once

#include "platform/Component.h"

#include <vector>

namespace Ostra {
class Collider;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
} // namespace Ostra

namespace Kel {

// Base of the navigation meshes: registered with the state handler while enabled.
class NavMeshBase : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.NavMeshBase"; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Finds the collider, renderer and mesh components; hides the renderer when asked.
    void BaseAwake();
    void Hide();
    // Shows the renderer, drawing the mesh that is walked on.
    void Show();
    // Switches off collisions between the mesh and the listed colliders (all when none is given).
    void IgnoreNavMeshCollisions(const std::vector<Ostra::Collider*>* allColliders);

    Ostra::Collider* Collider() const;

    bool disableRenderer = true;
    bool ignoreCollisions = true;

protected:
    Ostra::Ref<Ostra::Collider> _collider;
    Ostra::Ref<Ostra::MeshRenderer> _meshRenderer;
    Ostra::Ref<Ostra::MeshCollider> _meshCollider;
    Ostra::Ref<Ostra::MeshFilter> _meshFilter;
};

} // namespace Kel
