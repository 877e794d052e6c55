#pragma once

#include "platform/Component.h"

namespace Kel {

// Depth sorting areas of a 2D scene.
class SortingMap : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.SortingMap"; }

    void UpdateSimilarFollowers();
};

} // namespace Kel
