#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

namespace Ostra {
class SpriteRenderer;
class Transform;
} // namespace Ostra

namespace Kel {

enum class ParallaxReactsTo { Camera = 0, Cursor = 1, Transform = 2 };
enum class HorizontalParallaxConstraint { Left = 0, Right = 1 };
enum class VerticalParallaxConstraint { Top = 0, Bottom = 1 };

// A 2D layer that moves by an amount proportional to the camera's, the cursor's or another
// object's position, optionally anchored to an edge of a background sprite.
class Parallax2D : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Parallax2D"; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Records the rest position.
    virtual void Initialise();
    // Places the layer for this frame's camera, cursor or object.
    void UpdateOffset();
    float GetHorizontalBackgroundConstraintPosition() const;
    float GetVerticalBackgroundConstraintPosition() const;
    Ostra::Vector2 PerspectiveOffset() const { return perspectiveOffset; }
    Ostra::Transform& Transform() { return transform(); }

    float depth = 0.0f;
    bool xScroll = false;
    bool yScroll = false;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    bool limitX = false;
    float minX = 0.0f;
    float maxX = 0.0f;
    bool limitY = false;
    float minY = 0.0f;
    float maxY = 0.0f;
    ParallaxReactsTo reactsTo = ParallaxReactsTo::Camera;
    Ostra::Ref<Ostra::Transform> transformToReactTo;
    HorizontalParallaxConstraint horizontalConstraint = HorizontalParallaxConstraint::Left;
    VerticalParallaxConstraint verticalConstraint = VerticalParallaxConstraint::Top;
    Ostra::Ref<Ostra::SpriteRenderer> backgroundConstraint;

private:
    float xStart = 0.0f;
    float yStart = 0.0f;
    float xDesired = 0.0f;
    float yDesired = 0.0f;
    Ostra::Vector2 perspectiveOffset;
};

} // namespace Kel
