#pragma once

#include "characters/AnimEngine.h"

#include <map>
#include <memory>
#include <string>

namespace Ostra {
class AnimationClip;
}

namespace Kel {

// Plays the character's standard clips on its legacy animation component, and weights four
// additive clips on the neck for the head's yaw and pitch.
class AnimEngine_Legacy : public AnimEngine {
public:
    std::string_view TypeName() const override { return "AnimEngine_Legacy"; }

    void PlayIdle() override;
    void PlayWalk() override;
    void PlayRun() override;
    void PlayTalk() override;
    void PlayJump() override;
    void PlayTurnLeft() override;
    void PlayTurnRight() override;
    void TurnHead(Ostra::Vector2 angles) override;
    void ActionSpeechRun(ActionSpeech* action) override;
    void ActionSpeechSkip(ActionSpeech* action) override;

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

    // Does not restart a clip whose state is already playing.
    void PlayStandardAnim(const std::shared_ptr<Ostra::AnimationClip>& clip, bool doLoop, bool reverse);

    // The clip's name, kept by its instance number so that the per-frame checks build no string;
    // "" without a clip.
    static std::string NonAllocAnimationClipName(const Ostra::AnimationClip* clip);
    static void ResetClipNames();

private:
    // An optional clip stands in for the idle one only when it is set.
    void PlayOrIdle(const std::shared_ptr<Ostra::AnimationClip>& clip, bool doLoop);
    // A custom clip on the base layer takes the character over, blending fully.
    void BasePlayCustom(ActionCharAnim* action);
    void Look(const std::shared_ptr<Ostra::AnimationClip>& clip, int layer, float weight);
    void StopClip(const std::shared_ptr<Ostra::AnimationClip>& clip);

    static std::string lastClipName;
    static std::map<int, std::string> animationStateDict;
};

} // namespace Kel
