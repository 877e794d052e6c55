/*
 * Answers questions about a list or asset that another action names: which parameters apply,
 * whether it owns an action, and whether it can be skipped. Null targets are accepted throughout
 * and give null or false.
 */
#include "actions/ListTargets.h"

#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"

#include <algorithm>

namespace Kel {

std::vector<ActionParameter>* ListTargets::ParametersOf(ActionListAsset* asset) {
    return asset != nullptr ? asset->GetParameters() : nullptr;
}

std::vector<ActionParameter>* ListTargets::ParametersOf(ActionList* list) {
    if (list == nullptr) return nullptr;
    if (list->source == ActionListSource::AssetFile) {
        if (!list->assetFile) return nullptr;
        // Sharing the asset's parameters needs both flags; if either is off, the scene list's own
        // are returned, without checking its useParameters.
        if (list->syncParamValues && list->assetFile->useParameters) return list->assetFile->GetParameters();
        return &list->parameters;
    }
    return list->useParameters ? &list->parameters : nullptr;
}

std::vector<ActionParameter>* ListTargets::ParametersOf(ActionListSource source, ActionListAsset* asset,
                                                        ActionList* list) {
    // Only the target that matches the source is looked at; the other may be null.
    return source == ActionListSource::AssetFile ? ParametersOf(asset) : ParametersOf(list);
}

bool ListTargets::Contains(const ActionList* list, const Action* action) {
    return list != nullptr && list->IndexOf(action) >= 0;
}

bool ListTargets::Contains(const ActionListAsset* asset, const Action* action) {
    if (asset == nullptr) return false;
    return std::any_of(asset->actions.begin(), asset->actions.end(),
                       [action](const auto& own) { return own.get() == action; });
}

bool ListTargets::IsSkippable(const ActionList* list) {
    // A skippable list that runs in the background, not pausing gameplay, gives false.
    return list != nullptr && list->isSkippable && list->actionListType == ActionListType::PauseGameplay;
}

bool ListTargets::IsSkippable(const ActionListAsset* asset) {
    return asset != nullptr && asset->IsSkippable();
}

} // namespace Kel
