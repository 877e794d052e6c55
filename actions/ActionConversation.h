#pragma once

#include "actionlists/Action.h"

namespace Kel {

// Starts a conversation.
class ActionConversation : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionConversation"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionConversation>(*this); }

    // A chosen option runs this action's own list again from this action instead of the option's list.
    bool overrideOptions = false;
};

} // namespace Kel
