#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

// Lights a level button's stars from the stars stored for the level it is named after.
class LevelSelectButtonStars : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "LevelSelectButtonStars"; }

    void Start() override;

    Ostra::Ref<Ostra::SceneObject> star1;
    Ostra::Ref<Ostra::SceneObject> star2;
    Ostra::Ref<Ostra::SceneObject> star3;
};
