#pragma once

#include "platform/Component.h"

// A button that pulses between its size and a tenth more.
class PlayButtonAnimation : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "PlayButtonAnimation"; }

    void Update() override;

    float scale = 1.0f;
    float timer = 0.0f;
    bool up = true;
};
