/*
 * Counts down from the timer's value, showing whole seconds, and finishes the level when one
 * second is left. The text's object is hidden at start and again at the end, and the text fades in
 * over the last part of the countdown.
 */
#include "game/LevelEndTimer.h"

#include "game/BallKit.h"
#include "game/GameMenus.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

#include <string>

void LevelEndTimer::Start() {
    if (lEndTimer) levelEndTimerText = lEndTimer->GetComponent<Ostra::UI::Text>();
    BallKit::SetShown(lEndTimer.Get(), false);
}

void LevelEndTimer::Update() {
    timer -= Ostra::Time::deltaTime();
    if (levelEndTimerText) levelEndTimerText->text = std::to_string(static_cast<int>(timer));
    if (timer <= 1.0f) {
        if (Ostra::SceneObject* manager = Ostra::SceneObject::Find("GameManager"))
            if (auto* menus = manager->GetComponent<GameMenus>()) menus->LevelCompleted(0.0f);
        for (Ostra::SceneObject* ball : Ostra::SceneObject::FindObjectsWithTag("ball"))
            if (auto* body = ball->GetComponent<Ostra::Rigidbody2D>()) {
                body->SetIsKinematic(true);
                body->SetVelocity(Ostra::Vector2());
            }
        // Stops later updates, so the level is completed once; the rest of this update still runs.
        SetEnabled(false);
        BallKit::SetShown(lEndTimer.Get(), false);
    }
    if (timer <= 4.0f) {
        textAlphaTimer += Ostra::Time::deltaTime();
        if (textAlphaTimer >= 0.01f) {
            textAlphaTimer = 0.0f;
            // At most one step is made per frame: at 60 frames a second the alpha goes from 0 to 1
            // in about 100 frames, or 1.7 seconds.
            textAlpha += 0.01f;
            if (levelEndTimerText) levelEndTimerText->color = Ostra::Color(1.0f, 1.0f, 1.0f, textAlpha);
        }
    }
}
