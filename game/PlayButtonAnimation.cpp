/*
 * Steps the scale by 0.002 at most once per frame, about 50 steps each way, turning round at 1.0
 * and 1.1.
 */
#include "game/PlayButtonAnimation.h"

#include "platform/Time.h"
#include "platform/Transform.h"

void PlayButtonAnimation::Update() {
    timer += Ostra::Time::deltaTime();
    if (timer >= 0.01f) {
        timer = 0.0f;
        if (up) {
            scale += 0.002f;
            if (scale >= 1.1f) up = false;
        } else {
            scale -= 0.002f;
            if (scale <= 1.0f) up = true;
        }
    }
    transform().SetLocalScale(Ostra::Vector3(scale, scale, 0.0f));
}
