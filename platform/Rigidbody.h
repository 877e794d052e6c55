/*
 * Declares the component through which code sets up and moves a 3D body. Settings live in private
 * fields that the inline getters return directly, while setters, motion and forces are defined out
 * of line. PhysicsWorld is a friend, so it can read and write those fields and the record pointer
 * without going through the setters. Frozen axes are kept as one int of combined flags rather than
 * as separate booleans.
 */
#pragma once

#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

namespace Ostra {

class PhysicsWorld;
struct BodyRecord;

// Values 3 and 4 are not assigned, so a cast from int or a table indexed by mode has to allow for
// the gap before Acceleration.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Bit set of frozen axes.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    // The single-axis flags start at 2, not 1, and differ from the 2D set: 4 freezes position Y
    // here but rotation in RigidbodyConstraints2D, so masks cannot be passed between the two.
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    // The combined masks are sums of the single flags: 2 + 4 + 8 = 14, 16 + 32 + 64 = 112, and 14
    // + 112 = 126. Change them together.
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

// Moves the object and the colliders on it and below it with the 3D simulation. Angular
// velocities are in radians per second.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    std::string_view TypeName() const override { return "Ostra.Rigidbody"; }

    float mass() const { return bodyMass; }
    void SetMass(float value);
    // Slows the body each step by 1 / (1 + drag * step).
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    float angularDrag() const { return rotationDrag; }
    void SetAngularDrag(float value);
    bool useGravity() const { return gravity; }
    void SetUseGravity(bool value);
    // Kinematic bodies follow their transform and push dynamic ones.
    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool value);
    int constraints() const { return constraintBits; }
    void SetConstraints(int value);
    // True only when all three rotation bits are set. With X and Y frozen the mask gives 48, not
    // 112, so the answer is false.
    bool freezeRotation() const {
        return (constraintBits & RigidbodyConstraints::FreezeRotation) ==
               RigidbodyConstraints::FreezeRotation;
    }
    void SetFreezeRotation(bool value);
    float maxAngularVelocity() const { return maxSpin; }
    void SetMaxAngularVelocity(float value);

    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    // Reach the pose at the next simulation step.
    void MovePosition(Vector3 value);
    void MoveRotation(Quaternion value);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

private:
    friend class PhysicsWorld;
    float bodyMass = 1.0f;
    float linearDrag = 0.0f;
    float rotationDrag = 0.05f;
    bool gravity = true;
    bool kinematic = false;
    int constraintBits = RigidbodyConstraints::None;
    float maxSpin = 7.0f;
    Vector3 storedVelocity;
    Vector3 storedAngularVelocity;
    BodyRecord* record = nullptr;
};

} // namespace Ostra
