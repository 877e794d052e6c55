/*
 * Sends the player back to the scene visited before, or preloads it. Run chooses between the
 * active player's record and the game-wide history, reads the previous scene in the form that
 * saves use, and passes it to the scene changer. AssignValues must come first for the marker to
 * count, as Run looks only at the resolved one.
 */
#include "actions/ActionSceneSwitchPrevious.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionScene.h"
#include "characters/Marker.h"
#include "core/KickStarter.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSceneSwitchPrevious, "ActionSceneSwitchPrevious")

std::string ActionSceneSwitchPrevious::Description() const {
    return "Moves the Player to the previously-loaded scene. By default, the screen will cut to black during "
           "the "
           "transition, but the last frame of the current scene can instead be overlayed. This allows for "
           "cinematic effects: if the next scene fades in, it will cause a crossfade effect; if the next "
           "scene "
           "doesn't fade, it will cause a straight cut.";
}

// The resolved marker is left out, as AssignValues works it out again from the fields visited
// here.
void ActionSceneSwitchPrevious::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("useActivePlayer", useActivePlayer);
    visitor.Field("assignScreenOverlay", assignScreenOverlay);
    visitor.Field("onlyPreload", onlyPreload);
    visitor.Field("relativePosition", relativePosition);
    ActionFields::Object(visitor, "relativeMarker", relativeMarker);
    visitor.Field("relativeMarkerID", relativeMarkerID);
    visitor.Field("relativeMarkerParameterID", relativeMarkerParameterID);
}

// Combines the parameter, the stored ID and the direct reference into one marker, kept apart from
// the configured one.
void ActionSceneSwitchPrevious::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeRelativeMarker = AssignFile<Marker>(parameters, relativeMarkerParameterID, relativeMarkerID,
                                               relativeMarker.Get(), false);
}

float ActionSceneSwitchPrevious::Run() {
    SceneChanger* changer = KickStarter::sceneChanger();
    if (changer == nullptr) return 0.0f;
    const auto settings = KickStarter::settingsManager();
    // Stays null unless the active player is asked for, switching is allowed and a save system
    // exists. A null record means that the changer's game-wide history is used.
    const PlayerData* record = nullptr;
    if (useActivePlayer && settings && settings->playerSwitching == PlayerSwitching::Allow)
        if (SaveSystem* saves = KickStarter::saveSystem())
            record = saves->GetPlayerData(saves->CurrentPlayerID());
    // Has to precede ChangeScene, so that the changer already knows the marker when the switch
    // begins.
    if (!onlyPreload && relativePosition && runtimeRelativeMarker)
        changer->SetRelativePosition(&runtimeRelativeMarker->transform());

    const bool byName = SceneTarget::ByName();
    // The name is a copy, so the changer is not handed a reference to its own history while it
    // changes scenes.
    const std::string name = record != nullptr ? record->previousSceneName : changer->previousGlobalSceneName;
    const int number = record != nullptr ? record->previousScene : changer->previousGlobalSceneIndex;
    // Only the form in use is tested. When saves go by name, an empty name stops here even if a
    // number is stored; otherwise any negative number does.
    if (byName ? name.empty() : number < 0) {
        LogWarning(
            "Cannot load previous scene as there is no data stored - is this the first scene in the game?");
        return 0.0f;
    }
    if (!onlyPreload || relativePosition) {
        if (byName)
            changer->ChangeScene(name, true, false, assignScreenOverlay);
        else
            changer->ChangeScene(number, true, false, assignScreenOverlay);
    } else if (settings && settings->useAsyncLoading) {
        if (byName)
            changer->PreloadScene(name);
        else
            changer->PreloadScene(number);
    } else {
        ActionScene::WarnCannotPreload(*this, false);
    }
    // Returned straight after the request: unlike an action that polls, this one does not wait for
    // the scene to load.
    return 0.0f;
}

// Sets the overlay flag alone; the remaining options keep their defaults and can be changed on the
// returned action before it runs.
std::shared_ptr<ActionSceneSwitchPrevious> ActionSceneSwitchPrevious::CreateNew(bool overlayCurrentScreen) {
    auto action = Action::CreateNew<ActionSceneSwitchPrevious>();
    action->assignScreenOverlay = overlayCurrentScreen;
    return action;
}

} // namespace Kel
