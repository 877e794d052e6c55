/*
 * Counts the tagged balls at start, takes one off for each new arrival, and runs the action list
 * once when none is left.
 */
#include "game/LevelEnd.h"

#include "actionlists/ActionList.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"

void LevelEnd::Start() {
    numberOfBalls = static_cast<int>(Ostra::SceneObject::FindObjectsWithTag("ball").size());
}

void LevelEnd::OnTriggerEnter2D(Ostra::Collider2D& other) {
    Ostra::SceneObject& ball = other.sceneObject();
    // Counting goes by tag but arrival by name, so a ball needs both the tag "ball" and "Ball" in
    // its name.
    if (ball.name().find("Ball") == std::string::npos) return;
    if (!arrived.insert(ball.GetInstanceID()).second) return;
    StartRoutine(DestroyLater(&ball, 2.0f));
    --numberOfBalls;
    if (numberOfBalls <= 0 && !completed) {
        completed = true;
        if (actionListOnLevelCompleted) actionListOnLevelCompleted->RunFromIndex(0);
    }
}

Ostra::Routine LevelEnd::DestroyLater(Ostra::Ref<Ostra::SceneObject> ball, float seconds) {
    co_await Ostra::WaitForSeconds(seconds);
    // The ball may have been destroyed during the wait.
    if (ball) Ostra::Destroy(ball.Get());
}
