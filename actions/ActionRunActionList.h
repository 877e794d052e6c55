#pragma once

#include "actionlists/Action.h"

namespace Kel {

// Runs another list or asset.
class ActionRunActionList : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionRunActionList"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionRunActionList>(*this); }

    // Set by the runner before each run to the running list's IsSkippable(), so that the lists
    // this starts join the skip queue or stay out of it accordingly.
    bool isSkippable = false;
};

} // namespace Kel
