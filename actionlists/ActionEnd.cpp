/*
 * Builds the outputs an action can lead to, with the constructor's argument deciding both the
 * result action and which link is filled.
 */
#include "actionlists/ActionEnd.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"

namespace Kel {

ActionEnd::ActionEnd(bool stopAfter)
    : resultAction(stopAfter ? ResultAction::Stop : ResultAction::Continue) {}

ActionEnd::ActionEnd(const std::shared_ptr<Action>& actionAfter)
    : resultAction(ResultAction::Skip), skipActionActual(actionAfter) {}

ActionEnd::ActionEnd(Cutscene* cutsceneAfter)
    : resultAction(ResultAction::RunCutscene), linkedCutscene(cutsceneAfter) {}

// Shares RunCutscene with the scene list constructor, so the filled link tells them apart.
ActionEnd::ActionEnd(std::shared_ptr<ActionListAsset> actionListAssetAfter)
    : resultAction(ResultAction::RunCutscene), linkedAsset(std::move(actionListAssetAfter)) {}

} // namespace Kel
