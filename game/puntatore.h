#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

#include <memory>
#include <string_view>

namespace Ostra {
class Template;
}

namespace Kel {

// A short-lived tap effect wherever the pointer goes down (not in the museum's game). The first
// of the run survives scene loads.
class puntatore : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.puntatore"; }
    void Awake() override;
    void Update() override;

    std::shared_ptr<Ostra::Template> myPointer;
    float lifeTime = 0.0f;
    static bool created;

private:
    Ostra::Routine DestroyLater(Ostra::Ref<Ostra::SceneObject> effect);
};

// Keeps its object across scene loads: the first of the run only.
class nonmorire : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.nonmorire"; }
    void Awake() override;

    // Not used.
    Ostra::Ref<Ostra::SceneObject> mySounder;
    static bool created;
};

} // namespace Kel
