#pragma once

#include "platform/Component.h"

namespace Kel {

// A point where the player enters a scene.
class PlayerStart : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerStart"; }

    // The start is meant for arrivals from the player's previous scene.
    bool MatchesPreviousScene(int playerID) const;
    // Places the current player here.
    void PlacePlayerAt();
};

} // namespace Kel
