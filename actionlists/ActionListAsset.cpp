#include "actionlists/ActionListAsset.h"

#include "actionlists/Action.h"
#include "core/KelGame.h"

namespace Kel {

ActionListAsset::ActionListAsset() : Ostra::Object("ActionListAsset") {}
ActionListAsset::ActionListAsset(std::string name) : Ostra::Object(std::move(name)) {}
ActionListAsset::~ActionListAsset() = default;

void ActionListAsset::Interact() {
    KelGame::RunActionListAsset(this);
}

ActionParameter* ActionListAsset::GetParameter(int ID) {
    for (ActionParameter& parameter : parameters)
        if (parameter.ID == ID) return &parameter;
    return nullptr;
}

} // namespace Kel
