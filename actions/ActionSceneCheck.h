/*
 * Declares a check that is configured through plain fields and answered by CheckCondition.
 * AssignValues must run first when a player is meant, because the check reads runtimePlayerID,
 * which stays at -1 until then.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/SettingsManager.h"

namespace Kel {

enum class SceneToCheck { Current = 0, Previous = 1 };
// Extends the choice between number and name with a comparison against the open scene, which makes
// sense only for a player.
enum class ChooseSceneByPlayerSwitching { Number = 0, Name = 1, CurrentMain = 2 };

// Tests the current scene, or the one visited before, of the game or of a player.
class ActionSceneCheck : public ActionCheck {
public:
    // The tests of this check.
    enum class IntCondition { EqualTo = 0, NotEqualTo = 1 };

    std::string_view TypeName() const override { return "Kel.ActionSceneCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSceneCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Scene; }
    std::string Title() const override { return "Check"; }
    std::string Description() const override {
        return "Queries either the current scene, or the last one visited.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionSceneCheck> CreateNew(const std::string& sceneName,
                                                       SceneToCheck sceneToCheck = SceneToCheck::Current);
    static std::shared_ptr<ActionSceneCheck> CreateNew(int sceneNumber,
                                                       SceneToCheck sceneToCheck = SceneToCheck::Current);

    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    SceneToCheck sceneToCheck = SceneToCheck::Current;
    // Held as an int so that -1 can stand for no choice; chooseSceneBy then applies.
    int chooseSceneByPlayerSwitching = -1;
    int sceneNumberParameterID = -1;
    int sceneNumber = 0;
    int sceneNameParameterID = -1;
    std::string sceneName;
    int playerID = -1;
    int playerParameterID = -1;
    // The ID in force for the check; below 0 it means the game instead of a player.
    int runtimePlayerID = -1;
    IntCondition intCondition = IntCondition::EqualTo;

private:
    // Turns a plain match into the result: a match gives true under EqualTo and false under
    // NotEqualTo.
    bool Answer(bool matches) const { return intCondition == IntCondition::EqualTo ? matches : !matches; }
};

} // namespace Kel
