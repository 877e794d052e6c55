/*
 * Keeps a list of the players inside a trigger volume. The 3D and 2D trigger callbacks both lead
 * to Enter and Exit, which maintain the list, and PlayerIsPresent looks up the currently active
 * player in it.
 */
#include "characters/InteractiveBoundary.h"

#include "characters/Player.h"
#include "core/KickStarter.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace Kel {

void InteractiveBoundary::Enter(Ostra::SceneObject& object) {
    const Player* player = KickStarter::player();
    if (player == nullptr || &player->sceneObject() != &object) return;
    const bool present = std::any_of(playersPresent.begin(), playersPresent.end(),
                                     [&object](const auto& present) { return present.Get() == &object; });
    // Listed once, even if several of its colliders enter.
    if (!present) playersPresent.emplace_back(&object);
}

void InteractiveBoundary::Exit(Ostra::SceneObject& object) {
    // Unlike Enter, this takes any object, so a player who is no longer the active one is still
    // removed on leaving. Entries whose object is gone are dropped too.
    std::erase_if(playersPresent,
                  [&object](const auto& present) { return !present || present.Get() == &object; });
}

void InteractiveBoundary::OnTriggerEnter(Ostra::Collider& other) {
    Enter(other.sceneObject());
}

void InteractiveBoundary::OnTriggerExit(Ostra::Collider& other) {
    Exit(other.sceneObject());
}

void InteractiveBoundary::OnTriggerEnter2D(Ostra::Collider2D& other) {
    Enter(other.sceneObject());
}

void InteractiveBoundary::OnTriggerExit2D(Ostra::Collider2D& other) {
    Exit(other.sceneObject());
}

bool InteractiveBoundary::PlayerIsPresent() const {
    if (forcePresence) return true;
    const Player* player = KickStarter::player();
    if (player == nullptr) return false;
    // Entries of other players do not count.
    return std::any_of(playersPresent.begin(), playersPresent.end(),
                       [player](const auto& present) { return present.Get() == &player->sceneObject(); });
}

} // namespace Kel
