#pragma once

#include "platform/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class SceneObject;
class Sprite;
} // namespace Ostra

namespace Samples {

// The detective's mouth, worn on his face: it shows the picture that his lip sync puts on its
// material (closed, open, rounded or pressed), where his face is turned, and nothing from behind.
class Mouth : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.Mouth"; }
    void LateUpdate() override;

    // The picture on the material, by its phoneme frame; 0 (closed) for any other.
    int Frame() const;
    // "closed", "open", "rounded" or "pressed".
    std::string Shape() const;

    std::vector<std::shared_ptr<Ostra::Sprite>> pictures;
};

// Puts a mouth on a character's sprite child, made before the sprite child's sorting-map follower
// so that the mouth is sorted with the face.
void GiveMouth(Ostra::SceneObject& spriteChild);

// Lip sync from the text of a line, shown by the lip-sync textures of the faces that have one.
void ConfigureLipSync();

// S plays the player's few words by the door, with a pause, then a line with no animation; the
// mouth's shapes are reported while it plays.
void MakeMouthScene();

} // namespace Samples
