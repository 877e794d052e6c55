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

// Logs where the player just handed control to and the one played before stand, and what each
// carries, after a player switch.
class SampleSwitchReport : public Kel::Action {
public:
    SampleSwitchReport();
    std::string_view TypeName() const override { return "Kel.SampleSwitchReport"; }
    std::shared_ptr<Kel::Action> Clone() const override {
        return std::make_shared<SampleSwitchReport>(*this);
    }
    float Run() override;

    int previousPlayerID = 0;
};

} // namespace Samples
