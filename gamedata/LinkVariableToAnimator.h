#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <string>

namespace Ostra {
class Animator;
}

namespace Kel {

class GVar;
class Variables;

// Mirrors a component variable, linked to a custom script, into the animator parameter of the same name.
class LinkVariableToAnimator : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.LinkVariableToAnimator"; }

    void OnEnable() override;
    void OnDisable() override;

    std::string sharedVariableName;
    Ostra::Ref<Variables> variables;
    Ostra::Ref<Ostra::Animator> _animator;

private:
    bool Concerns(const GVar* variable, const Variables* holder) const;
    void OnDownload(GVar* variable, Variables* holder);
    void OnUpload(GVar* variable, Variables* holder);
};

// A minimal script linked to a variable: it holds an integer the variable mirrors.
class VariableLinkingExample : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.VariableLinkingExample"; }

    void OnEnable() override;
    void OnDisable() override;

    int myCustomInteger = 0;
    int variableIDToSyncWith = 0;
};

} // namespace Kel
