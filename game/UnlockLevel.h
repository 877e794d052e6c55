#pragma once

#include "platform/Component.h"

// A level button: locked, or open with its number shown, by the highest unlocked level.
class UnlockLevel : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "UnlockLevel"; }

    void Awake() override;
};
