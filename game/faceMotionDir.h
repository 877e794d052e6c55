#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

// Turns its object about the forward axis towards the way it last moved.
class faceMotionDir : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "faceMotionDir"; }

    void Start() override;
    void Update() override;

    Ostra::Vector3 _origPos;
};
