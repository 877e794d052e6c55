#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

#include <optional>

// A sprite the player drags with the pointer, kept out of the strip at the bottom of the screen.
class dragGameSprite : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "dragGameSprite"; }

    void OnMouseDown() override;
    void OnMouseDrag() override;

    Ostra::Vector3 screenPoint;
    Ostra::Vector3 offset;

private:
    static std::optional<Ostra::Vector3> PointerInWorld(float depth);
};
