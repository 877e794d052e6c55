/*
 * Steps a flash about every 0.03 seconds: roughly ten steps raise alpha from 0 to 1, then it falls
 * to -1 before the component destroys its own object.
 */
#include "game/StarFrame.h"

#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

void StarFrame::Start() {
    scale = transform().localScale().x;
}

void StarFrame::Update() {
    timer += Ostra::Time::deltaTime();
    if (timer < 0.03f) return;
    timer = 0.0f;
    if (up) {
        alpha += 0.1f;
        scale += 0.01f;
        if (alpha >= 1.0f) up = false;
    } else {
        alpha -= 0.1f;
        scale -= 0.01f;
        // Alpha is below zero for about the last ten steps, so the object outlasts the visible
        // fade.
        if (alpha <= -1.0f) Ostra::Destroy(&sceneObject());
    }
    if (!starFrame) return;
    if (auto* image = starFrame->GetComponent<Ostra::UI::Image>())
        image->color = Ostra::Color(1.0f, 1.0f, 1.0f, alpha);
    starFrame->transform().SetLocalScale(Ostra::Vector3(scale, scale, 1.0f));
}
