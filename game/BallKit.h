#pragma once

#include <optional>
#include <string_view>

namespace Ostra {
class SceneObject;
}

// Helpers the ball-rolling kit's components share.
namespace BallKit {

// A level number from a scene or button name: the whole name as a decimal number, or none.
std::optional<int> LevelNumber(std::string_view name);
// The highest unlocked level; on a fresh profile level 1 is open.
int UnlockedLevel();
// The stars stored for a level, 0 when none.
int StoredStars(int level);
// Plays the audio source of the scene object with that name, if there is one.
void PlaySoundOf(std::string_view objectName);
// A star image at full strength: opaque white.
void Light(Ostra::SceneObject* star);
void SetShown(Ostra::SceneObject* object, bool shown);

} // namespace BallKit
