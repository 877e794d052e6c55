#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

// A star's flash: the frame grows and brightens, then fades and shrinks away.
class StarFrame : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "StarFrame"; }

    void Start() override;
    void Update() override;

    float timer = 0.0f;
    float alpha = 0.0f;
    float scale = 0.0f;
    bool up = true;
    Ostra::Ref<Ostra::SceneObject> starFrame;
};
