/*
 * On waking, a button reads its level number from its object's name, compares it with the highest
 * unlocked level and shows or hides its children to match.
 */
#include "game/UnlockLevel.h"

#include "game/BallKit.h"
#include "platform/Debug.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

namespace {
Ostra::SceneObject* Child(const Ostra::Transform& parent, std::string_view name) {
    Ostra::Transform* child = parent.Find(name);
    return child != nullptr ? &child->sceneObject() : nullptr;
}
} // namespace

void UnlockLevel::Awake() {
    const std::optional<int> level = BallKit::LevelNumber(name());
    // Without a number there is nothing to compare, so the button stays exactly as authored.
    if (!level) {
        Ostra::Debug::LogWarning("The level button '" + name() + "' is not named after a level.", this);
        return;
    }
    // With level 5 unlocked, button 5 opens and button 6 takes this branch, which leaves the lock
    // and the button's interactable state as authored.
    if (BallKit::UnlockedLevel() < *level) {
        for (std::string_view child : {"Text", "star1", "star2", "star3"})
            BallKit::SetShown(Child(transform(), child), false);
        return;
    }
    BallKit::SetShown(Child(transform(), "Lock"), false);
    BallKit::SetShown(Child(transform(), "Text"), true);
    if (auto* button = GetComponent<Ostra::UI::Button>()) button->SetInteractable(true);
}
