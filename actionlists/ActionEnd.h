#pragma once

#include "platform/Object.h"

#include <memory>

namespace Kel {

class Action;
class ActionListAsset;
class Cutscene;

enum class ResultAction { Continue = 0, Stop = 1, Skip = 2, RunCutscene = 3 };

// One output of an action: what the list does once the action has finished.
class ActionEnd {
public:
    ActionEnd() = default;
    // Stop when stopAfter is set, else Continue.
    explicit ActionEnd(bool stopAfter);
    // A jump to the action.
    explicit ActionEnd(const std::shared_ptr<Action>& actionAfter);
    // Runs the scene list.
    explicit ActionEnd(Cutscene* cutsceneAfter);
    // Runs the asset.
    explicit ActionEnd(std::shared_ptr<ActionListAsset> actionListAssetAfter);

    ResultAction resultAction = ResultAction::Continue;
    // Index in the running list of the action to jump to; -1 for none.
    int skipAction = -1;
    // The action to jump to, kept so that a jump can be found again after the list changed.
    std::weak_ptr<Action> skipActionActual;
    Ostra::Ref<Cutscene> linkedCutscene;
    std::shared_ptr<ActionListAsset> linkedAsset;
};

} // namespace Kel
