#pragma once

#include "platform/Component.h"

namespace Kel {

// A conversation and its options.
class Conversation : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Conversation"; }

    // Offers the conversation's options.
    void Interact();
    // An opening action drives the conversation.
    bool HasActionListOverride() const;

    // A default option runs when the time is up.
    bool isTimed = false;
};

} // namespace Kel
