#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

namespace Kel {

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
    // Stops the character where it stands.
    void Halt(bool haltTurning);

    Ostra::Vector3 TransformForward() const;
    Ostra::Vector3 TransformRight() const;
};

} // namespace Kel
