/*
 * Builds two small action lists in code and starts them with Interact. Both examples first ask
 * ListToRun for a list that is free, then replace its actions wholesale, so whatever the list held
 * before is dropped. The first runs its actions in a row, the second branches on a variable.
 */
#include "actions/ScriptedActionListExample.h"

#include "actionlists/ActionList.h"
#include "actions/ActionCharPathFind.h"
#include "actions/ActionComment.h"
#include "actions/ActionInventorySet.h"
#include "actions/ActionSpeech.h"
#include "actions/ActionVarCheck.h"
#include "characters/Marker.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/SceneObject.h"

namespace Kel {

ActionList* ScriptedActionListExample::ListToRun() {
    ActionList* list = GetComponent<ActionList>();
    if (list == nullptr) list = sceneObject().AddComponent<ActionList>();
    // Replacing the actions of a running list would pull them away mid-run, so a busy list is
    // refused, as is use outside play mode.
    if (list->AreActionsRunning() || !Ostra::Application::isPlaying()) {
        Ostra::Debug::LogWarning("Cannot run Actions at this time", this);
        return nullptr;
    }
    return list;
}

void ScriptedActionListExample::RunExampleOne() {
    ActionList* list = ListToRun();
    if (list == nullptr) return;
    Player* player = KickStarter::player();
    list->actions = {
        ActionComment::CreateNew(
            "Running Example 1 - move the player, say something, and add an inventory item"),
        ActionCharPathFind::CreateNew(player, markerToMoveTo.Get(), PathSpeed::Walk, true, true, false),
        ActionSpeech::CreateNew(player, playerSpeechText, playerSpeechTranslationID, true),
        ActionInventorySet::CreateNew_Add(inventoryItemIDToAdd, false, 1, -1),
        ActionComment::CreateNew("Example complete!"),
    };
    list->Interact();
}

void ScriptedActionListExample::RunExampleTwo() {
    ActionList* list = ListToRun();
    if (list == nullptr) return;
    auto check = ActionVarCheck::CreateNew_Global(globalBoolVariableID, true);
    auto isTrue = ActionComment::CreateNew("The bool variable is currently True!");
    auto isFalse = ActionComment::CreateNew("The bool variable is currently False!");
    // Each comment ends the list; without this the True branch would carry on into the False
    // comment, which follows it in the list.
    isTrue->SetOutput(ActionEnd(true));
    isFalse->SetOutput(ActionEnd(true));
    // The first output is taken when the check passes, the second when it fails.
    check->SetOutputs(ActionEnd(isTrue), ActionEnd(isFalse));
    list->actions = {check, isTrue, isFalse};
    list->Interact();
}

} // namespace Kel
