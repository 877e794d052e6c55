#pragma once

#include "platform/Component.h"

namespace Kel {

class _Camera;

// A point where the player enters a scene.
class PlayerStart : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerStart"; }

    // The start is meant for arrivals from the player's previous scene.
    bool MatchesPreviousScene(int playerID) const;
    // Places the current player here.
    void PlacePlayerAt();
    // The facing of a player placed here: in a 2D scene the start's turn about Z.
    float ForwardAngle() const;

    // The game camera made active when the player starts here, or none.
    Ostra::Ref<_Camera> cameraOnStart;
};

} // namespace Kel
