/*
 * Declares an action whose configured fields say which scene to open or close, and whose run state
 * tracks a wait for the engine. Run returns a pause while awaitingCallback is set, so its caller
 * must call it again until it finishes. The handlers are tied to the object's address, which is
 * why copying and destruction are written out by hand.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/SettingsManager.h"

namespace Ostra {
class Scene;
}

namespace Kel {

class SubScene;

enum class SceneAddRemove { Add = 0, Remove = 1 };

// Opens a scene beside the open ones, or closes one, and waits for the engine to report it.
class ActionSceneAdd : public Action {
public:
    // The most polls the action waits for the engine's report.
    static constexpr int maxIterations = 50;

    ActionSceneAdd() = default;
    // Copies fields one by one, so a field added to the class must be added there too or clones
    // will silently take its default.
    ActionSceneAdd(const ActionSceneAdd& other);
    ~ActionSceneAdd() override;

    std::string_view TypeName() const override { return "Kel.ActionSceneAdd"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSceneAdd>(*this); }
    ActionCategory Category() const override { return ActionCategory::Scene; }
    std::string Title() const override { return "Add or remove"; }
    std::string Description() const override {
        return "Adds or removes a scene without affecting any other open scenes.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Reset(ActionList* actionList) override;

    static std::shared_ptr<ActionSceneAdd> CreateNew_Add(int newSceneIndex, bool runCutsceneOnStart);
    static std::shared_ptr<ActionSceneAdd> CreateNew_Add(const std::string& newSceneName,
                                                         bool runCutsceneOnStart);
    static std::shared_ptr<ActionSceneAdd> CreateNew_Remove(int removeSceneIndex);
    static std::shared_ptr<ActionSceneAdd> CreateNew_Remove(const std::string& removeSceneName);

    SceneAddRemove sceneAddRemove = SceneAddRemove::Add;
    bool runCutsceneOnStart = false;
    // Has an effect only together with runCutsceneOnStart.
    bool runCutsceneIfAlreadyOpen = false;
    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    int sceneNumber = 0;
    int sceneNumberParameterID = -1;
    std::string sceneName;
    int sceneNameParameterID = -1;
    // True between the request and the engine's report; cleared by the handlers and by
    // StopListening.
    bool awaitingCallback = false;
    // Counts the repeated calls of Run, not the first one, and restarts at 0 with every new run.
    int numIterations = 0;

private:
    float Finish();
    void StopListening();
    void OnSceneLoaded(const Ostra::Scene& scene);
    static void RunStartCutscene(const SubScene& subScene);

    // Not copied to a clone, which gets its own through AssignParentList.
    Ostra::Ref<ActionList> runningList;
};

} // namespace Kel
