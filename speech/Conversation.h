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

    // The share of a timed conversation's time still left: 1 when it opens, 0 when the time is up.
    float GetTimeRemaining() const;

    // A default option runs when the time is up.
    bool isTimed = false;
    // Seconds allowed for a timed conversation.
    float timer = 5.0f;
    // The scaled time at which the timed conversation opened.
    float startTime = 0.0f;
};

} // namespace Kel
