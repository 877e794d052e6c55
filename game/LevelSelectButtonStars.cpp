/*
 * Takes the level number from the button's own name, looks up the stars stored for it and lights
 * them once at start; a name without a level number only logs a warning.
 */
#include "game/LevelSelectButtonStars.h"

#include "game/BallKit.h"
#include "platform/Debug.h"
#include "platform/SceneObject.h"

void LevelSelectButtonStars::Start() {
    const std::optional<int> level = BallKit::LevelNumber(name());
    if (!level) {
        Ostra::Debug::LogWarning("The level button '" + name() + "' is not named after a level.", this);
        return;
    }
    const int stars = BallKit::StoredStars(*level);
    if (stars >= 1) BallKit::Light(star1.Get());
    if (stars >= 2) BallKit::Light(star2.Get());
    if (stars == 3) BallKit::Light(star3.Get());
}
