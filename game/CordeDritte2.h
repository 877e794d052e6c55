#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

// Keeps a child hanging from a swinging object upright.
class CordeDritte2 : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "CordeDritte2"; }

    void Awake() override;
    void LateUpdate() override;

    Ostra::Ref<Ostra::Transform> child;

private:
    void Straighten();
};
