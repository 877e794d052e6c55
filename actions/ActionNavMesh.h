/*
 * Declares an action with a field for each kind of object a scene setting can take, of which
 * sceneSetting selects the one that counts. The fields come in two layers: those set up in
 * advance, and the runtime ones that AssignValues derives from them and Run reads.
 */
#pragma once

#include "actionlists/Action.h"

namespace Ostra {
class PolygonCollider2D;
}

namespace Kel {

class Cutscene;
class NavigationMesh;
class PlayerStart;
class SceneSettings;
class SortingMap;
class TintMap;

// Visited as a field with its numbers written out, so a new setting should take an unused number
// and leave these unchanged.
enum class SceneSetting {
    DefaultNavMesh = 0,
    DefaultPlayerStart = 1,
    SortingMap = 2,
    OnStartCutscene = 3,
    OnLoadCutscene = 4,
    TintMap = 5
};
// Looked at only when sceneSetting is DefaultNavMesh.
enum class ChangeNavMeshMethod { ChangeNavMesh = 0, ChangeNumberOfHoles = 1 };

// Changes a setting of the scene: its navigation mesh or the mesh's holes, player start, sorting
// map, tint map, or start and load cutscenes.
class ActionNavMesh : public Action {
public:
    // What is done with a hole.
    enum class InvAction { Add = 0, Remove = 1, Replace = 2 };

    std::string_view TypeName() const override { return "Kel.ActionNavMesh"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionNavMesh>(*this); }
    ActionCategory Category() const override { return ActionCategory::Scene; }
    std::string Title() const override { return "Change setting"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    // Call this before AssignValues, which gives up early if sceneSettings is null.
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionNavMesh> CreateNew_ChangeDefaultNavMesh(NavigationMesh* newNavMesh);
    static std::shared_ptr<ActionNavMesh> CreateNew_AddNavMeshHole(Ostra::PolygonCollider2D* holeToAdd);
    static std::shared_ptr<ActionNavMesh> CreateNew_RemoveNavMeshHole(Ostra::PolygonCollider2D* holeToRemove);
    static std::shared_ptr<ActionNavMesh> CreateNew_ChangeDefaultPlayerStart(PlayerStart* newPlayerStart);
    static std::shared_ptr<ActionNavMesh> CreateNew_ChangeSortingMap(SortingMap* newSortingMap);
    static std::shared_ptr<ActionNavMesh> CreateNew_ChangeTintMap(TintMap* newTintMap);
    static std::shared_ptr<ActionNavMesh> CreateNew_ChangeCutsceneOnLoad(Cutscene* newCutscene);
    static std::shared_ptr<ActionNavMesh> CreateNew_ChangeCutsceneOnStart(Cutscene* newCutscene);

    // Shared by all the settings, so changing sceneSetting makes the same ID stand for a different
    // kind of object.
    int constantID = 0;
    int parameterID = -1;
    // Belongs to replaceHole and is read only when holes are being changed.
    int replaceConstantID = 0;
    int replaceParameterID = -1;
    Ostra::Ref<NavigationMesh> newNavMesh;
    Ostra::Ref<SortingMap> sortingMap;
    Ostra::Ref<PlayerStart> playerStart;
    Ostra::Ref<Cutscene> cutscene;
    Ostra::Ref<TintMap> tintMap;
    SceneSetting sceneSetting = SceneSetting::DefaultNavMesh;
    ChangeNavMeshMethod changeNavMeshMethod = ChangeNavMeshMethod::ChangeNavMesh;
    InvAction holeAction = InvAction::Add;
    // The hole to put in for Add and Replace, or the one to take out for Remove.
    Ostra::Ref<Ostra::PolygonCollider2D> hole;
    Ostra::Ref<Ostra::PolygonCollider2D> replaceHole;
    // Chosen by AssignParentList from the action list's scene, and so not visited as a field.
    Ostra::Ref<SceneSettings> sceneSettings;

    // The mesh and the two holes are cleared at each AssignValues; the other runtime references
    // are written only when their own setting is selected.
    Ostra::Ref<NavigationMesh> runtimeNewNavMesh;
    Ostra::Ref<Ostra::PolygonCollider2D> runtimeHole;
    Ostra::Ref<Ostra::PolygonCollider2D> runtimeReplaceHole;
    Ostra::Ref<PlayerStart> runtimePlayerStart;
    Ostra::Ref<SortingMap> runtimeSortingMap;
    Ostra::Ref<TintMap> runtimeTintMap;
    Ostra::Ref<Cutscene> runtimeCutscene;

private:
    // Depends on the scene's navigation method as well as on this action's fields, so the same
    // action can give different answers in different scenes.
    bool ChangesHoles() const;
    void ChangeNavigation(SceneSettings& settings);
};

} // namespace Kel
