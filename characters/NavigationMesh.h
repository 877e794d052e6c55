#pragma once

#include "characters/NavMeshBase.h"
#include "platform/Color.h"
#include "platform/Vector.h"

#include <vector>

namespace Ostra {
class PolygonCollider2D;
}

namespace Kel {

enum class CharacterEvasion { None = 0, OnlyStationaryCharacters = 1, AllCharacters = 2 };
enum class CharacterEvasionPoints { Four = 0, Eight = 1, Sixteen = 2 };

// The walkable area of the 2D and mesh-collider engines. Its 2D polygon colliders are the floor,
// their extra paths and the listed hole polygons are cut out of it.
class NavigationMesh : public NavMeshBase {
public:
    std::string_view TypeName() const override { return "Kel.NavigationMesh"; }

    void Awake() override;

    // Makes this the walkable area of the navigation engine.
    void TurnOn();
    // Moves the mesh to the deactivated layer, out of the engines' sight.
    void TurnOff();
    void AddHole(Ostra::PolygonCollider2D* newHole);
    void RemoveHole(Ostra::PolygonCollider2D* oldHole);
    void ResetHoles();

    // The mesh's polygon colliders that are still alive, for the call's duration.
    std::vector<Ostra::PolygonCollider2D*> PolygonCollider2Ds();
    // Changes whenever the list above does, so an engine can tell that its copy is still valid.
    int CollidersChangeCount();
    // The path count before any hole was added; 1 without a polygon collider.
    int OriginalPathCount();
    Ostra::Vector3 UpDirection() const { return upDirection; }
    void SetUpDirection(Ostra::Vector3 value) { upDirection = value; }

    std::vector<Ostra::Ref<Ostra::PolygonCollider2D>> polygonColliderHoles;
    CharacterEvasion characterEvasion = CharacterEvasion::OnlyStationaryCharacters;
    CharacterEvasionPoints characterEvasionPoints = CharacterEvasionPoints::Four;
    float characterEvasionYScale = 1.0f;
    float accuracy = 1.0f;
    Ostra::Color gizmoColour = Ostra::Color::white();

private:
    Ostra::Vector3 upDirection = Ostra::Vector3::up();
    std::vector<Ostra::Ref<Ostra::PolygonCollider2D>> polygonColliders;
    bool polygonCollidersFound = false;
    int collidersChangeCount = 0;
    int originalPathCount = -1;
};

} // namespace Kel
