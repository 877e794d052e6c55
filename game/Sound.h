#pragma once

#include "platform/Component.h"

// The ball kit's sound object: one lives across the kit's scenes.
class Sound : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Sound"; }

    void Awake() override;
};
