#pragma once

#include "platform/Component.h"

// The ball-rolling kit's shared value: the score of the level being played.
class Vars : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Vars"; }

    static inline int levelScore = 0;
};
