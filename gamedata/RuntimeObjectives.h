#pragma once

#include "platform/Component.h"

namespace Kel {

struct MainData;

// The objectives and their states.
class RuntimeObjectives : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RuntimeObjectives"; }

    void OnInitPersistentEngine();
    void SaveGlobalObjectives(MainData& mainData);
    void AssignGlobalObjectives(const MainData& mainData);
};

} // namespace Kel
