#pragma once

#include "platform/Component.h"

namespace Kel {

// Sorts an object by the sorting map it stands on.
class FollowSortingMap : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.FollowSortingMap"; }

    void UpdateSortingMap();
};

} // namespace Kel
