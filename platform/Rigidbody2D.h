#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

#include <cstdint>

class b2Body;

namespace Ostra {

class Physics2DWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Bit set of frozen axes.
struct RigidbodyConstraints2D {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 1;
    static constexpr int FreezePositionY = 2;
    static constexpr int FreezePosition = 3;
    static constexpr int FreezeRotation = 4;
    static constexpr int FreezeAll = 7;
};

// Moves the object and the 2D colliders on it and below it with the 2D simulation. Rotation is
// in degrees, counter-clockwise about the z axis.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    std::string_view TypeName() const override { return "Ostra.Rigidbody2D"; }

    RigidbodyType2D bodyType() const { return type; }
    void SetBodyType(RigidbodyType2D value);
    bool isKinematic() const { return type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool value) {
        SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    // A body that is not simulated takes no part in the world, nor do its colliders.
    bool simulated() const { return isSimulated; }
    void SetSimulated(bool value);

    float gravityScale() const { return gravity; }
    void SetGravityScale(float value);
    // Taken from the colliders' area and density until set.
    float mass() const;
    void SetMass(float value);
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    float angularDrag() const { return rotationDrag; }
    void SetAngularDrag(float value);
    int constraints() const { return constraintBits; }
    void SetConstraints(int value);
    bool freezeRotation() const { return (constraintBits & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool value);

    Vector2 velocity() const;
    void SetVelocity(Vector2 value);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float value);

    Vector2 position() const;
    void SetPosition(Vector2 value);
    float rotation() const;
    void SetRotation(float degrees);
    // Reaches the pose during the next simulation step (a kinematic body pushes what it meets).
    void MovePosition(Vector2 value);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void Sleep();
    void WakeUp();

private:
    friend class Physics2DWorld;
    b2Body* Body() const;

    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    bool isSimulated = true;
    float gravity = 1.0f;
    float explicitMass = 0.0f;
    float linearDrag = 0.0f;
    float rotationDrag = 0.05f;
    int constraintBits = RigidbodyConstraints2D::None;
    Vector2 storedVelocity;
    float storedAngularVelocity = 0.0f;

    // World state, kept by Physics2DWorld.
    bool registered = false;
    // Simulated on an active object, as last looked up.
    bool takesPart = false;
    bool lookupDue = true;
    std::uint64_t syncOrder = 0;
    std::uint64_t syncPass = 0;
    bool asleepBeforeStep = false; // and not steered by the step
    b2Body* body = nullptr;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector2 movePositionTarget;
    float moveRotationTarget = 0.0f;
    float writtenMatrix[16] = {};
};

} // namespace Ostra
