#pragma once

#include "platform/Component.h"

namespace Kel {

// Quick-time events.
class PlayerQTE : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerQTE"; }

    void UpdateQTE();
    // 0 to 1: how far the running event has come.
    float GetProgress() const;
    // 1 to 0: the share of the running event's time that is left.
    float GetRemainingTimeFactor() const;
    bool QTEIsActive() const;
};

} // namespace Kel
