#pragma once

#include "platform/Vector.h"

#include <string>
#include <string_view>

namespace Kel {

class ActionSpeech;
class Char;
class NPC;
class NPCData;
class Player;
class PlayerData;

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
    // The current expression's key of the character's expression group, or none of them.
    void ShowExpressionOnShapeable();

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

    // Cross-fades (or plays) a state, not restarting one already current or next on the layer.
    void PlayCharAnim(const std::string& clip, int layer);
    void PlayStandardAnim(const std::string& clip, bool includeDirection);
    void PlayHeadAnim(const std::string& clip, bool includeDirection);

    std::string hideHeadClip = "HideHead";
    std::string headDirection;

private:
    void PlaySeparateHead();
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

private:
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

private:
    void PlayDirectional(const std::string& clip, int frame);
};

// The bridge to the outside sprite toolkit, which this system does not carry.
class TilkaIntegration {
public:
    // Only reports that the toolkit is missing.
    static bool PlayAnimation(const std::string& clipName, int frame);
};

} // namespace Kel
