#pragma once

#include "actionlists/ActionParameter.h"
#include "platform/Object.h"

#include <memory>
#include <vector>

namespace Kel {

class Action;

// A stored action list, run through a RuntimeActionList per run.
class ActionListAsset : public Ostra::Object {
public:
    ActionListAsset();
    explicit ActionListAsset(std::string name);
    ~ActionListAsset() override;
    std::string_view TypeName() const override { return "Kel.ActionListAsset"; }

    // Runs a copy of the asset from its first action.
    void Interact();
    // The parameter with this ID, or none.
    ActionParameter* GetParameter(int ID);

    std::vector<std::unique_ptr<Action>> actions;
    bool useParameters = false;
    std::vector<ActionParameter> parameters;
};

} // namespace Kel
