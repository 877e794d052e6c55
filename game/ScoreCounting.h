#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

// Counts the score up to the level's score on the completion dialog, lighting a star at 200, 500
// and 1000.
class ScoreCounting : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "ScoreCounting"; }

    void Update() override;

    float timer = 0.0f;
    float score = 0.0f;
    bool starActive1 = false;
    bool starActive2 = false;
    bool starActive3 = false;
    Ostra::Ref<Ostra::SceneObject> star1;
    Ostra::Ref<Ostra::SceneObject> star2;
    Ostra::Ref<Ostra::SceneObject> star3;
    Ostra::Ref<Ostra::SceneObject> starFrame1;
    Ostra::Ref<Ostra::SceneObject> starFrame2;
    Ostra::Ref<Ostra::SceneObject> starFrame3;
    Ostra::Ref<Ostra::SceneObject> scoreText;
};
