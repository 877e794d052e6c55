#pragma once

#include "platform/Component.h"

namespace Kel {

enum class ChildrenToAffect { None = 0, OnlyActive = 1, All = 2 };

// Hides renderers when created: its object's own, or those of the object and its children.
class Invisible : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Invisible"; }

    void Awake() override;

    bool affectOwnSceneObject = true;
    ChildrenToAffect childrenToAffect = ChildrenToAffect::None;
};

} // namespace Kel
