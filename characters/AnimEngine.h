#pragma once

#include "platform/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ostra {
class Animator;
}

namespace Kel {

class ActionAnim;
class ActionCharAnim;
class ActionCharRender;
class ActionParameter;
class ActionSpeech;
class Char;
class NPC;
class NPCData;
class Player;
class PlayerData;

enum class AnimoParameterType;

enum class TurningStyle { Linear = 0, Script = 1, RootMotion = 2 };

// The animation strategy of one character, made by class name ("AnimEngine_" + the character's
// animation engine). The base plays nothing.
class AnimEngine {
public:
    virtual ~AnimEngine() = default;

    // The name the engine was registered under.
    virtual std::string_view TypeName() const { return "AnimEngine"; }

    virtual void Declare(Char* _character);
    virtual bool IKEnabled() const { return false; }

    virtual void PlayIdle() {}
    virtual void PlayWalk() {}
    virtual void PlayRun() {}
    virtual void PlayTalk() {}
    virtual void PlayVertical() {}
    virtual void PlayJump() { PlayIdle(); }
    virtual void PlayTurnLeft() { PlayIdle(); }
    virtual void PlayTurnRight() { PlayIdle(); }
    // Yaw and pitch in radians.
    virtual void TurnHead(Ostra::Vector2) {}
    virtual void OnSetExpression() {}

    // What the animation actions ask of the engine: the engine's own settings from the list's
    // parameters, then the waits of Run (0 done, negative: call again at the end of the frame).
    virtual void ActionCharAnimAssignValues(ActionCharAnim*, std::vector<ActionParameter>*) {}
    virtual float ActionCharAnimRun(ActionCharAnim*) { return 0.0f; }
    virtual void ActionCharAnimSkip(ActionCharAnim* action) { ActionCharAnimRun(action); }
    // Whether the character can hold objects by IK.
    virtual bool ActionCharHoldPossible() const { return false; }
    virtual std::string ActionAnimLabel(ActionAnim*) { return ""; }
    virtual void ActionAnimAssignValues(ActionAnim*, std::vector<ActionParameter>*) {}
    virtual float ActionAnimRun(ActionAnim*) { return 0.0f; }
    virtual void ActionAnimSkip(ActionAnim* action) { ActionAnimRun(action); }
    virtual float ActionCharRenderRun(ActionCharRender*) { return 0.0f; }
    // A speech action has started its line, or is skipped.
    virtual void ActionSpeechRun(ActionSpeech*) {}
    virtual void ActionSpeechSkip(ActionSpeech* action) { ActionSpeechRun(action); }
    // The animations the engine keeps in a player's or a non-player character's save record.
    virtual PlayerData& SavePlayerData(PlayerData& playerData, Player*) { return playerData; }
    virtual void LoadPlayerData(const PlayerData&, Player*) {}
    virtual NPCData& SaveNPCData(NPCData& npcData, NPC*) { return npcData; }
    virtual void LoadNPCData(const NPCData&, NPC*) {}

    TurningStyle turningStyle = TurningStyle::Script;
    bool isSpriteBased = false;
    bool updateHeadAlways = false;

protected:
    // A named animator parameter set from an animation action's value (a trigger of value 1 or more
    // is not fired when skipping); nothing for an empty name.
    static void SetAnimatorParameter(Ostra::Animator& animator, const std::string& parameterName,
                                     AnimoParameterType type, float value, bool isSkipping);
    // An animation action's parameter value from the list's parameter of the type's kind.
    static float AssignParameterValue(std::vector<ActionParameter>* parameters, int parameterID,
                                      AnimoParameterType type, float value);
    // The changed parameter's value of an animator action, read from the list's parameters.
    static void AssignChangedParameter(ActionCharAnim* action, std::vector<ActionParameter>* parameters);
    // An animation action's animator and changed parameter's value.
    static void AssignAnimatorAndParameter(ActionAnim* action, std::vector<ActionParameter>* parameters);
    // Two physics steps: the animator has then begun the new state.
    static float TwoPhysicsSteps();
    // Cross-fades the character's animator to the action's custom state (with the direction
    // suffix when asked); the time to wait for it to begin.
    float PlayCustomState(Ostra::Animator& animator, ActionCharAnim* action);
    // The time to wait before asking again while the animator's state on the layer is short of
    // `end` (a fraction of its length); once there, or without an animator, 0 and the action stops
    // running.
    static float WaitForState(const Ostra::Animator* animator, int layer, float end, bool& isRunning);
    // The scale, direction, sorting-map and sprite-direction locks of a rendering action.
    void RenderLocks(ActionCharRender* action, bool withSortingMap);
    // The scale lock of a 3D character: on its sprite child when it has one, else its own scale.
    void RenderScaleLock(ActionCharRender* action);

    // The current expression's key of the character's expression group, or none of them.
    void ShowExpressionOnShapeable();
    // The talking bool, the phoneme frame while lip sync drives the character, and the expression.
    void SetTalkParameters(Ostra::Animator& animator) const;

