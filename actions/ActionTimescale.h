/*
 * Holds a fixed time scale and a curve, of which useTimeCurve picks the one that Run applies. The
 * two CreateNew forms set up one each.
 */
#pragma once

#include "actionlists/Action.h"
#include "platform/AnimationCurve.h"

namespace Kel {

// Changes the time scale, at once or along a curve over time.
class ActionTimescale : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionTimescale"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionTimescale>(*this); }
    ActionCategory Category() const override { return ActionCategory::Engine; }
    std::string Title() const override { return "Change timescale"; }
    std::string Description() const override {
        return "Changes the timescale to a value between 0 and 1. This allows for slow-motion effects.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionTimescale> CreateNew(float newTimeScale);
    static std::shared_ptr<ActionTimescale> CreateNew(const Ostra::AnimationCurve& newTimeCurve,
                                                      bool waitUntilFinish);

    // Must be finite and above zero to be applied; values above 1 are passed on as they are.
    float timeScale = 1.0f;
    int parameterID = -1;
    bool useTimeCurve = false;
    Ostra::AnimationCurve timeCurve;

private:
    // Set anew by each AssignValues; keeps Run from applying the old timeScale in place of a bad
    // parameter value.
    bool refused = false;
};

} // namespace Kel
