#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionParameter.h"
#include "core/KelEnums.h"

#include <memory>
#include <vector>

namespace Kel {

class ActionList;
class ActionListAsset;

// What the actions that name another list ask of it.
class ListTargets {
public:
    // The parameters that runs of the asset use; none without an asset.
    static std::vector<ActionParameter>* ParametersOf(ActionListAsset* asset);
    // A scene list's: those of its asset when it runs one that it synchronises with and that uses
    // parameters, else its own; for a list of its own actions its own only when it uses them.
    static std::vector<ActionParameter>* ParametersOf(ActionList* list);
    // The other list's parameters, for the actions that read or write them: the asset's, or the
    // scene list's as above.
    static std::vector<ActionParameter>* ParametersOf(ActionListSource source, ActionListAsset* asset,
                                                      ActionList* list);
    // Whether the action is one of the list's or the asset's actions.
    static bool Contains(const ActionList* list, const Action* action);
    static bool Contains(const ActionListAsset* asset, const Action* action);
    // A list that is skipped as a whole: set, skippable, and blocking gameplay.
    static bool IsSkippable(const ActionList* list);
    static bool IsSkippable(const ActionListAsset* asset);

    // A new action of type A aimed at a scene list, or at an asset kept in its member `asset`.
    template <class A> static std::shared_ptr<A> NewAimedAt(ActionList* list) {
        auto action = Action::CreateNew<A>();
        action->listSource = ActionListSource::InScene;
        action->actionList = list;
        return action;
    }
    template <class A, auto asset>
    static std::shared_ptr<A> NewAimedAt(std::shared_ptr<ActionListAsset> target) {
        auto action = Action::CreateNew<A>();
        action->listSource = ActionListSource::AssetFile;
        (*action).*asset = std::move(target);
        return action;
    }
};

} // namespace Kel
