#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

namespace Kel {

// The marker left where the player clicked to walk: it shrinks over its life and is removed.
class ClickMarker : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.ClickMarker"; }

    void Start() override;
    void FixedUpdate() override;

    float lifeTime = 0.5f;
    Ostra::Vector3 endScale = Ostra::Vector3::zero();

private:
    Ostra::Routine RemoveAfterLife();

    float startTime = 0.0f;
    Ostra::Vector3 startScale;
    bool shrinking = false;
};

} // namespace Kel
