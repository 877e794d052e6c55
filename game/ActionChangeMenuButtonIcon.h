/*
 * Declares an action that holds two names and a texture, and applies the texture to the named
 * element when run.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ostra {
class Texture2D;
} // namespace Ostra

namespace Kel {

// Replaces a menu element's background texture.
class ActionChangeMenuButtonIcon : public Action {
public:
    ActionChangeMenuButtonIcon();
    std::string_view TypeName() const override { return "Kel.ActionChangeMenuButtonIcon"; }
    std::shared_ptr<Action> Clone() const override {
        // The copy shares the same texture, since copying a shared_ptr does not duplicate what it
        // points to.
        return std::make_shared<ActionChangeMenuButtonIcon>(*this);
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    std::string MenuName;
    std::string ElementName;
    std::shared_ptr<Ostra::Texture2D> myNewTexture;
};

} // namespace Kel
