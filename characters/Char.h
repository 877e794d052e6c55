#pragma once

#include "characters/Expression.h"
#include "characters/IKLimbController.h"
#include "characters/Paths.h"
#include "characters/SpriteDirectionData.h"
#include "core/KelEnums.h"
#include "core/LerpUtils.h"
#include "gamedata/CursorIcon.h"
#include "gamedata/ITranslatable.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Routine.h"
#include "platform/Vector.h"
#include "speech/LipSyncShape.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostra {
class Animation;
class AnimationClip;
class Animator;
class PlayableDirector;
class AudioClip;
class AudioSource;
class CapsuleCollider;
class CharacterController;
class Collider;
class Rigidbody;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
class Transform;
} // namespace Ostra

namespace Kel {

class ActionList;
class ActionListAsset;
class AnimEngine;
class CharacterAnimation2DShot;
class Cutscene;
class FollowSortingMap;
class LipSyncTexture;
class Shapeable;
class Sound;
class Speech;

// What a character's head turns towards. A Manual target is not replaced by a Hotspot one.
enum class HeadFacing { None = 0, Hotspot = 1, Manual = 2 };

enum class CharState { Idle = 0, Custom = 1, Move = 2, Decelerate = 3 };
enum class AnimationEngine {
    Legacy = 0,
    SpritesTilka = 1,
    SpritesOstra = 2,
    Animo = 3,
    SpritesOstraComplex = 4,
    Custom = 5
};
enum class MotionControl { Automatic = 0, JustTurning = 1, Manual = 2 };
enum class TalkingAnimation { Standard = 0, CustomFace = 1 };
enum class RootMotionType { None = 0, TwoD = 1, ThreeD = 2 };
enum class RotateSprite3D { CameraFacingDirection = 0, RelativePositionToCamera = 1, FullCameraRotation = 2 };
enum class Kel_2DFrameFlipping { None = 0, LeftMirrorsRight = 1, RightMirrorsLeft = 2 };
enum class AngleSnapping { None = 0, NinetyDegrees = 1, FortyFiveDegrees = 2 };

// Base of every character, player or not: its movement state machine, speed, turning, route
// following and sprite facing. Registered with the state handler while enabled, which calls its
// frame, end-of-frame and physics-step work.
class Char : public Ostra::ScriptBehaviour, public ITranslatable {
public:
    Char();
    ~Char() override;
    std::string_view TypeName() const override { return "Kel.Char"; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    virtual bool IsPlayer() const { return false; }

    virtual void _Update();
    virtual void _LateUpdate();
    virtual void _FixedUpdate();

    // Transform and facing
    Ostra::Transform& Transform() const { return transform(); }
    Ostra::Quaternion TransformRotation() const;
    void SetTransformRotation(Ostra::Quaternion value);
    Ostra::Vector3 TransformForward() const;
    Ostra::Vector3 TransformRight() const;
    bool CanPhysicallyRotate() const;
    bool IsJumping() const { return isJumping; }

    // Animation engine
    AnimEngine* GetAnimEngine();
    void SetAnimEngine(AnimationEngine kind, const std::string& customClassName = "");
    void ResetAnimationEngine();
    // The sprite child's animator, else the custom one, else the root's own.
    Ostra::Animator* GetAnimator();
    void ResetAnimator() {
        _animator = nullptr;
        animatorMiss.reset();
    }
    RootMotionType GetRootMotionType();
    MotionControl GetMotionControl() const { return motionControl; }

    // Movement
    bool IsGrounded(bool reportError = false);
    float GetMoveSpeed(bool reduceNonFacing = false);
    float GetTargetSpeed() const;
    float GetDeceleration() const { return deceleration > 0.0f ? deceleration : acceleration; }
    bool IsTurning() const;
    void StopTurning();
    virtual void StopTankTurning() { tankTurning = false; }
    void SetRotation(Ostra::Quaternion rotation);
    void SetRotation(float angle);
    Ostra::Quaternion GetTargetRotation() const;
    Ostra::Quaternion GetFrameRotation() const { return newRotation; }
    void Teleport(Ostra::Vector3 position, bool recalculateActivePathFind = false);
    void SetLookDirection(Ostra::Vector3 direction, bool isInstant);
    Ostra::Vector3 GetLookDirection() const { return lookDirection; }
    void SetMoveDirection(Ostra::Vector3 direction, bool useSmoothing = false);
    void SetMoveDirectionAsForward();
    void SetMoveDirectionAsBackward();
    Ostra::Vector3 GetMoveDirection() const { return moveDirection; }
    float GetHeightChange() const { return heightChange; }
    bool IsReversing() const { return isReversing; }
    virtual float GetTurnFloat() const { return turnFloat; }
    void ForceIdle() { charState = CharState::Idle; }
    virtual bool CanBeDirectControlled() const { return false; }
    virtual void Accelerate();
    // (v + (0, s, 0) - u) * m / frame time, scaled by fixed step / 0.02.
    static Ostra::Vector3 CalcForce(Ostra::Vector3 targetVelocity, float verticalSpeed, float mass,
                                    Ostra::Vector3 bodyVelocity, float frameTime, float fixedStep);

    // Routes
    void SetPath(Paths* pathOb, PathSpeed speed, int targetNode, int prevNode);
    void SetPath(Paths* pathOb, PathSpeed speed);
    void SetPath(Paths* pathOb);
    void SetPath(Paths* pathOb, int targetNode, int prevNode);
    void SetPath(Paths* pathOb, int targetNode, int prevNode, bool affectY);
    Paths* GetPath() const { return activePath.Get(); }
    int GetTargetNode() const { return targetNode; }
    int GetPreviousNode() const { return prevNode; }
    Paths* GetLastPath() const { return lastPathActivePath.Get(); }
    int GetLastTargetNode() const { return lastPathTargetNode; }
    int GetLastPrevNode() const { return lastPathPrevNode; }
    void SetLastPath(Paths* path, int targetNode, int prevNode);
    void ResumeLastPath();
    void MoveToPoint(Ostra::Vector3 point, bool run = false, bool usePathfinding = false);
    void MoveAlongPoints(const std::vector<Ostra::Vector3>& pointData, bool run, bool allowUpdating = true);
    void EndPath();
    void EndPath(bool stopTurningToo);
    virtual void EndPath(Paths* optionalPath, bool stopTurningToo);
    void Halt(bool haltTurning = true);
    void StartDecelerating();
    void PausePath(float pauseTime);
    void PausePath(float pauseTime, Cutscene* pauseCutscene);
    void PausePath(float pauseTime, ActionListAsset* pauseAsset);
    void RecalculateActivePathfind();
    bool IsPathActive() const { return activePath.Get() != nullptr; }
    bool IsPathfinding() const;
    bool IsMovingAlongPath() const;
    bool WillStopAtNextNode() const;
    Ostra::Vector3 GetTargetPosition(bool wantFinalDestination = false) const;
    bool CanTurnBeforeMoving() const;
    void TurnBeforeWalking();
    bool IsTurningBeforeWalking();
    void ReverseDirection() { std::swap(targetNode, prevNode); }
    bool AccurateDestination() const;

    // Sprites
    SpriteDirectionData& spriteDirectionData();
    float GetSpriteAngle() const { return spriteAngle; }
    std::string GetSpriteDirectionSuffix(bool ignoreFrameFlipping = false) const;
    std::string GetSpriteDirection(bool ignoreFrameFlipping = false) const;
    int GetSpriteDirectionInt(bool ignoreFrameFlipping = false) const;
    void SetSpriteDirection(CharDirection direction);
    std::string GetSpriteDirectionToSave() const;
    void UpdateFrameFlipping(bool ignoreLockDirectionOption = false);
    static float FlattenSpriteAngle(float angle, AngleSnapping snapping);
    void SetSorting(int order);
    void SetSorting(const std::string& layer);
    void ReleaseSorting();
    void InitSpriteChild();
    void PrepareSpriteChild(bool isTopDown, bool is2D);
    void UpdateSpriteChild(bool isTopDown, bool is2D);
    void UpdateScale();

    // Name and speech
    // The name in a language: the object's name without a speech label.
    std::string GetName(int languageNumber = 0) const;
    // A blank name is refused.
    void SetName(const std::string& newName, int _lineID);
    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;
    // A line of this character is being spoken and animated, outside the pauses that show nothing
    // (or, for a scrolling line without file-based lip sync, outside any pause).
    bool isTalking() const;
    Speech* GetCurrentSpeech() const { return activeSpeech.lock().get(); }
    // The point above the head where speech is shown, and that point in viewport units with y
    // from the top (x 5 when behind the camera, unless kept within the screen).
    Ostra::Vector3 GetSpeechWorldPosition() const;
    Ostra::Vector2 GetSpeechScreenPosition(bool keepWithinScreen) const;
    void StopSpeaking();
    void SetSpeechVolume(float volume);
    void StartLipSync(std::vector<LipSyncShape> shapes);
    int GetLipSyncFrame() const;
    // The current phoneme frame as a share of the last frame of the speech manager's phonemes.
    float GetLipSyncNormalised() const;
    float GetLipSyncNormalised(int numPhonemes) const;
    // Lip sync runs and drives this character's own frames, shapes or parameters.
    bool LipSyncSceneObject() const;

    // Expressions and portraits
    // 99 for "None" or "none", the first expression with the label, else -1.
    int GetExpressionID(const std::string& expressionLabel) const;
    // The current expression's ID, 0 without one.
    int GetExpressionID() const;
    Expression* CurrentExpression();
    void SetExpression(int ID);
    void SetExpression(const std::string& _name);
    void ClearExpression();
    CursorIconBase* GetPortrait();
    std::shared_ptr<Ostra::Sprite> GetPortraitSprite();

    // Head turning
    virtual void SetHeadTurnTarget(Ostra::Transform* _headTurnTarget, Ostra::Vector3 targetOffset,
                                   bool isInstant, HeadFacing _headFacing = HeadFacing::Manual);
    // Only when the current facing is the given one.
    void ClearHeadTurnTarget(bool isInstant, HeadFacing _headFacing);
    void ClearHeadTurnTarget(bool isInstant);
    Ostra::Vector3 GetHeadTurnTarget() const;
    Ostra::Transform* GetHeadTurnTargetTransform() const;
    Ostra::Vector3 GetHeadTurnTargetOffset() const { return headTurnTargetOffset; }
    HeadFacing GetHeadFacing() const { return headFacing; }
    bool IsMovingHead() const;
    void SnapHeadMovement();
    void SetTimelineHeadTurnOverride(Ostra::Transform* target, Ostra::Vector3 offset, float weight);
    void ReleaseTimelineHeadTurnOverride();
    // A timeline track takes over the character, or hands it back.
    void OnEnterTimeline(Ostra::PlayableDirector* director, int trackIndex);
    void OnExitTimeline(Ostra::PlayableDirector* director, int trackIndex);

    // Held objects
    bool HoldObject(Ostra::SceneObject* objectToHold, Hand hand);
    // Detaches each held object that is still below the character.
    void ReleaseHeldObjects();

    CharState charState = CharState::Idle;
    AnimationEngine animationEngine = AnimationEngine::SpritesOstra;
    std::string customAnimationClass;
    MotionControl motionControl = MotionControl::Automatic;
    TalkingAnimation talkingAnimation = TalkingAnimation::Standard;
    bool separateTalkingLayer = false;
    std::string speechLabel;
    int lineID = -1;
    int displayLineID = -1;
    float animCrossfadeSpeed = 0.2f;
    Ostra::Vector3 exactDestination;
    int groundCheckLayerMask = 1;
    std::string moveSpeedParameter = "Speed";
    std::string verticalMovementParameter;
    std::string isGroundedParameter;
    std::string jumpParameter;
    std::string turnParameter;
    std::string talkParameter = "IsTalking";
    std::string directionParameter = "Direction";
    std::string angleParameter = "Angle";
    std::string headYawParameter;
    std::string headPitchParameter;
    std::string expressionParameter;
    // The animator's integer parameter for the phoneme frame, while lip sync drives the character.
    std::string phonemeParameter;
    float rootTurningFactor = 0.0f;
    int headLayer = 1;
    int mouthLayer = 2;
    Ostra::Ref<Ostra::Animator> customAnimator;
    bool animatorIsOnRoot = false;
    float turningAngleThreshold = 4.0f;
    bool turn2DCharactersIn3DSpace = true;

    Ostra::Ref<Ostra::Transform> spriteChild;
    RotateSprite3D rotateSprite3D = RotateSprite3D::CameraFacingDirection;
    std::string idleAnimSprite = "idle";
    std::string walkAnimSprite = "walk";
    std::string runAnimSprite = "run";
    std::string talkAnimSprite = "talk";
    bool lockScale = false;
    float spriteScale = 1.0f;
    bool lockDirection = false;
    std::string spriteDirection = "D";
    Ostra::Ref<FollowSortingMap> followSortingMap;
    float spriteAngle = 0.0f;
    bool doDirections = true;
    bool crossfadeAnims = false;
    bool doDiagonals = false;
    Kel_2DFrameFlipping frameFlipping = Kel_2DFrameFlipping::None;
    bool flipCustomAnims = false;
    Ostra::Vector3 originalScale = Ostra::Vector3::one();
    bool flipFrames = false;
    SpriteDirectionData _spriteDirectionData;
    AngleSnapping angleSnapping = AngleSnapping::None;

    float walkSpeedScale = 2.0f;
    float runSpeedScale = 6.0f;
    float reverseSpeedFactor = 1.0f;
    float turnSpeed = 7.0f;
    float acceleration = 6.0f;
    float deceleration = 0.0f;
    bool turnBeforeWalking = false;
    float runDistanceThreshold = 1.0f;
    bool antiGlideMode = false;
    // Constant speed straight to each node, without acceleration.
    bool retroPathfinding = false;
    float pathfindUpdateTime = 0.0f;
    bool isJumping = false;
    float sortingMapScale = 1.0f;
    float turnFloat = 0.0f;
    // Set by a forced turn value (first-person aim), so this frame's turning step leaves it.
    bool turnFloatForced = false;
    std::string currentSpriteName;
    float lastDist = std::numeric_limits<float>::infinity();
    bool isExactLerping = false;
    Ostra::Vector3 newVel;
    float nonFacingFactor = 1.0f;
    Ostra::Ref<Paths> ownPath;
    Kel_PathType lockedPathType = Kel_PathType::ForwardOnly;

    bool ignoreGravity = false;
    bool freezeRigidbodyWhenIdle = false;
    bool useRigidbodyForMovement = true;
    bool useRigidbody2DForMovement = false;
    Ostra::Ref<Ostra::Rigidbody> _rigidbody;
    Ostra::Ref<Ostra::Rigidbody2D> _rigidbody2D;
    float originalGravityScale = 1.0f;
    Ostra::Ref<Ostra::Collider> _collider;
    Ostra::Ref<Ostra::CapsuleCollider> capsuleCollider;
    std::vector<Ostra::Ref<Ostra::CapsuleCollider>> capsuleColliders;
    Ostra::Ref<Ostra::CharacterController> _characterController;
    float simulatedMass = 1.0f;
    float simulatedVerticalSpeed = 0.0f;
    bool doWallReduction = false;
    std::string wallLayer = "Default";
    float wallDistance = 0.5f;
    bool wallReductionOnlyParameter = true;
    float wallReductionFactor = 1.0f;
    Ostra::Vector3 wallRayOrigin;
    float wallRayForward = 0.0f;
    std::shared_ptr<Ostra::AudioClip> walkSound;
    std::shared_ptr<Ostra::AudioClip> runSound;
    Ostra::Ref<Ostra::AudioSource> audioSource;

    bool isRunning = false;
    float moveSpeed = 0.0f;
    Ostra::Vector3 moveDirection;
    int targetNode = 0;
    bool pausePath = false;
    float pausePathTime = 0.0f;
    int prevNode = 0;
    bool tankTurning = false;

    // Speech, expressions, portraits, head turning and held objects.
    // The character's live line, set and cleared by the speech runtime.
    std::weak_ptr<Speech> activeSpeech;
    Ostra::Color speechColor = Ostra::Color::white();
    CursorIconBase portraitIcon;
    bool useExpressions = false;
    std::vector<Expression> expressions;
    Ostra::Ref<Ostra::Transform> speechMenuPlacement;
    bool mapExpressionsToShapeable = false;
    int expressionGroupID = 0;
    float lipSyncBlendShapeSpeedFactor = 1.0f;
    std::vector<LipSyncShape> lipSyncShapes;
    bool isLipSyncing = false;
    // The blend-shape group whose keys, numbered by phoneme frame, shape the mouth.
    int lipSyncGroupID = 0;
    // The texture lip sync in the children, found at creation.
    Ostra::Ref<LipSyncTexture> lipSyncTexture;
    Ostra::Ref<Ostra::Transform> leftHandBone;
    Ostra::Ref<Ostra::Transform> rightHandBone;
    Ostra::Ref<Ostra::SceneObject> leftHandHeldObject;
    Ostra::Ref<Ostra::SceneObject> rightHandHeldObject;
    Ostra::Ref<Ostra::Transform> neckBone;
    // Yaw and pitch: degrees with IK head turning, else animator values (yaw / 60).
    Ostra::Vector2 targetHeadAngles;
    Ostra::Vector2 actualHeadAngles;
    float headTurnWeight = 0.0f;
    float headIKTurnFactor = 1.0f;
    float bodyIKTurnFactor = 0.0f;
    float eyesIKTurnFactor = 1.0f;
    bool ikHeadTurning = false;
    float headTurnSpeed = 4.0f;
    Ostra::Ref<Ostra::AudioSource> speechAudioSource;
    // The sound component on that source: the speech option and ducking reach the voice through it.
    Ostra::Ref<Sound> speechSound;
    std::shared_ptr<Ostra::AudioClip> textScrollClip;
    bool timelineHeadTurnOverride = false;
    // A timeline's 2D animation shot plays the character's animations and moves it meanwhile.
    Ostra::Ref<CharacterAnimation2DShot> activeCharacterAnimation2DShot;
    bool AnimationControlledByAnimationShot() const;
    Ostra::Vector3 timelineHeadTurnTargetOffset;
    Ostra::Ref<Ostra::Transform> timelineHeadTurnTarget;
    float timelineHeadTurnWeight = 0.0f;
    // A timeline track drives the character.
    bool isUnderTimelineControl = false;

    static constexpr Ostra::Vector3 defaultExactDestination{0.0f, 0.0f, 1234.5f};

    // 3D characters: the legacy engine's clips and bones.
    // The legacy animation component of the sprite child, else the root's own.
    Ostra::Animation* GetAnimation();
    // Removes every clip but the idle, walk and run clips from the legacy animation components.
    void ResetBaseClips();

    std::shared_ptr<Ostra::AnimationClip> idleAnim;
    std::shared_ptr<Ostra::AnimationClip> walkAnim;
    std::shared_ptr<Ostra::AnimationClip> runAnim;
    std::shared_ptr<Ostra::AnimationClip> talkAnim;
    std::shared_ptr<Ostra::AnimationClip> turnLeftAnim;
    std::shared_ptr<Ostra::AnimationClip> turnRightAnim;
    std::shared_ptr<Ostra::AnimationClip> headLookLeftAnim;
    std::shared_ptr<Ostra::AnimationClip> headLookRightAnim;
    std::shared_ptr<Ostra::AnimationClip> headLookUpAnim;
    std::shared_ptr<Ostra::AnimationClip> headLookDownAnim;
    Ostra::Ref<Ostra::Transform> upperBodyBone;
    Ostra::Ref<Ostra::Transform> leftArmBone;
    Ostra::Ref<Ostra::Transform> rightArmBone;
    // The hands reach for targets in the animator's IK pass, while the engine works with IK.
    void OnAnimatorIK(int layerIndex) override;
    IKLimbController leftHandIKController;
    IKLimbController rightHandIKController;
    // Expressions, shown on a blend-shape group when mapped to one.
    // The own blend-shape component, else the first in the children.
    Shapeable* GetShapeable();

protected:
    void AccurateAcc(float targetSpeed, bool canStop);
    void PathUpdate();
    LerpUtils::FloatLerp moveSpeedLerp;
    Ostra::Vector3 lookDirection;

private:
    // Head turning: the target angles each frame, and the head moved towards them.
    void HeadTurnUpdate();
    void AnimateHeadTurn();
    void ProcessLipSync();
    Ostra::Vector3 HeadPoint() const;

    void WallReduction();
    void AnimUpdate();
    void SpeedUpdate();
    void Decelerate();
    float ExactDistance() const;
    void MoveUpdate();
    void RigidbodyUpdate();
    void PhysicsUpdate();
    void Turn(bool isInstant);
    void DoTurn(bool fromFixedUpdate);
    float GetScriptTurningFactor();
    float GetNonFacingReductionFactor() const;
    bool RigidbodyMoves() const;
    bool Rigidbody2DMoves() const;
    void SetNextNodes(bool justResumedPath);
    void StopAtOnce();
    void PlayFootsteps();
    void StopFootsteps();
    bool CapsuleCheck(Ostra::Vector3 size, bool verticalAxis, float radiusFactor) const;
    Ostra::Routine PauseThenRun(float pauseTime, Ostra::Ref<Cutscene> cutscene,
                                std::shared_ptr<ActionListAsset> asset);

    std::unique_ptr<AnimEngine> animEngine;
    LerpUtils::FloatLerp turnFloatLerp;
    LerpUtils::FloatLerp newAngleLerp;
    LerpUtils::FloatLerp newAngleLinearLerp{true};
    LerpUtils::FloatLerp nonFacingFactorLerp;
    LerpUtils::FloatLerp wallReductionLerp;
    LerpUtils::FloatLerp moveSpeedLinearLerp{true};
    LerpUtils::Vector3Lerp exactPositionLerp;
    Ostra::Quaternion newRotation = Ostra::Quaternion::identity();
    float prevHeight = 0.0f;
    float heightChange = 0.0f;
    Ostra::Ref<Ostra::Animator> _animator;
    struct AnimatorMiss {
        std::uint64_t generation = 0;
        Ostra::Ref<Ostra::Transform> spriteChild;
    };
    std::optional<AnimatorMiss> animatorMiss;
    Ostra::Ref<Ostra::SpriteRenderer> _spriteRenderer;
    bool isReversing = false;
    bool isTurningBeforeWalking = false;
    Ostra::Quaternion actualRotation = Ostra::Quaternion::identity();
    Ostra::Vector3 actualForward = Ostra::Vector3::forward();
    Ostra::Vector3 actualRight = Ostra::Vector3::right();
    Ostra::Ref<Paths> activePath;
    Ostra::Ref<ActionList> nodeActionList;
    int lastPathPrevNode = 0;
    int lastPathTargetNode = 0;
    Ostra::Ref<Paths> lastPathActivePath;

    int currentExpressionIndex = -1;
    Ostra::Ref<Ostra::Transform> headTurnTarget;
    Ostra::Vector3 headTurnTargetOffset;
    HeadFacing headFacing = HeadFacing::None;
    LerpUtils::Vector2Lerp targetHeadAnglesLerp;
    LerpUtils::FloatLerp headTurnWeightLerp;
    LerpUtils::Vector2Lerp actualHeadAnglesLerp;
    Ostra::Ref<Ostra::Animation> _animation;
    Ostra::Ref<Shapeable> shapeable;
};

} // namespace Kel
