#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

#include <vector>

namespace Ostra {
class Transform;
}

namespace Kel {

// What a character's head turns towards.
enum class HeadFacing { None = 0, Hotspot = 1, Manual = 2 };

// Base of every character, player or not. Registered with the state handler while enabled,
// which calls its frame, end-of-frame and physics-step work in registration order.
class Char : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Char"; }

    void OnEnable() override;
    void OnDisable() override;

    virtual void _Update() {}
    virtual void _LateUpdate() {}
    virtual void _FixedUpdate() {}

    virtual bool IsPlayer() const { return false; }

    // Ends the path being followed.
    void EndPath();
    void EndPath(bool stopTurningToo);
    // Paths asked of the character. Until characters walk, the path is kept as asked and
    // stays active until it is ended.
    void MoveAlongPoints(const std::vector<Ostra::Vector3>& pointData, bool run, bool allowUpdating);
    void MoveToPoint(Ostra::Vector3 point, bool run, bool usePathfinding);
    bool IsPathActive() const { return !activePath.empty(); }
    const std::vector<Ostra::Vector3>& GetPath() const { return activePath; }
    bool IsRunningPath() const { return pathIsRun; }
    void Teleport(Ostra::Vector3 position);
    void SetLookDirection(Ostra::Vector3 lookDirection, bool isInstant);
    bool IsTurning() const;
    Ostra::Vector3 GetLookDirection() const { return lookDirection; }
    void StartDecelerating();
    void SetHeadTurnTarget(Ostra::Transform* headTurnTarget, Ostra::Vector3 targetOffset, bool isInstant,
                           HeadFacing headFacing);
    void ClearHeadTurnTarget(bool isInstant, HeadFacing headFacing);
    // Stops the character where it stands.
    void Halt(bool haltTurning);

    Ostra::Vector3 TransformForward() const;
    Ostra::Vector3 TransformRight() const;

    // Paths are recalculated backwards from the destination.
    bool retroPathfinding = false;

private:
    std::vector<Ostra::Vector3> activePath;
    bool pathIsRun = false;
    Ostra::Vector3 lookDirection;
};

} // namespace Kel
