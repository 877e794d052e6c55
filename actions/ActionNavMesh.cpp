/*
 * Changes one setting of a scene while the game runs. AssignParentList must come first, as it
 * picks the scene settings to act on; AssignValues then looks up the objects that sceneSetting
 * calls for, and Run stores them and refreshes what depends on them. sceneSetting drives the
 * switch in both methods, so a new setting needs a case in each. If the main object is not found,
 * the setting stays as it was. Run returns 0 on every path, so the action does not wait.
 */
#include "actions/ActionNavMesh.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionList.h"
#include "characters/Char.h"
#include "characters/NavigationMesh.h"
#include "characters/SortingMap.h"
#include "characters/TintMap.h"
#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "core/OstraVersionHandler.h"
#include "core/SceneSettings.h"
#include "persistence/PlayerStart.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"
#include "runtime/StateHandler.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionNavMesh, "ActionNavMesh")

std::string ActionNavMesh::Description() const {
    return "Changes any of the following scene parameters: NavMesh, Default PlayerStart, Sorting Map, Tint "
           "Map, "
           "Cutscene On Load, and Cutscene On Start. When the NavMesh is a Polygon Collider, this Action can "
           "also be "
           "used to add or remove holes from it.";
}

void ActionNavMesh::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    visitor.Field("replaceConstantID", replaceConstantID);
    visitor.Field("replaceParameterID", replaceParameterID);
    ActionFields::Object(visitor, "newNavMesh", newNavMesh);
    ActionFields::Object(visitor, "sortingMap", sortingMap);
    ActionFields::Object(visitor, "playerStart", playerStart);
    ActionFields::Object(visitor, "cutscene", cutscene);
    ActionFields::Object(visitor, "tintMap", tintMap);
    ActionFields::Enum(visitor, "sceneSetting", sceneSetting);
    ActionFields::Enum(visitor, "changeNavMeshMethod", changeNavMeshMethod);
    ActionFields::Enum(visitor, "holeAction", holeAction);
    ActionFields::Object(visitor, "hole", hole);
    ActionFields::Object(visitor, "replaceHole", replaceHole);
}

// Prefers the settings of the scene that holds the action list's own object, which matters when
// more than one scene is loaded.
void ActionNavMesh::AssignParentList(ActionList* actionList) {
    sceneSettings = actionList != nullptr
                        ? OstraVersionHandler::GetSceneSettingsOfSceneObject(&actionList->sceneObject())
                        : nullptr;
    // Covers both a null list and a list whose scene gave no settings. The result can still be
    // null, in which case AssignValues and Run return early.
    if (!sceneSettings) sceneSettings = KickStarter::sceneSettings();
}

// Used by both AssignValues and ChangeNavigation, so that the references filled in are the ones
// read later. If the scene's navigation is not PolygonCollider, a request to change holes is
// handled as a change of the whole mesh. The answer is false while sceneSettings is null.
bool ActionNavMesh::ChangesHoles() const {
    const SceneSettings* settings = sceneSettings.Get();
    return sceneSetting == SceneSetting::DefaultNavMesh && settings != nullptr &&
           settings->navigationMethod == Kel_NavigationMethod::PolygonCollider &&
           changeNavMeshMethod == ChangeNavMeshMethod::ChangeNumberOfHoles;
}

void ActionNavMesh::AssignValues(std::vector<ActionParameter>* parameters) {
    // The branches below fill either the mesh or the holes, so without this reset a reference from
    // an earlier run could remain in the other.
    runtimeNewNavMesh = nullptr;
    runtimeHole = nullptr;
    runtimeReplaceHole = nullptr;
    if (!sceneSettings) return;
    switch (sceneSetting) {
    case SceneSetting::DefaultNavMesh:
        if (ChangesHoles()) {
            runtimeHole =
                AssignFile<Ostra::PolygonCollider2D>(parameters, parameterID, constantID, hole.Get(), false);
            // Looked up for adding and removing too, though only Replace reads it. It has its own
            // pair of IDs because the main pair is taken by the first hole.
            runtimeReplaceHole = AssignFile<Ostra::PolygonCollider2D>(
                parameters, replaceParameterID, replaceConstantID, replaceHole.Get(), false);
        } else {
            runtimeNewNavMesh =
                AssignFile<NavigationMesh>(parameters, parameterID, constantID, newNavMesh.Get(), false);
        }
        break;
    case SceneSetting::DefaultPlayerStart:
        runtimePlayerStart =
            AssignFile<PlayerStart>(parameters, parameterID, constantID, playerStart.Get(), false);
        break;
    case SceneSetting::SortingMap:
        runtimeSortingMap =
            AssignFile<SortingMap>(parameters, parameterID, constantID, sortingMap.Get(), false);
        break;
    case SceneSetting::TintMap:
        runtimeTintMap = AssignFile<TintMap>(parameters, parameterID, constantID, tintMap.Get(), false);
        break;
    // Both cutscene settings share one field and one lookup; Run tells them apart when it stores
    // the result.
    case SceneSetting::OnStartCutscene:
    case SceneSetting::OnLoadCutscene:
        runtimeCutscene = AssignFile<Cutscene>(parameters, parameterID, constantID, cutscene.Get(), false);
        break;
    }
}

