#pragma once

#include "characters/AnimEngine.h"

namespace Ostra {
class Animator;
}

namespace Kel {

// Drives the character's animator controller through named parameters; the controller's states
// and transitions are the authors' content. Turning comes from root motion.
class AnimEngine_Animo : public AnimEngine {
public:
    AnimEngine_Animo();
    std::string_view TypeName() const override { return "AnimEngine_Animo"; }

    void Declare(Char* _character) override;
    bool IKEnabled() const override { return true; }

    void PlayIdle() override;
    void PlayWalk() override;
    void PlayRun() override;
    void PlayTalk() override;
    void PlayVertical() override;
    void PlayJump() override;
    // Yaw and pitch go to their parameters as given.
    void TurnHead(Ostra::Vector2 angles) override;
    void ActionSpeechRun(ActionSpeech* action) override;
    void ActionSpeechSkip(ActionSpeech*) override {}

    // The record's walk, talk and run fields carry the speed, talking and turning parameter names.
    // Expressions go onto the character's blend shapes when mapped to them.
    void OnSetExpression() override { ShowExpressionOnShapeable(); }

    PlayerData& SavePlayerData(PlayerData& playerData, Player* player) override;
    void LoadPlayerData(const PlayerData& playerData, Player* player) override;
    void ActionCharAnimAssignValues(ActionCharAnim* action,
                                    std::vector<ActionParameter>* parameters) override;
    float ActionCharAnimRun(ActionCharAnim* action) override;
    void ActionCharAnimSkip(ActionCharAnim* action) override;
    bool ActionCharHoldPossible() const override { return true; }
    std::string ActionAnimLabel(ActionAnim* action) override;
    void ActionAnimAssignValues(ActionAnim* action, std::vector<ActionParameter>* parameters) override;
    float ActionAnimRun(ActionAnim* action) override;
    void ActionAnimSkip(ActionAnim* action) override;
    float ActionCharRenderRun(ActionCharRender* action) override;

private:
    float ActionCharAnimProcess(ActionCharAnim* action, bool isSkipping);
    float ActionAnimProcess(ActionAnim* action, bool isSkipping);
    void MoveCharacter(Ostra::Animator& animator);
    void AnimTalk(Ostra::Animator& animator);
};

} // namespace Kel
