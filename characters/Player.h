#pragma once

#include "characters/NPC.h"

#include <memory>

namespace Ostra {
class Template;
class Transform;
} // namespace Ostra

namespace Kel {

class DetectHotspots;

enum class PlayerMoveLock { Free = 0, AlwaysWalk = 1, AlwaysRun = 2, NoChange = 3 };

// A playable character. ID 0 or more: its entry in the settings' player list; -1: placed in a
// scene while switching is off; below -1: a scene-local player.
class Player : public NPC {
public:
    std::string_view TypeName() const override { return "Kel.Player"; }

    bool IsPlayer() const override { return true; }
    bool IsLocalPlayer() const { return ID < -1; }
    bool IsActivePlayer() const;

    // Raises OnPlayerRemove and removes the player's object from the scene.
    void RemoveFromScene();

    // A new player from the template, given the template's name and the ID; none (with a
    // warning) when the template's root carries no Player.
    static Player* SpawnFromTemplate(const std::shared_ptr<Ostra::Template>& playerTemplate, int ID);

    // The transform of the player's first-person camera, or none.
    Ostra::Transform* FirstPersonCamera() const;
    void SetFirstPersonCamera(Ostra::Transform* camera);

    int ID = 0;
    Ostra::Ref<DetectHotspots> hotspotDetector;
    // Free aim is locked: the cursor moves freely in first person.
    bool freeAimLocked = false;
    PlayerMoveLock runningLocked = PlayerMoveLock::Free;
    // Every direction of movement is locked.
    bool AllDirectionsLocked() const {
        return upMovementLocked && downMovementLocked && leftMovementLocked && rightMovementLocked;
    }
    bool upMovementLocked = false;
    bool downMovementLocked = false;
    bool leftMovementLocked = false;
    bool rightMovementLocked = false;
    // The player walks a locked path by direct input.
    bool lockedPath = false;
    // The legacy engine's jumping clip.
    std::shared_ptr<Ostra::AnimationClip> jumpAnim;

private:
    Ostra::Ref<Ostra::Transform> firstPersonCamera;
};

} // namespace Kel
