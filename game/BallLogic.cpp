/*
 * Destroys the ball's scene object once it enters the trigger named LevelEndCollider.
 */
#include "game/BallLogic.h"

#include "platform/Collider2D.h"
#include "platform/SceneObject.h"

void BallLogic::OnTriggerEnter2D(Ostra::Collider2D& other) {
    if (other.name() == "LevelEndCollider") Ostra::Destroy(&sceneObject());
}
