/*
 * Switches to another scene, or loads one ahead of time when onlyPreload is set. AssignValues
 * first brings in the parameters, then Run lets SceneTarget::Resolve turn the chosen name or
 * number into the form that the settings ask for, and passes it to the scene changer. Run returns
 * 0 on each path, so the action itself does not wait for the scene.
 */
#include "actions/ActionScene.h"

#include "actionlists/ActionFields.h"
#include "characters/Marker.h"
#include "core/KickStarter.h"
#include "persistence/SceneChanger.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionScene, "ActionScene")

bool SceneTarget::ByName() {
    // Without settings, scenes go by number.
    const auto settings = KickStarter::settingsManager();
    return settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
}

std::optional<SceneTarget> SceneTarget::Resolve(ChooseSceneBy chooseSceneBy, int sceneNumber,
                                                const std::string& sceneName) {
    // Only the chosen field is tested: by number, 0 is valid and -1 is not, whatever sceneName
    // holds.
    if (chooseSceneBy == ChooseSceneBy::Name ? sceneName.empty() : sceneNumber < 0) return std::nullopt;
    SceneTarget target;
    // Only one of name and number is filled in below, so callers must look at byName before they
    // read either.
    target.byName = ByName();
    if (target.byName) {
        // A conversion is made only where the choice and the setting differ. Scene number 2 under
        // settings that use names becomes the result of IndexToName(2), while a chosen name is
        // taken as it is.
        target.name =
            chooseSceneBy == ChooseSceneBy::Name ? sceneName : SceneChanger::IndexToName(sceneNumber);
        // A conversion that yields no name gives no target, so Run does nothing instead of asking
        // for a nameless scene.
        if (target.name.empty()) return std::nullopt;
    } else {
        target.number =
            chooseSceneBy == ChooseSceneBy::Number ? sceneNumber : SceneChanger::NameToIndex(sceneName);
        // The same rule for numbers: a negative result of NameToIndex gives no target.
        if (target.number < 0) return std::nullopt;
    }
    return target;
}

std::string ActionScene::Description() const {
    return "Moves the Player to a new scene. The scene must be listed in Ostra's Build Settings. By default, "
           "the "
           "screen will cut to black during the transition, but the last frame of the current scene can "
           "instead "
           "be overlayed. This allows for cinematic effects: if the next scene fades in, it will cause a "
           "crossfade effect; if the next scene doesn't fade, it will cause a straight cut.";
}

void ActionScene::VisitFields(Ostra::FieldVisitor& visitor) {
    // runtimeRelativeMarker is not visited, as AssignValues finds it again from the marker fields.
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "chooseSceneBy", chooseSceneBy);
    visitor.Field("sceneNumber", sceneNumber);
    visitor.Field("sceneNumberParameterID", sceneNumberParameterID);
    ActionFields::Text(visitor, "sceneName", sceneName);
    visitor.Field("sceneNameParameterID", sceneNameParameterID);
    visitor.Field("assignScreenOverlay", assignScreenOverlay);
    visitor.Field("onlyPreload", onlyPreload);
    visitor.Field("relativePosition", relativePosition);
    ActionFields::Object(visitor, "relativeMarker", relativeMarker);
    visitor.Field("relativeMarkerID", relativeMarkerID);
    visitor.Field("relativeMarkerParameterID", relativeMarkerParameterID);
    visitor.Field("forceReload", forceReload);
}

void ActionScene::AssignValues(std::vector<ActionParameter>* parameters) {
    // The number and the name are overwritten in place, while the marker goes to a runtime field
    // and leaves relativeMarker as it was set.
    sceneNumber = AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
    sceneName = AssignString(parameters, sceneNameParameterID, sceneName);
    runtimeRelativeMarker = AssignFile<Marker>(parameters, relativeMarkerParameterID, relativeMarkerID,
                                               relativeMarker.Get(), false);
}

void ActionScene::WarnCannotPreload(const Action& action, bool mentionLoadingScreen) {
    if (mentionLoadingScreen)
        action.LogWarning("Scenes cannot be preloaded when loading scenes are used in the Settings Manager.");
    else
        action.LogWarning(
            "To pre-load scenes, 'Load scenes asynchronously?' must be enabled in the Settings Manager.");
}

float ActionScene::Run() {
    const std::optional<SceneTarget> target = SceneTarget::Resolve(chooseSceneBy, sceneNumber, sceneName);
    SceneChanger* changer = KickStarter::sceneChanger();
    // An unusable target or a missing scene changer ends the action here without a warning.
    if (!target || changer == nullptr) return 0.0f;
    if (!onlyPreload) {
        // Handed over before ChangeScene is called, so that the change can take it into account.
        // Without a marker the scene still changes, only with no relative position set.
        if (relativePosition && runtimeRelativeMarker)
            changer->SetRelativePosition(&runtimeRelativeMarker->transform());
        // Name and number go to different overloads, so the branch cannot be folded into one
        // argument.
        if (target->byName)
            changer->ChangeScene(target->name, true, forceReload, assignScreenOverlay);
        else
            changer->ChangeScene(target->number, true, forceReload, assignScreenOverlay);
        return 0.0f;
    }
    const auto settings = KickStarter::settingsManager();
    // Preloading is asked for only when asynchronous loading is on; otherwise a warning is all
    // that happens. The relative position, forceReload and the overlay play no part on this path.
    if (settings && settings->useAsyncLoading) {
        if (target->byName)
            changer->PreloadScene(target->name);
        else
            changer->PreloadScene(target->number);
    } else {
        // With no settings at all the second argument is false, so the warning about asynchronous
        // loading is the one logged.
        WarnCannotPreload(*this, settings && settings->useLoadingScreen);
    }
    return 0.0f;
}

std::shared_ptr<ActionScene> ActionScene::CreateNew_Switch(int newSceneIndex, bool forceReload,
                                                           bool overlayCurrentScreen) {
    auto action = Action::CreateNew<ActionScene>();
    action->chooseSceneBy = ChooseSceneBy::Number;
    action->sceneNumber = newSceneIndex;
    action->forceReload = forceReload;
    action->assignScreenOverlay = overlayCurrentScreen;
    return action;
}

std::shared_ptr<ActionScene> ActionScene::CreateNew_Switch(const std::string& newSceneName, bool forceReload,
                                                           bool overlayCurrentScreen) {
    auto action = Action::CreateNew<ActionScene>();
    action->chooseSceneBy = ChooseSceneBy::Name;
    action->sceneName = newSceneName;
    // Resolve does not read the number when the scene is chosen by name; -1 keeps it from pointing
    // at a real scene.
    action->sceneNumber = -1;
    action->forceReload = forceReload;
    action->assignScreenOverlay = overlayCurrentScreen;
    return action;
}

std::shared_ptr<ActionScene> ActionScene::CreateNew_PreloadOnly(int preloadSceneIndex) {
    // The int argument picks the overload that chooses by number. Its other arguments stay at
    // their defaults, which preloading does not read.
    auto action = CreateNew_Switch(preloadSceneIndex);
    action->onlyPreload = true;
    return action;
}

std::shared_ptr<ActionScene> ActionScene::CreateNew_PreloadOnly(const std::string& preloadSceneName) {
    // The string picks the overload that chooses by name.
    auto action = CreateNew_Switch(preloadSceneName);
    action->onlyPreload = true;
    return action;
}

} // namespace Kel
