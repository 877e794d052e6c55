/*
 * Raises the shown score by 100 at most every 0.2 seconds, so 1000 takes at least two seconds, and
 * lights stars on the way.
 */
#include "game/ScoreCounting.h"

#include "game/BallKit.h"
#include "game/Vars.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Time.h"
#include "platform/UIControls.h"

namespace {
void Reach(float score, float threshold, bool& active, Ostra::SceneObject* star, Ostra::SceneObject* frame) {
    // The caller's flag makes the star, frame and sound happen once, though this is called on
    // every update.
    if (active || score < threshold) return;
    active = true;
    BallKit::Light(star);
    BallKit::SetShown(frame, true);
    BallKit::PlaySoundOf("starSound");
}
} // namespace

void ScoreCounting::Update() {
    timer += Ostra::Time::deltaTime();
    if (timer >= 0.2f) {
        timer = 0.0f;
        score += 100.0f;
        if (scoreText)
            if (auto* text = scoreText->GetComponent<Ostra::UI::Text>())
                text->text = "SCORE: " + Ostra::StringUtil::FloatToString(score);
    }
    Reach(score, 200.0f, starActive1, star1.Get(), starFrame1.Get());
    Reach(score, 500.0f, starActive2, star2.Get(), starFrame2.Get());
    Reach(score, 1000.0f, starActive3, star3.Get(), starFrame3.Get());
    // Ends the counting: a level score of 700 takes seven steps and lights two stars.
    if (score >= static_cast<float>(Vars::levelScore)) SetEnabled(false);
}