    Char* character = nullptr;
};

// Plays animator states by name: a clip name and the direction suffix ("walk_UR").
class AnimEngine_SpritesOstra : public AnimEngine {
public:
    std::string_view TypeName() const override { return "AnimEngine_SpritesOstra"; }

    void Declare(Char* _character) override;
    void PlayIdle() override;
    void PlayWalk() override;
    void PlayRun() override;
    void PlayTalk() override;
    void TurnHead(Ostra::Vector2 angles) override;
    void ActionSpeechRun(ActionSpeech* action) override;
    PlayerData& SavePlayerData(PlayerData& playerData, Player* player) override;
    void LoadPlayerData(const PlayerData& playerData, Player* player) override;
    NPCData& SaveNPCData(NPCData& npcData, NPC* npc) override;
    void LoadNPCData(const NPCData& npcData, NPC* npc) override;
    float ActionCharAnimRun(ActionCharAnim* action) override;
    void ActionCharAnimSkip(ActionCharAnim* action) override;
    std::string ActionAnimLabel(ActionAnim* action) override;
    void ActionAnimAssignValues(ActionAnim* action, std::vector<ActionParameter>* parameters) override;
    float ActionAnimRun(ActionAnim* action) override;
    void ActionAnimSkip(ActionAnim* action) override;
    float ActionCharRenderRun(ActionCharRender* action) override;

    // Cross-fades (or plays) a state, not restarting one already current or next on the layer.
    void PlayCharAnim(const std::string& clip, int layer);
    void PlayStandardAnim(const std::string& clip, bool includeDirection);
    void PlayHeadAnim(const std::string& clip, bool includeDirection);

    std::string hideHeadClip = "HideHead";
    std::string headDirection;

private:
    // The head layer talks while the character talks, and idles otherwise.
    void PlaySeparateHead();
    // The talk state held at the lip-sync frame's share of its length, on the head layer or the body.
    void PlayLipSync(bool onlyHead);
    std::string HeadSuffix() const;
};

// Drives an animator controller through named parameters.
class AnimEngine_SpritesOstraComplex : public AnimEngine {
public:
    std::string_view TypeName() const override { return "AnimEngine_SpritesOstraComplex"; }

    void Declare(Char* _character) override;
    void PlayIdle() override;
    void PlayWalk() override;
    void PlayRun() override;
    void PlayTalk() override;
    void PlayVertical() override;
    void PlayTurnLeft() override;
    void PlayTurnRight() override;
    void TurnHead(Ostra::Vector2 angles) override;
    void ActionCharAnimAssignValues(ActionCharAnim* action,
                                    std::vector<ActionParameter>* parameters) override;
    float ActionCharAnimRun(ActionCharAnim* action) override;
    void ActionCharAnimSkip(ActionCharAnim* action) override;
    std::string ActionAnimLabel(ActionAnim* action) override;
    void ActionAnimAssignValues(ActionAnim* action, std::vector<ActionParameter>* parameters) override;
    float ActionAnimRun(ActionAnim* action) override;
    void ActionAnimSkip(ActionAnim* action) override;
    float ActionCharRenderRun(ActionCharRender* action) override;

private:
    float ActionCharAnimProcess(ActionCharAnim* action, bool isSkipping);
    float ActionAnimProcess(ActionAnim* action, bool isSkipping);
    void MoveStep();
    void TalkStep();
    void DirectionStep();
};

// Asks the outside 2D sprite toolkit to play named clips, through its bridge.
class AnimEngine_SpritesTilka : public AnimEngine {
public:
    std::string_view TypeName() const override { return "AnimEngine_SpritesTilka"; }

    void Declare(Char* _character) override;
    void PlayIdle() override;
    void PlayWalk() override;
    void PlayRun() override;
    void PlayTalk() override;
    PlayerData& SavePlayerData(PlayerData& playerData, Player* player) override;
    void LoadPlayerData(const PlayerData& playerData, Player* player) override;
    NPCData& SaveNPCData(NPCData& npcData, NPC* npc) override;
    void LoadNPCData(const NPCData& npcData, NPC* npc) override;
    float ActionCharAnimRun(ActionCharAnim* action) override;
    void ActionCharAnimSkip(ActionCharAnim* action) override;
    std::string ActionAnimLabel(ActionAnim* action) override;
    void ActionAnimAssignValues(ActionAnim* action, std::vector<ActionParameter>* parameters) override;
    float ActionAnimRun(ActionAnim* action) override;
    void ActionAnimSkip(ActionAnim* action) override;
    float ActionCharRenderRun(ActionCharRender* action) override;

private:
    void PlayDirectional(const std::string& clip, int frame);
};

// The bridge to the outside sprite toolkit, which this system does not carry.
class TilkaIntegration {
public:
    // Only reports that the toolkit is missing.
    static bool PlayAnimation(const std::string& clipName, int frame);
    static bool IsAnimationPlaying(const std::string&) { return false; }
};

} // namespace Kel
