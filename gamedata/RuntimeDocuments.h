#pragma once

#include "platform/Component.h"

namespace Kel {

// The documents collected.
class RuntimeDocuments : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RuntimeDocuments"; }

    void OnInitPersistentEngine();
};

} // namespace Kel
