#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

// A ball: it leaves the level when it reaches the goal.
class BallLogic : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "BallLogic"; }

    void OnTriggerEnter2D(Ostra::Collider2D& other) override;

    Ostra::Ref<Ostra::SceneObject> score;
};