// Either edits the holes of the mesh in use or puts another mesh in its place, then has the
// characters' paths worked out again. The early returns skip that last step, as nothing has
// changed by then.
void ActionNavMesh::ChangeNavigation(SceneSettings& settings) {
    if (ChangesHoles()) {
        // The hole goes to whichever mesh the scene uses at this moment, which may have been
        // swapped by an earlier action.
        NavigationMesh* mesh = settings.navMesh.Get();
        Ostra::PolygonCollider2D* added = runtimeHole.Get();
        if (mesh == nullptr || added == nullptr) return;
        switch (holeAction) {
        case InvAction::Add:
            mesh->AddHole(added);
            break;
        case InvAction::Remove:
            mesh->RemoveHole(added);
            break;
        // runtimeHole goes in and runtimeReplaceHole comes out, so hole is the new shape and
        // replaceHole the old one.
        case InvAction::Replace:
            mesh->AddHole(added);
            mesh->RemoveHole(runtimeReplaceHole.Get());
            break;
        }
    } else {
        NavigationMesh* mesh = runtimeNewNavMesh.Get();
        if (mesh == nullptr) return;
        // The old mesh is switched off before the new one comes on. If both are the same mesh, it
        // still ends switched on, because TurnOn follows.
        if (NavigationMesh* old = settings.navMesh.Get()) old->TurnOff();
        mesh->TurnOn();
        settings.navMesh = mesh;
        mesh->TurnOff();
        mesh->TurnOn();
        // The warning does not undo the change: the mesh is in use by now, and only saved games
        // are affected.
        if (mesh->GetComponent<ConstantID>() == nullptr)
            LogWarning("Warning: Changing to new NavMesh with no ConstantID - change will not be recognised "
                       "by saved "
                       "games.",
                       mesh);
    }
    // Active paths were worked out on the old navigation, so this has to come after the mesh or
    // its holes have changed. Null entries in the character list are passed over.
    if (StateHandler* state = KickStarter::stateHandler())
        for (Char* character : state->Characters())
            if (character != nullptr) character->RecalculateActivePathfind();
}

float ActionNavMesh::Run() {
    SceneSettings* settings = sceneSettings.Get();
    if (settings == nullptr) return 0.0f;
    // Takes a plain component so that one lambda serves the player start, the maps and the
    // cutscenes. It uses the pointer at once, so each caller tests for null first.
    const auto warnWithoutID = [this](const Ostra::Component* object, const std::string& what) {
        if (object->GetComponent<ConstantID>() == nullptr)
            LogWarning("Warning: Changing to " + what +
                           " with no ConstantID - change will not be recognised by saved "
                           "games.",
                       object);
    };
    switch (sceneSetting) {
    case SceneSetting::DefaultNavMesh:
        ChangeNavigation(*settings);
        break;
    case SceneSetting::DefaultPlayerStart:
        if (PlayerStart* start = runtimePlayerStart.Get()) {
            settings->defaultPlayerStart = start;
            warnWithoutID(start, "new default PlayerStart");
        }
        break;
    case SceneSetting::SortingMap:
        if (SortingMap* map = runtimeSortingMap.Get()) {
            settings->sortingMap = map;
            // Is given no map, so the new one has to be in the settings before this call.
            settings->UpdateAllSortingMaps();
            warnWithoutID(map, "new SortingMap");
        }
        break;
    case SceneSetting::TintMap:
        if (TintMap* map = runtimeTintMap.Get()) {
            settings->tintMap = map;
            // ResetTintMap is given no map either, so the followers are reset only after the
            // settings hold the new one.
            for (FollowTintMap* follower : Ostra::FindObjectsOfType<FollowTintMap>())
                follower->ResetTintMap();
            warnWithoutID(map, "new TintMap");
        }
        break;
    case SceneSetting::OnStartCutscene:
    case SceneSetting::OnLoadCutscene:
        if (Cutscene* list = runtimeCutscene.Get()) {
            // Picks both the field to write and the name used in the warning. With OnLoadCutscene
            // it is false, so cutsceneOnLoad is written and cutsceneOnStart is left alone.
            const bool onStart = sceneSetting == SceneSetting::OnStartCutscene;
            (onStart ? settings->cutsceneOnStart : settings->cutsceneOnLoad) = list;
            // The field has been set by this point even so. This warning takes the place of the
            // one about a missing ConstantID, so at most one of them is logged.
            if (settings->actionListSource == ActionListSource::AssetFile)
                LogWarning("Warning: As the Scene Manager relies on asset files for its cutscenes, changes "
                           "made with "
                           "the 'Scene: Change setting' Action will not be felt.");
            else
                warnWithoutID(list, onStart ? "Cutscene On Start" : "Cutscene On Load");
        }
        break;
    }
    return 0.0f;
}

