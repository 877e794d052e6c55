#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

#include <memory>
#include <vector>

namespace Kel {

class Char;
class NavigationEngine;
class NavigationMesh;

// Builds and holds the scene's navigation engine.
class NavigationManager : public Ostra::ScriptBehaviour {
public:
    NavigationManager();
    ~NavigationManager() override;
    std::string_view TypeName() const override { return "Kel.NavigationManager"; }

    // The scene's start: makes the engine and switches on the current mesh, every other one off.
    void OnAwake(NavigationMesh* defaultNavMesh);
    // Makes the engine of the scene's navigation method, keeping one of the right class.
    void ResetEngine();
    bool Is2D() const;

    // The engine's route between two points; the target alone while there is no engine.
    std::vector<Ostra::Vector3> GetPointsArray(Ostra::Vector3 startPosition, Ostra::Vector3 targetPosition,
                                               Char* forChar);

    std::unique_ptr<NavigationEngine> navigationEngine;
};

} // namespace Kel
