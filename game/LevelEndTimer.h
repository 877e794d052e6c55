#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UIControls.h"

// The end countdown: when it runs out the level is complete and the balls stop.
class LevelEndTimer : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "LevelEndTimer"; }

    void Start() override;
    void Update() override;

    Ostra::Ref<Ostra::SceneObject> lEndTimer;
    Ostra::Ref<Ostra::UI::Text> levelEndTimerText;
    float timer = 6.0f;
    float textAlphaTimer = 0.0f;
    float textAlpha = 0.0f;
};