namespace {

// Sets sceneSetting and leaves the other fields at their defaults, such as 0 for constantID and -1
// for parameterID. Each factory below then adds its own object.
std::shared_ptr<ActionNavMesh> MakeSetting(SceneSetting setting) {
    auto action = Action::CreateNew<ActionNavMesh>();
    action->sceneSetting = setting;
    return action;
}

} // namespace

// changeNavMeshMethod keeps its default of ChangeNavMesh, so ChangesHoles is false and the whole
// mesh is replaced.
std::shared_ptr<ActionNavMesh> ActionNavMesh::CreateNew_ChangeDefaultNavMesh(NavigationMesh* newNavMesh) {
    auto action = MakeSetting(SceneSetting::DefaultNavMesh);
    action->newNavMesh = newNavMesh;
    return action;
}

// Needs a scene with PolygonCollider navigation, since ChangesHoles is false under any other
// method.
std::shared_ptr<ActionNavMesh> ActionNavMesh::CreateNew_AddNavMeshHole(Ostra::PolygonCollider2D* holeToAdd) {
    auto action = MakeSetting(SceneSetting::DefaultNavMesh);
    action->changeNavMeshMethod = ChangeNavMeshMethod::ChangeNumberOfHoles;
    action->holeAction = InvAction::Add;
    action->hole = holeToAdd;
    return action;
}

std::shared_ptr<ActionNavMesh>
ActionNavMesh::CreateNew_RemoveNavMeshHole(Ostra::PolygonCollider2D* holeToRemove) {
    // Adding and removing differ only in holeAction, and the hole to remove travels in the same
    // field as one to add.
    auto action = CreateNew_AddNavMeshHole(holeToRemove);
    action->holeAction = InvAction::Remove;
    return action;
}

std::shared_ptr<ActionNavMesh>
ActionNavMesh::CreateNew_ChangeDefaultPlayerStart(PlayerStart* newPlayerStart) {
    auto action = MakeSetting(SceneSetting::DefaultPlayerStart);
    action->playerStart = newPlayerStart;
    return action;
}

std::shared_ptr<ActionNavMesh> ActionNavMesh::CreateNew_ChangeSortingMap(SortingMap* newSortingMap) {
    auto action = MakeSetting(SceneSetting::SortingMap);
    action->sortingMap = newSortingMap;
    return action;
}

std::shared_ptr<ActionNavMesh> ActionNavMesh::CreateNew_ChangeTintMap(TintMap* newTintMap) {
    auto action = MakeSetting(SceneSetting::TintMap);
    action->tintMap = newTintMap;
    return action;
}

std::shared_ptr<ActionNavMesh> ActionNavMesh::CreateNew_ChangeCutsceneOnLoad(Cutscene* newCutscene) {
    auto action = MakeSetting(SceneSetting::OnLoadCutscene);
    action->cutscene = newCutscene;
    return action;
}

// Differs from the on-load factory in sceneSetting alone, which is what Run goes by when it
// chooses the field to write.
std::shared_ptr<ActionNavMesh> ActionNavMesh::CreateNew_ChangeCutsceneOnStart(Cutscene* newCutscene) {
    auto action = MakeSetting(SceneSetting::OnStartCutscene);
    action->cutscene = newCutscene;
    return action;
}

} // namespace Kel
