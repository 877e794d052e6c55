#pragma once

#include "actionlists/ActionList.h"
#include "platform/Object.h"

namespace Kel {

// The record of one running list.
struct ActiveList {
    Ostra::Ref<ActionList> actionList;
    bool isRunning = true;
};

} // namespace Kel
