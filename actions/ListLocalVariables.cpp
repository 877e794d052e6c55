/*
 * Prefers the variables found for the list's own scene object, and falls back to KickStarter's
 * when there is no list or that lookup finds none.
 */
#include "actions/ListLocalVariables.h"

#include "actionlists/ActionList.h"
#include "core/KickStarter.h"
#include "core/OstraVersionHandler.h"

namespace Kel {

LocalVariables* ListLocalVariables(const ActionList* actionList) {
    LocalVariables* variables =
        actionList != nullptr
            ? OstraVersionHandler::GetLocalVariablesOfSceneObject(&actionList->sceneObject())
            : nullptr;
    return variables != nullptr ? variables : KickStarter::localVariables();
}

} // namespace Kel
