#pragma once

#include "gamedata/GVar.h"
#include "gamedata/ITranslatable.h"
#include "platform/Component.h"

#include <string>
#include <vector>

namespace Kel {

// Variables held by one scene object. Look-ups pull a found variable from its link.
class Variables : public Ostra::ScriptBehaviour, public ITranslatable {
public:
    std::string_view TypeName() const override { return "Kel.Variables"; }

    void Start() override;

    // The variable with this ID, or none.
    GVar* GetVariable(int ID);
    // Only when the variable has that type.
    GVar* GetVariable(int ID, VariableType type);
    GVar* GetVariable(const std::string& name);
    GVar* GetVariable(const std::string& name, VariableType type);

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::Variable; }

    std::vector<GVar> vars;

private:
    GVar* Pulled(GVar* variable);
};

} // namespace Kel
