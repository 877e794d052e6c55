#pragma once

#include "platform/Component.h"

namespace Kel {

// The memory of every visited scene.
class LevelStorage : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.LevelStorage"; }

    void OnInitPersistentEngine();
    void ClearAllLevelData();
};

} // namespace Kel
