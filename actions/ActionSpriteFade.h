/*
 * Fades a sprite through its SpriteFader, in the direction fadeType gives. The action keeps the
 * settings and the resolved target, and leaves the fading to the fader. AssignValues must come
 * before Run, which does nothing without runtimeSpriteFader.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/KelEnums.h"

#include <memory>
#include <string>

namespace Kel {

class SpriteFader;

// Fades a sprite in or out.
class ActionSpriteFade : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionSpriteFade"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSpriteFade>(*this); }
    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string Title() const override { return "Fade sprite"; }
    std::string Description() const override { return "Fades a sprite in or out."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionSpriteFade> CreateNew(SpriteFader* spriteFaderToAffect, FadeType fadeType,
                                                       float transitionTime = 1.0f,
                                                       bool waitUntilFinish = false);

    int constantID = 0;
    int parameterID = -1;
    Ostra::Ref<SpriteFader> spriteFader;
    // Filled by AssignValues and, unlike spriteFader, not passed to the field visitor.
    Ostra::Ref<SpriteFader> runtimeSpriteFader;
    FadeType fadeType = FadeType::fadeOut;
    // A duration despite its name: Run passes it to the fader as the fade time, with negative
    // values raised to 0.
    float fadeSpeed = 0.0f;
};

} // namespace Kel
