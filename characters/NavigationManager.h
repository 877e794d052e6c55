#pragma once

#include "platform/Component.h"

namespace Kel {

class NavigationMesh;

// Builds and holds the scene's navigation engine.
class NavigationManager : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.NavigationManager"; }

    void OnAwake(NavigationMesh* defaultNavMesh);
};

} // namespace Kel
