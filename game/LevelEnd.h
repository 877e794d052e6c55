#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <set>

namespace Kel {
class ActionList;
}

// The goal: counts the balls that reach it and runs a list when the last one has.
class LevelEnd : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "LevelEnd"; }

    void Start() override;
    void OnTriggerEnter2D(Ostra::Collider2D& other) override;

    Ostra::Ref<Kel::ActionList> actionListOnLevelCompleted;
    int numberOfBalls = 0;

private:
    Ostra::Routine DestroyLater(Ostra::Ref<Ostra::SceneObject> ball, float seconds);

    // A ball that enters again, or through a second collider, counts once.
    std::set<int> arrived;
    bool completed = false;
};
