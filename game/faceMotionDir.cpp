/*
 * Compares the position with the last different one each frame and turns the object about z along
 * the step between them.
 */
#include "game/faceMotionDir.h"

#include "platform/Quaternion.h"
#include "platform/Transform.h"

#include <cmath>

void faceMotionDir::Start() {
    _origPos = transform().position();
}

void faceMotionDir::Update() {
    const Ostra::Vector3 position = transform().position();
    // A zero step has no direction, so a resting object keeps its last angle.
    if (position == _origPos) return;
    const Ostra::Vector3 delta = position - _origPos;
    // A step of (0, 2) gives 90 degrees.
    transform().SetRotation(
        Ostra::Quaternion::Euler(Ostra::Vector3(0.0f, 0.0f, std::atan2(delta.y, delta.x) * 57.29578f)));
    _origPos = position;
}
