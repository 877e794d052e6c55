#pragma once

#include "gamedata/CursorIcon.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector.h"
#include "speech/LipSyncShape.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class AudioClip;
class AudioSource;
class Transform;
} // namespace Ostra

namespace Kel {

class Speech;

// A face a character can take while speaking, chosen by ID.
class Expression {
public:
    int ID = 0;
    std::string label;
    CursorIconBase portraitIcon;
};

// What a character's head turns towards.
enum class HeadFacing { None = 0, Hotspot = 1, Manual = 2 };

// Base of every character, player or not. Registered with the state handler while enabled,
// which calls its frame, end-of-frame and physics-step work in registration order.
class Char : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Char"; }

    void OnEnable() override;
    void OnDisable() override;

    virtual void _Update() {}
    virtual void _LateUpdate() {}
    virtual void _FixedUpdate() {}

    virtual bool IsPlayer() const { return false; }

    // Ends the path being followed.
    void EndPath();
    void EndPath(bool stopTurningToo);
    // Paths asked of the character. Until characters walk, the path is kept as asked and
    // stays active until it is ended.
    void MoveAlongPoints(const std::vector<Ostra::Vector3>& pointData, bool run, bool allowUpdating);
    void MoveToPoint(Ostra::Vector3 point, bool run, bool usePathfinding);
    bool IsPathActive() const { return !activePath.empty(); }
    const std::vector<Ostra::Vector3>& GetPath() const { return activePath; }
    bool IsRunningPath() const { return pathIsRun; }
    void Teleport(Ostra::Vector3 position);
    void SetLookDirection(Ostra::Vector3 lookDirection, bool isInstant);
    bool IsTurning() const;
    Ostra::Vector3 GetLookDirection() const { return lookDirection; }
    void StartDecelerating();
    void SetHeadTurnTarget(Ostra::Transform* headTurnTarget, Ostra::Vector3 targetOffset, bool isInstant,
                           HeadFacing headFacing);
    void ClearHeadTurnTarget(bool isInstant, HeadFacing headFacing);
    // Stops the character where it stands.
    void Halt(bool haltTurning);

    Ostra::Vector3 TransformForward() const;
    Ostra::Vector3 TransformRight() const;

    // Paths are recalculated backwards from the destination.
    bool retroPathfinding = false;

    // Speech.
    void ClearExpression();
    // 0 when no expression is current.
    int GetExpressionID() const;
    // 99 for "None" or "none", else the ID of the first expression with the label; -1 when none has it.
    int GetExpressionID(const std::string& label) const;
    // 99, or an ID no expression has, leaves none current.
    void SetExpression(int ID);
    void StartLipSync(const std::vector<LipSyncShape>& shapes);
    void StopSpeaking();
    void SetSpeechVolume(float volume);
    // The current expression's portrait when it has a texture, else the character's own.
    const CursorIconBase& GetPortrait() const;

    // The character's live line, set and cleared by the speech runtime.
    std::weak_ptr<Speech> activeSpeech;
    // The name subtitles show, and its line ID for translation.
    std::string speechLabel;
    int displayLineID = -1;
    Ostra::Color speechColor = Ostra::Color::white();
    Ostra::Ref<Ostra::AudioSource> speechAudioSource;
    std::shared_ptr<Ostra::AudioClip> textScrollClip;
    CursorIconBase portraitIcon;
    std::vector<std::shared_ptr<Expression>> expressions;
    std::shared_ptr<Expression> currentExpression;
    std::vector<LipSyncShape> lipSyncShapes;
    bool isLipSyncing = false;

private:
    std::vector<Ostra::Vector3> activePath;
    bool pathIsRun = false;
    Ostra::Vector3 lookDirection;
};

} // namespace Kel
