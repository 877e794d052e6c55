#include "game/CordeDritte2.h"

#include "platform/Quaternion.h"

void CordeDritte2::Awake() {
    Straighten();
}

void CordeDritte2::LateUpdate() {
    Straighten();
}

void CordeDritte2::Straighten() {
    if (!child) return;
    // The quaternion's z lies within -1 and 1, so the child stays within a degree of upright.
    child->SetRotation(Ostra::Quaternion::Euler(Ostra::Vector3(0.0f, 0.0f, -transform().rotation().z)));
}
