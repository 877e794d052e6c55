#pragma once

#include "platform/Component.h"

namespace Kel {

// A conversation and its options.
class Conversation : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Conversation"; }

    // Offers the conversation's options.
    void Interact();
};

} // namespace Kel
