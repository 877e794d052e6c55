/*
 * Declares the portrait action, which keeps the character set in the editor or by CreateNew apart
 * from the one resolved for a run. AssignValues fills the latter and Run reads it, so the
 * configured reference stays intact between runs.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Ostra {
// A forward declaration is enough, since the texture is held here only through a shared_ptr.
class Texture2D;
}

namespace Kel {

class Char;

// Replaces the portrait a character shows while speaking.
class ActionCharPortrait : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCharPortrait"; }
    // The clone shares the texture with the original; only the pointer is copied.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCharPortrait>(*this); }
    ActionCategory Category() const override { return ActionCategory::Character; }
    std::string Title() const override { return "Switch Portrait"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionCharPortrait>
    CreateNew(Char* character, std::shared_ptr<Ostra::Texture2D> newPortraitGraphic);

    int parameterID = -1;
    int constantID = 0;
    bool isPlayer = false;
    int playerID = -1;
    Ostra::Ref<Char> _char;
    Ostra::Ref<Char> runtimeChar;
    std::shared_ptr<Ostra::Texture2D> newPortraitGraphic;
};

} // namespace Kel
