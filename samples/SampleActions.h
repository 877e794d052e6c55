#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Samples {

// Uses one carried item on another.
class SampleInventoryCombine : public Kel::Action {
public:
    SampleInventoryCombine();
    std::string_view TypeName() const override { return "Kel.SampleInventoryCombine"; }
    std::shared_ptr<Kel::Action> Clone() const override {
        return std::make_shared<SampleInventoryCombine>(*this);
    }
    float Run() override;

    int itemID = 0;
    int otherItemID = 0;
};

// Puts one of each ingredient of a recipe into the crafting area and crafts it.
class SampleCraft : public Kel::Action {
public:
    SampleCraft();
    std::string_view TypeName() const override { return "Kel.SampleCraft"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SampleCraft>(*this); }
    float Run() override;

    int recipeID = 0;
};

// Hands control to another player of the settings' list in this scene, as the player-switch
// action does there: the current player's state and items go into its record first. Logs where
// each player stands and what each carries.
class SampleSwitchPlayer : public Kel::Action {
public:
    SampleSwitchPlayer();
    std::string_view TypeName() const override { return "Kel.SampleSwitchPlayer"; }
    std::shared_ptr<Kel::Action> Clone() const override {
        return std::make_shared<SampleSwitchPlayer>(*this);
    }
    float Run() override;

    int playerID = 0;
};

// Fades the main camera out (covering the view) or in, and waits for the fade.
class SampleFade : public Kel::Action {
public:
    SampleFade();
    std::string_view TypeName() const override { return "Kel.SampleFade"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SampleFade>(*this); }
    float Run() override;

    bool fadeIn = true;
    float duration = 1.0f;
};

} // namespace Samples
