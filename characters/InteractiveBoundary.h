#pragma once

#include "platform/Component.h"

#include <vector>

namespace Ostra {
class SceneObject;
}

namespace Kel {

// A trigger volume that records whether the active player stands inside it; hotspots and
// draggables that name it can only be used while the player is inside.
class InteractiveBoundary : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.InteractiveBoundary"; }

    void OnTriggerEnter(Ostra::Collider& other) override;
    void OnTriggerExit(Ostra::Collider& other) override;
    void OnTriggerEnter2D(Ostra::Collider2D& other) override;
    void OnTriggerExit2D(Ostra::Collider2D& other) override;

    bool PlayerIsPresent() const;
    // Counts the player as present, whether there is one or not.
    void ForcePresence(bool value) { forcePresence = value; }

private:
    void Enter(Ostra::SceneObject& object);
    void Exit(Ostra::SceneObject& object);

    bool forcePresence = false;
    std::vector<Ostra::Ref<Ostra::SceneObject>> playersPresent;
};

} // namespace Kel
