#include "characters/Char.h"

#include "characters/CharacterAnimation2DTrack.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/RuntimeActionList.h"
#include "characters/AnimEngine.h"
#include "characters/FollowSortingMap.h"
#include "characters/NavigationManager.h"
#include "characters/Player.h"
#include "characters/Shapeable.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/CharacterController.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/Debug.h"
#include "platform/LayerMask.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "runtime/StateHandler.h"
#include "speech/RuntimeLanguages.h"
#include "speech/Sound.h"
#include "speech/Speech.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kel {

namespace {

constexpr float pi = 3.14159265358979f;
constexpr float infinity = std::numeric_limits<float>::infinity();

std::string EngineName(AnimationEngine kind) {
    switch (kind) {
    case AnimationEngine::Legacy:
        return "Legacy";
    case AnimationEngine::SpritesTilka:
        return "SpritesTilka";
    case AnimationEngine::SpritesOstra:
        return "SpritesOstra";
    case AnimationEngine::Animo:
        return "Animo";
    case AnimationEngine::SpritesOstraComplex:
        return "SpritesOstraComplex";
    case AnimationEngine::Custom:
        return "Custom";
    }
    return "";
}

float VerticalReduction() {
    SceneSettings* scene = KickStarter::sceneSettings();
    return scene != nullptr ? scene->GetVerticalReductionFactor() : 1.0f;
}

} // namespace

Char::Char() {
    exactDestination = defaultExactDestination;
}

Char::~Char() = default;

// Creation and registration

void Char::Awake() {
    if (!CanPhysicallyRotate()) SetTransformRotation(transform().rotation());
    newRotation = TransformRotation();
    exactDestination = defaultExactDestination;

    if (!_characterController) _characterController = GetComponent<Ostra::CharacterController>();
    if (Ostra::CharacterController* controller = _characterController.Get()) {
        wallRayOrigin = controller->center();
        wallRayForward = controller->radius();
    } else if (auto* capsule = GetComponent<Ostra::CapsuleCollider>()) {
        wallRayOrigin = capsule->center();
        wallRayForward = capsule->radius();
    } else if (auto* circle = GetComponent<Ostra::CircleCollider2D>()) {
        wallRayOrigin = Ostra::Vector3(circle->offset().x, circle->offset().y, 0.0f);
        wallRayForward = circle->radius();
    } else if (auto* box = GetComponent<Ostra::BoxCollider2D>()) {
        wallRayOrigin = box->bounds().center - transform().position();
        wallRayForward = box->bounds().size().x / 2.0f;
    }

    ownPath = GetComponent<Paths>();
    if (!ownPath) ownPath = sceneObject().AddComponent<Paths>();

    if (GetComponentInChildren<FollowSortingMap>(true) != nullptr)
        transform().SetLocalScale(Ostra::Vector3::one());
    originalScale = transform().localScale();
    charState = CharState::Idle;

    ResetAnimationEngine();
    ResetBaseClips();
    _animator = GetAnimator();
    _animation = GetAnimation();
    if (!(animEngine && animEngine->isSpriteBased && GetRootMotionType() == RootMotionType::None))
        antiGlideMode = false;

    if (Ostra::Transform* child = spriteChild.Get()) {
        _spriteRenderer = child->sceneObject().GetComponent<Ostra::SpriteRenderer>();
        const Ostra::Vector3 local = child->localPosition();
        if (Ostra::Vector2(local.x, local.y).magnitude() > 0.0f)
            KelDebug::LogWarning("The sprite child of '" + sceneObject().name() +
                                     "' is not positioned at (0,0,0) - is this correct?",
                                 this);
        followSortingMap = child->sceneObject().GetComponent<FollowSortingMap>();
        if (!followSortingMap) followSortingMap = GetComponentInChildren<FollowSortingMap>(true);
    }

    if (!_rigidbody) _rigidbody = GetComponent<Ostra::Rigidbody>();
    if (!_rigidbody) {
        _rigidbody2D = GetComponent<Ostra::Rigidbody2D>();
        if (Ostra::Rigidbody2D* body = _rigidbody2D.Get()) {
            originalGravityScale = body->gravityScale() > 0.0f ? body->gravityScale() : 1.0f;
            if (SceneSettings::GetCameraPerspective() == CameraPerspective::TwoD) {
                if (antiGlideMode) {
                    body->SetIsKinematic(true);
                    _rigidbody2D = nullptr;
                    KelDebug::LogWarning(
                        "The use of character " + sceneObject().name() +
                            "'s Rigidbody2D component is disabled as it conflicts with the 'Only move "
                            "when sprite changes feature.",
                        this);
                }
            } else {
                KelDebug::LogWarning("In order to move a sprite-based character (" + sceneObject().name() +
                                         ") in 3D, there must not be a Rigidbody2D component on the base.",
                                     this);
            }
        }
    }
    PhysicsUpdate();

    if (!_collider) _collider = GetComponent<Ostra::Collider>();
    capsuleCollider = dynamic_cast<Ostra::CapsuleCollider*>(_collider.Get());
    capsuleColliders.clear();
    for (Ostra::CapsuleCollider* capsule : GetComponentsInChildren<Ostra::CapsuleCollider>(true))
        capsuleColliders.emplace_back(capsule);

    if (!speechAudioSource) speechAudioSource = GetComponent<Ostra::AudioSource>();
    if (Ostra::AudioSource* source = speechAudioSource.Get()) {
        KelGame::AssignMixerGroup(source, SoundType::Speech);
        if (!speechSound) speechSound = source->sceneObject().GetComponent<Sound>();
    }
    if (Ostra::AudioSource* source = audioSource.Get()) KelGame::AssignMixerGroup(source, SoundType::SFX);
    displayLineID = lineID;

    if (Ostra::Animation* animation = _animation.Get())
        KelGame::PlayAnimClip(animation, 0, idleAnim, Ostra::AnimationBlendMode::Blend, Ostra::WrapMode::Loop,
                              0.0f, nullptr, false);
    else if (spriteChild)
        InitSpriteChild();
    UpdateScale();
    if (AnimEngine* engine = animEngine.get()) {
        engine->TurnHead(Ostra::Vector2());
        engine->PlayIdle();
    }
    prevHeight = transform().position().y;
}

void Char::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
    EventManager::OnManuallyTurnKelOff.Add([this] { EndPath(); }, this);
}

void Char::Start() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void Char::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
    EventManager::OnManuallyTurnKelOff.RemoveOwner(this);
}

// Transform and facing

bool Char::CanPhysicallyRotate() const {
    const bool spriteBased = animEngine ? animEngine->isSpriteBased
                                        : animationEngine == AnimationEngine::SpritesOstra ||
                                              animationEngine == AnimationEngine::SpritesOstraComplex ||
                                              animationEngine == AnimationEngine::SpritesTilka;
    return !(spriteBased && !turn2DCharactersIn3DSpace && motionControl != MotionControl::Manual);
}

Ostra::Quaternion Char::TransformRotation() const {
    return CanPhysicallyRotate() ? transform().rotation() : actualRotation;
}

void Char::SetTransformRotation(Ostra::Quaternion value) {
    if (CanPhysicallyRotate()) transform().SetRotation(value);
    actualRotation = value;
    actualForward = value * Ostra::Vector3::forward();
    actualRight = value * Ostra::Vector3::right();
}

Ostra::Vector3 Char::TransformForward() const {
    return CanPhysicallyRotate() ? transform().forward() : actualForward;
}

Ostra::Vector3 Char::TransformRight() const {
    return CanPhysicallyRotate() ? transform().right() : actualRight;
}

// Animation engine

AnimEngine* Char::GetAnimEngine() {
    if (!animEngine) ResetAnimationEngine();
    return animEngine.get();
}

void Char::SetAnimEngine(AnimationEngine kind, const std::string& customClassName) {
    animationEngine = kind;
    if (kind == AnimationEngine::Custom) customAnimationClass = customClassName;
    ResetAnimationEngine();
}

void Char::ResetAnimationEngine() {
    std::string className = "AnimEngine_" + EngineName(animationEngine);
    if (animationEngine == AnimationEngine::Custom)
        className = customAnimationClass.empty() ? "AnimEngine" : customAnimationClass;
    if (animEngine && animEngine->TypeName() == className) return;
    animEngine = Ostra::TypeRegistry<AnimEngine>::Create(className);
    if (animEngine) animEngine->Declare(this);
}

Ostra::Animator* Char::GetAnimator() {
    if (_animator) return _animator.Get();
    if (Ostra::Transform* child = spriteChild.Get())
        if (auto* animator = child->sceneObject().GetComponent<Ostra::Animator>()) {
            _animator = animator;
            animatorIsOnRoot = false;
            return animator;
        }
    if (Ostra::Animator* custom = customAnimator.Get()) {
        _animator = custom;
        animatorIsOnRoot = &custom->sceneObject() == &sceneObject();
        return custom;
    }
    _animator = GetComponent<Ostra::Animator>();
    animatorIsOnRoot = true;
    return _animator.Get();
}

Ostra::Animation* Char::GetAnimation() {
    if (_animation) return _animation.Get();
    if (Ostra::Transform* child = spriteChild.Get())
        if (auto* animation = child->sceneObject().GetComponent<Ostra::Animation>()) {
            _animation = animation;
            return animation;
        }
    _animation = GetComponent<Ostra::Animation>();
    return _animation.Get();
}

Shapeable* Char::GetShapeable() {
    if (!shapeable) shapeable = GetComponent<Shapeable>();
    if (!shapeable) shapeable = GetComponentInChildren<Shapeable>(true);
    return shapeable.Get();
}

void Char::ResetBaseClips() {
    std::vector<Ostra::Animation*> components;
    if (Ostra::Transform* child = spriteChild.Get())
        components.push_back(child->sceneObject().GetComponent<Ostra::Animation>());
    components.push_back(GetComponent<Ostra::Animation>());
    for (Ostra::Animation* animation : components) {
        if (animation == nullptr) continue;
        std::vector<std::string> others;
        for (const Ostra::AnimationState* state : animation->states()) {
            const bool standard = (idleAnim && state->name == idleAnim->name()) ||
                                  (walkAnim && state->name == walkAnim->name()) ||
                                  (runAnim && state->name == runAnim->name());
            if (!standard) others.push_back(state->name);
        }
        for (const std::string& name : others)
            animation->RemoveClip(name);
    }
}

RootMotionType Char::GetRootMotionType() {
    Ostra::Animator* animator = GetAnimator();
    if (animator == nullptr || !animator->applyRootMotion || !animator->hasController() ||
        !animator->enabled())
        return RootMotionType::None;
    return animEngine && animEngine->isSpriteBased ? RootMotionType::TwoD : RootMotionType::ThreeD;
}

// Frame steps

void Char::_Update() {
    HeadTurnUpdate();
    WallReduction();
    const float height = transform().position().y;
    heightChange = height - prevHeight;
    prevHeight = height;
    if (spriteChild && KickStarter::settingsManager())
        PrepareSpriteChild(SceneSettings::IsTopDown(), SceneSettings::IsOstra2D());
    AnimUpdate();
    SpeedUpdate();
    PathUpdate();
    PhysicsUpdate();
    if (!antiGlideMode) MoveUpdate();
}

void Char::_LateUpdate() {
    const bool hasSettings = static_cast<bool>(KickStarter::settingsManager());
    if (antiGlideMode) {
        MoveUpdate();
        if (spriteChild && hasSettings)
            PrepareSpriteChild(SceneSettings::IsTopDown(), SceneSettings::IsOstra2D());
    }
    if (spriteChild && hasSettings) UpdateSpriteChild(SceneSettings::IsTopDown(), SceneSettings::IsOstra2D());
    UpdateScale();
}

void Char::_FixedUpdate() {
    RigidbodyUpdate();
    DoTurn(true);
}

void Char::AnimUpdate() {
    AnimEngine* engine = animEngine.get();
    if (engine == nullptr) return;
    if (isTalking()) ProcessLipSync();
    if (IsMovingHead() || engine->updateHeadAlways) AnimateHeadTurn();
    if (AnimationControlledByAnimationShot()) return;
    if (isJumping) {
        engine->PlayJump();
        StopFootsteps();
    } else {
        switch (charState) {
        case CharState::Idle:
        case CharState::Decelerate:
            if (IsTurning()) {
                if (turnFloat < 0.0f)
                    engine->PlayTurnLeft();
                else
                    engine->PlayTurnRight();
            } else if (isTalking() && (talkingAnimation == TalkingAnimation::Standard ||
                                       animationEngine == AnimationEngine::Custom)) {
                engine->PlayTalk();
            } else {
                engine->PlayIdle();
            }
            StopFootsteps();
            break;
        case CharState::Move:
            if (isRunning)
                engine->PlayRun();
            else
                engine->PlayWalk();
            PlayFootsteps();
            break;
        case CharState::Custom:
            StopFootsteps();
            break;
        }
    }
    engine->PlayVertical();
    if (engine->IKEnabled()) {
        leftHandIKController.Update();
        rightHandIKController.Update();
    }
}

void Char::OnAnimatorIK(int) {
    AnimEngine* engine = animEngine.get();
    Ostra::Animator* animator = GetAnimator();
    if (engine == nullptr || animator == nullptr || !engine->IKEnabled()) return;
    leftHandIKController.OnIKPass(*animator, Ostra::AvatarIKGoal::LeftHand);
    rightHandIKController.OnIKPass(*animator, Ostra::AvatarIKGoal::RightHand);
}

void Char::PlayFootsteps() {
    Ostra::AudioSource* source = audioSource.Get();
    if (source == nullptr) return;
    const bool walking = !(isRunning && runSound);
    const std::shared_ptr<Ostra::AudioClip>& clip = walking ? walkSound : runSound;
    if (!clip || (source->isPlaying() && source->clip() == clip) || !IsGrounded()) return;
    source->loop = false;
    source->SetClip(clip);
    source->Play();
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnPlayFootstepSound(this, nullptr, walking, source, clip.get());
}

void Char::StopFootsteps() {
    Ostra::AudioSource* source = audioSource.Get();
    if (source == nullptr || !source->isPlaying()) return;
    if ((runSound && source->clip() == runSound) || (walkSound && source->clip() == walkSound))
        source->Stop();
}

// Speed

float Char::GetTargetSpeed() const {
    if (animatorIsOnRoot && _animator) return isRunning ? runSpeedScale : walkSpeedScale;
    if (AnimationControlledByAnimationShot())
        return isRunning && walkSpeedScale != 0.0f ? runSpeedScale / walkSpeedScale : 1.0f;
    float speed = moveDirection.magnitude();
    if (isRunning && walkSpeedScale != 0.0f) speed *= runSpeedScale / walkSpeedScale;
    return speed;
}

bool Char::AnimationControlledByAnimationShot() const {
    return activeCharacterAnimation2DShot.Get() != nullptr;
}

void Char::SpeedUpdate() {
    if (AnimationControlledByAnimationShot()) {
        moveSpeed = moveSpeedLerp.Update(moveSpeed, GetTargetSpeed(), acceleration);
        return;
    }
    switch (charState) {
    case CharState::Idle:
        if (moveSpeed > 0.0f) {
            moveSpeed = 0.0f;
            lastDist = infinity;
        }
        isExactLerping = false;
        break;
    case CharState::Custom:
    case CharState::Decelerate:
        Decelerate();
        break;
    case CharState::Move:
        lastDist = infinity;
        Accelerate();
        break;
    }
}

float Char::ExactDistance() const {
    Ostra::Vector3 destination = exactDestination;
    if (!SceneSettings::IsOstra2D()) destination.y = transform().position().y;
    return Ostra::Vector3::Distance(transform().position(), destination);
}

void Char::Accelerate() {
    if (AccurateDestination() && WillStopAtNextNode() && !isTurningBeforeWalking) {
        const float f = isRunning && walkSpeedScale != 0.0f ? runSpeedScale / walkSpeedScale : 1.0f;
        const float d = GetDeceleration();
        const float dist = ExactDistance();
        const float brake = d != 0.0f ? 3.0f * f / d : 0.0f;
        isExactLerping = false;
        if (dist < lastDist) {
            float factor = 1.0f;
            if (dist < brake) {
                factor = dist / brake;
                isRunning = false;
            }
            moveSpeed = moveSpeedLerp.Update(moveSpeed, GetTargetSpeed() * factor, acceleration);
        }
        return;
    }
    moveSpeed = moveSpeedLerp.Update(moveSpeed, GetTargetSpeed(), acceleration);
}

bool Char::AccurateDestination() const {
    if (retroPathfinding || motionControl != MotionControl::Automatic) return false;
    const auto settings = KickStarter::settingsManager();
    if (!settings || !settings->experimentalAccuracy || settings->destinationAccuracy < 1.0f) return false;
    if (IsPlayer() && settings->movementMethod == MovementMethod::StraightToCursor) return false;
    return exactDestination != defaultExactDestination;
}

void Char::Decelerate() {
    if (animEngine && animEngine->turningStyle == TurningStyle::Linear) {
        moveSpeed = moveSpeedLinearLerp.Update(moveSpeed, 0.0f, 3.0f * GetDeceleration());
    } else if (AccurateDestination() && !CanBeDirectControlled() && charState == CharState::Decelerate) {
        AccurateAcc(moveSpeed, true);
        return;
    } else {
        exactDestination = defaultExactDestination;
        moveSpeed = moveSpeedLerp.Update(moveSpeed, 0.0f, GetDeceleration());
    }
    if (moveSpeed <= 0.0f) {
        moveSpeed = 0.0f;
        if (charState != CharState::Custom) charState = CharState::Idle;
    }
}

void Char::AccurateAcc(float targetSpeed, bool canStop) {
    if (isTurningBeforeWalking) return;
    const float f = isRunning && walkSpeedScale != 0.0f ? runSpeedScale / walkSpeedScale : 1.0f;
    const float d = GetDeceleration();
    const float dist = ExactDistance();
    const float brake = d != 0.0f ? 3.0f * f / d : 0.0f;
    Ostra::Vector3 destination = exactDestination;
    if (!SceneSettings::IsOstra2D()) destination.y = transform().position().y;

    if (dist > 0.0f || !canStop) {
        if (canStop && (dist < brake / 4.0f || dist > lastDist)) {
            isExactLerping = true;
            transform().SetPosition(exactPositionLerp.Update(transform().position(), destination, d));
        } else {
            isExactLerping = false;
        }
        if (dist < lastDist) {
            float factor = 1.0f;
            if (dist < brake) {
                factor = dist / brake;
                isRunning = false;
            }
            moveSpeed = moveSpeedLerp.Update(moveSpeed, targetSpeed * factor, canStop ? d : acceleration);
        }
        if (canStop) {
            lastDist = dist;
            moveDirection = destination - transform().position();
        }
        if (!(canStop && ExactDistance() <= 0.0f)) return;
    }
    charState = CharState::Idle;
    transform().SetPosition(destination);
    isExactLerping = false;
    moveSpeed = 0.0f;
    exactDestination = defaultExactDestination;
}

float Char::GetMoveSpeed(bool reduceNonFacing) {
    if (isExactLerping && charState == CharState::Decelerate) return 0.0f;
    if (isReversing) return -(moveSpeed * reverseSpeedFactor);
    float facing = 1.0f;
    if (reduceNonFacing) {
        nonFacingFactor = nonFacingFactorLerp.Update(nonFacingFactor, GetNonFacingReductionFactor(), 10.0f);
        facing = nonFacingFactor;
    }
    return moveSpeed * facing * (doWallReduction ? wallReductionFactor : 1.0f);
}

float Char::GetNonFacingReductionFactor() const {
    if (!activePath) return 1.0f;
    Ostra::Vector3 target = GetTargetPosition();
    const Ostra::Vector3 position = transform().position();
    if (SceneSettings::IsOstra2D())
        target.z = position.z;
    else
        target.y = position.y;
    const float dot = Ostra::Vector3::Dot((target - position).normalized(), TransformForward());
    return std::clamp(dot * dot, 0.0f, 1.0f);
}

void Char::WallReduction() {
    if (!doWallReduction) return;
    float target = 1.0f;
    const Ostra::Vector3 position = transform().position();
    const int mask = 1 << std::max(0, Ostra::LayerMask::NameToLayer(wallLayer));
    if (SceneSettings::GetCameraPerspective() == CameraPerspective::TwoD) {
        const Ostra::Vector3 forward3 = TransformForward();
        const Ostra::Vector2 forward = SceneSettings::IsOstra2D() ? Ostra::Vector2(forward3.x, forward3.z)
                                                                  : Ostra::Vector2(forward3.x, forward3.y);
        const Ostra::Vector3 origin =
            position + wallRayOrigin + Ostra::Vector3(forward.x, forward.y, 0.0f) * wallRayForward;
        const Ostra::RaycastHit2D hit =
            Ostra::Physics2D::Raycast(Ostra::Vector2(origin), forward, wallDistance, mask);
        if (hit && wallDistance > 0.0f) target = hit.distance / wallDistance;
    } else {
        Ostra::RaycastHit hit;
        const Ostra::Vector3 origin = position + wallRayOrigin + TransformForward() * wallRayForward;
        if (Ostra::Physics::Raycast(origin, TransformForward(), hit, wallDistance, mask) &&
            wallDistance > 0.0f)
            target = hit.distance / wallDistance;
    }
    wallReductionFactor = wallReductionLerp.Update(wallReductionFactor, target, 10.0f);
}

// Movement

bool Char::RigidbodyMoves() const {
    return _rigidbody && useRigidbodyForMovement && !followSortingMap &&
           (!retroPathfinding || !IsMovingAlongPath());
}

bool Char::Rigidbody2DMoves() const {
    return _rigidbody2D && !antiGlideMode && useRigidbody2DForMovement &&
           (!retroPathfinding || !IsMovingAlongPath());
}

void Char::MoveUpdate() {
    if (animEngine && motionControl == MotionControl::Automatic) {
        const RootMotionType rootMotion = GetRootMotionType();
        if (Ostra::Mathf::Approximately(moveSpeed, 0.0f)) newVel = Ostra::Vector3();
        Ostra::CharacterController* controller = _characterController.Get();
        if (rootMotion == RootMotionType::ThreeD || moveSpeed <= 0.0f) {
            if (controller != nullptr && rootMotion != RootMotionType::ThreeD && !IsGrounded() &&
                !ignoreGravity) {
                simulatedVerticalSpeed -= simulatedMass * Ostra::Time::deltaTime();
                controller->Move(Ostra::Physics::gravity() *
                                 -(simulatedVerticalSpeed * Ostra::Time::deltaTime()));
            }
        } else {
            newVel = moveDirection * (moveSpeed * walkSpeedScale * sortingMapScale);
            if (isReversing) newVel = newVel * reverseSpeedFactor;
            const bool is2D = SceneSettings::IsOstra2D(), topDown = SceneSettings::IsTopDown();
            if (!topDown && !is2D) {
                newVel = newVel * GetNonFacingReductionFactor();
                if (doWallReduction && !wallReductionOnlyParameter) newVel = newVel * wallReductionFactor;
            } else if (is2D && !topDown) {
                newVel.z = 0.0f;
                if (newVel != Ostra::Vector3::zero()) {
                    const float a = std::fabs(
                        std::cos(Ostra::Vector3::Angle(newVel, Ostra::Vector3::up()) * pi / 180.0f));
                    newVel = newVel * ((1.0f - a) + a * VerticalReduction());
                }
            } else if (newVel != Ostra::Vector3::zero()) {
                const float a = std::fabs(
                    std::cos(Ostra::Vector3::Angle(newVel, Ostra::Vector3::forward()) * pi / 180.0f));
                newVel = newVel * ((1.0f - a) + a * VerticalReduction());
            }
            if (const PlayerInput* input = KickStarter::playerInput())
                newVel = newVel * input->GetDragMovementSlowDown();

            bool moves = true;
            if (rootMotion == RootMotionType::TwoD) {
                if (spriteDirection == "L" || spriteDirection == "R")
                    newVel.x = 0.0f;
                else if (spriteDirection == "U" || spriteDirection == "D")
                    newVel.y = 0.0f;
                else
                    newVel = Ostra::Vector3();
            } else if (antiGlideMode) {
                const Ostra::SpriteRenderer* sprite = _spriteRenderer.Get();
                const std::string name =
                    sprite != nullptr && sprite->sprite ? sprite->sprite->name() : std::string();
                if (sprite != nullptr && name == currentSpriteName)
                    moves = false;
                else
                    currentSpriteName = name;
            }
            if (moves && !AnimationControlledByAnimationShot()) {
                const float dt = antiGlideMode ? Ostra::Time::fixedDeltaTime() : Ostra::Time::deltaTime();
                if (dt > 0.0f && !RigidbodyMoves() && !Rigidbody2DMoves()) {
                    if (controller == nullptr) {
                        if (retroPathfinding && IsMovingAlongPath()) {
                            const Ostra::Vector3 node = GetTargetPosition();
                            const Ostra::Vector3 unit = (node - transform().position()).normalized();
                            const float a = std::fabs(unit.y);
                            const float step = dt * (isRunning ? runSpeedScale : walkSpeedScale) *
                                               sortingMapScale * ((1.0f - a) + a * VerticalReduction());
                            transform().SetPosition(
                                Ostra::Vector3::MoveTowards(transform().position(), node, step));
                        } else {
                            transform().SetPosition(transform().position() + newVel * dt);
                        }
                    } else {
                        if (!ignoreGravity) {
                            if (!IsGrounded()) {
                                simulatedVerticalSpeed -= simulatedMass * dt;
                                newVel = newVel - Ostra::Physics::gravity() * simulatedVerticalSpeed;
                            } else {
                                simulatedVerticalSpeed = 0.0f;
                                newVel.y = -0.001f;
                            }
                        }
                        controller->Move(newVel * dt);
                    }
                }
            }
        }
    }
    Turn(false);
    DoTurn(false);
}

Ostra::Vector3 Char::CalcForce(Ostra::Vector3 v, float s, float m, Ostra::Vector3 u, float frameTime,
                               float fixedStep) {
    if (!(frameTime > 0.0f)) return Ostra::Vector3();
    return (v + Ostra::Vector3(0.0f, s, 0.0f) - u) * (m / frameTime) * (fixedStep / 0.02f);
}

void Char::RigidbodyUpdate() {
    if (motionControl == MotionControl::JustTurning || motionControl == MotionControl::Manual) return;
    const RootMotionType rootMotion = GetRootMotionType();
    const float dt = Ostra::Time::deltaTime();
    const bool still = !isJumping && (charState == CharState::Idle || charState == CharState::Custom);
    if (RigidbodyMoves()) {
        Ostra::Rigidbody* body = _rigidbody.Get();
        if (rootMotion == RootMotionType::None) {
            if (body->isKinematic())
                body->MovePosition(transform().position() + newVel * dt);
            else
                body->AddForce(CalcForce(newVel, body->velocity().y, body->mass(), body->velocity(), dt,
                                         Ostra::Time::fixedDeltaTime()));
        }
        using C = Ostra::RigidbodyConstraints;
        if (!freezeRigidbodyWhenIdle)
            body->SetConstraints((body->constraints() & C::FreezePosition) | C::FreezeRotation);
        else
            body->SetConstraints(still ? C::FreezeAll : C::FreezeRotation);
    }
    if (Rigidbody2DMoves()) {
        Ostra::Rigidbody2D* body = _rigidbody2D.Get();
        if (rootMotion == RootMotionType::None) {
            const Ostra::Vector2 velocity(newVel);
            if (body->isKinematic()) {
                body->MovePosition(body->position() + velocity * dt);
            } else {
                const Ostra::Vector2 current = body->velocity();
                const Ostra::Vector3 force =
                    CalcForce(newVel, 0.0f, body->mass(), Ostra::Vector3(current.x, current.y, 0.0f), dt,
                              Ostra::Time::fixedDeltaTime());
                body->AddForce(Ostra::Vector2(force.x, force.y));
            }
        }
        using C = Ostra::RigidbodyConstraints2D;
        if (!freezeRigidbodyWhenIdle)
            body->SetConstraints((body->constraints() & C::FreezePosition) | C::FreezeRotation);
        else
            body->SetConstraints(still ? C::FreezeAll : C::FreezeRotation);
    }
}

void Char::PhysicsUpdate() {
    if (motionControl == MotionControl::JustTurning || motionControl == MotionControl::Manual) return;
    const Paths* path = activePath.Get();
    const bool noGravity = ignoreGravity || (charState == CharState::Custom && moveSpeed < 0.01f) ||
                           (path != nullptr && path->affectY);
    if (Ostra::Rigidbody* body = _rigidbody.Get()) body->SetUseGravity(!noGravity);
    if (Ostra::Rigidbody2D* body = _rigidbody2D.Get())
        body->SetGravityScale(noGravity ? 0.0f : originalGravityScale);
}

// Turning

bool Char::IsTurning() const {
    if (lookDirection == Ostra::Vector3::zero()) return false;
    const Ostra::Quaternion target = GetTargetRotation();
    return Ostra::Quaternion::Angle(TransformRotation(), target) >= turningAngleThreshold;
}

Ostra::Quaternion Char::GetTargetRotation() const {
    if (lookDirection == Ostra::Vector3::zero()) return TransformRotation();
    return Ostra::Quaternion::LookRotation(lookDirection, Ostra::Vector3::up());
}

void Char::StopTurning() {
    lookDirection = TransformForward();
    lookDirection.y = 0.0f;
    newRotation = TransformRotation();
    StopTankTurning();
    newAngleLerp.Reset();
    newAngleLinearLerp.Reset();
}

void Char::SetRotation(Ostra::Quaternion rotation) {
    SetTransformRotation(rotation);
    SetLookDirection(TransformForward(), false);
}

void Char::SetRotation(float angle) {
    SetRotation(Ostra::Quaternion::AngleAxis(angle, Ostra::Vector3::up()));
}

float Char::GetScriptTurningFactor() {
    Ostra::Animator* animator = _animator.Get();
    return animator != nullptr && animator->applyRootMotion ? 1.0f - rootTurningFactor : 1.0f;
}

void Char::Turn(bool isInstant) {
    const bool keepTurnFloat = std::exchange(turnFloatForced, false);
    if (lookDirection == Ostra::Vector3::zero()) return;
    const bool instant =
        isInstant || turnSpeed < 0.0f || (retroPathfinding && IsMovingAlongPath() && !isTurningBeforeWalking);
    if (instant) {
        if (!keepTurnFloat) turnFloat = 0.0f;
        const Ostra::Quaternion r = GetTargetRotation();
        if (motionControl != MotionControl::Manual) SetTransformRotation(r);
        newRotation = r;
        if (KickStarter::settingsManager() && spriteChild)
            PrepareSpriteChild(SceneSettings::IsTopDown(), SceneSettings::IsOstra2D());
        sceneObject().SendMessage("OnSnapRotate");
        return;
    }

    const Ostra::Vector3 forward = TransformForward();
    float L = std::atan2(lookDirection.x, lookDirection.z);
    const float F = std::atan2(forward.x, forward.z);
    float diff = L - F;
    if (Ostra::Mathf::Approximately(diff, 0.0f)) {
        if (!keepTurnFloat) turnFloat = turnFloatLerp.Update(turnFloat, 0.0f, turnSpeed);
        newRotation = TransformRotation();
        return;
    }
    if (diff < -pi) {
        diff += 2.0f * pi;
        L += 2.0f * pi;
    } else if (diff > pi) {
        diff -= 2.0f * pi;
        L -= 2.0f * pi;
    }
    if (SceneSettings::IsOstra2D() && retroPathfinding && isTurningBeforeWalking &&
        std::fabs(diff) > pi / 2.0f && F * L < 0.0f) {
        const float shift = F >= 0.0f ? 2.0f * pi : -2.0f * pi;
        diff += shift;
        L += shift;
    }
    const float t = diff > 0.0f   ? std::min(diff / 2.0f, 1.0f)
                    : diff < 0.0f ? std::max(diff / 2.0f, -1.0f)
                                  : 0.0f;
    if (!keepTurnFloat) turnFloat = turnFloatLerp.Update(turnFloat, t * turnSpeed, turnSpeed);
    LerpUtils::FloatLerp& lerp =
        animEngine && animEngine->turningStyle == TurningStyle::Linear ? newAngleLinearLerp : newAngleLerp;
    const float heading = lerp.Update(F, L, turnSpeed * GetScriptTurningFactor());
    newRotation = Ostra::Quaternion::AngleAxis(heading * 180.0f / pi, Ostra::Vector3::up());
}

void Char::DoTurn(bool fromFixedUpdate) {
    if (motionControl == MotionControl::Manual || lookDirection == Ostra::Vector3::zero()) return;
    if (RigidbodyMoves() != fromFixedUpdate) return;
    const float factor = GetScriptTurningFactor();
    if (factor <= 0.0f) return;
    if (fromFixedUpdate && factor >= 1.0f)
        _rigidbody->MoveRotation(newRotation);
    else
        SetTransformRotation(newRotation);
}

// Directions

void Char::SetLookDirection(Ostra::Vector3 direction, bool isInstant) {
    const Ostra::Vector3 old = lookDirection;
    lookDirection = Ostra::Vector3(direction.x, 0.0f, direction.z);
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->rotationsAffectedByVerticalReduction && SceneSettings::IsOstra2D() &&
        settings->movementMethod == MovementMethod::PointAndClick && direction != TransformForward()) {
        const float factor = VerticalReduction();
        if (factor != 0.0f) lookDirection.z /= factor;
    }
    if (isInstant) Turn(true);
    if (old.normalized() != lookDirection.normalized())
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnSetLookDirection(this, lookDirection, isInstant);
}

void Char::SetMoveDirection(Ostra::Vector3 direction, bool useSmoothing) {
    if (direction == Ostra::Vector3::zero()) return;
    // What a rotation looking along the direction makes of the forward axis, also straight up.
    const Ostra::Vector3 d = direction.normalized();
    if (!useSmoothing)
        moveDirection = d;
    else
        moveDirection =
            Ostra::Vector3::Lerp(moveDirection, d, std::clamp(Ostra::Time::deltaTime() * 12.0f, 0.0f, 1.0f));
}

void Char::SetMoveDirectionAsForward() {
    isReversing = false;
    const Ostra::Vector3 forward = TransformForward();
    moveDirection =
        (SceneSettings::IsOstra2D() ? Ostra::Vector3(forward.x, forward.z, 0.0f) : forward).normalized();
}

void Char::SetMoveDirectionAsBackward() {
    isReversing = true;
    const Ostra::Vector3 back = -TransformForward();
    moveDirection = (SceneSettings::IsOstra2D() ? Ostra::Vector3(back.x, back.z, 0.0f) : back).normalized();
}

void Char::Teleport(Ostra::Vector3 position, bool recalculateActivePathFind) {
    Ostra::CharacterController* controller = _characterController.Get();
    const bool wasOn = controller != nullptr && controller->enabled();
    if (wasOn) controller->SetEnabled(false);
    transform().SetPosition(position);
    if (wasOn) controller->SetEnabled(true);
    if (recalculateActivePathFind) RecalculateActivePathfind();
    prevHeight = position.y;
    sceneObject().SendMessage("OnTeleport");
}

// Ground test

bool Char::CapsuleCheck(Ostra::Vector3 size, bool verticalAxis, float radiusFactor) const {
    const Ostra::Vector3 p = transform().position();
    const Ostra::Vector3 top = verticalAxis ? p + Ostra::Vector3(0.0f, size.y - size.x * 0.5f, 0.0f)
                                            : p + Ostra::Vector3(0.0f, size.x * 0.5f, 0.0f);
    const float radius = verticalAxis ? size.x * radiusFactor : size.y * radiusFactor;
    return Ostra::Physics::CheckCapsule(top, p + Ostra::Vector3(0.0f, size.x * 0.25f, 0.0f), radius,
                                        groundCheckLayerMask);
}

bool Char::IsGrounded(bool reportError) {
    if (Ostra::CharacterController* controller = _characterController.Get()) return controller->isGrounded();
    if (Ostra::Collider* collider = _collider.Get(); collider != nullptr && collider->enabled()) {
        const auto* capsule = dynamic_cast<const Ostra::CapsuleCollider*>(collider);
        return CapsuleCheck(collider->bounds().size(), capsule == nullptr || capsule->direction() == 1,
                            0.45f);
    }
    if (Ostra::Rigidbody* body = _rigidbody.Get(); body != nullptr && std::fabs(body->velocity().y) > 0.1f)
        return false;
    if (spriteChild && animEngine && animEngine->isSpriteBased) return !isJumping;
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->movementMethod == MovementMethod::FirstPerson) {
        // Measured on the first usable capsule of the children; without one no ground is found.
        for (const auto& capsule : capsuleColliders)
            if (capsule && capsule->enabled() && !capsule->isTrigger())
                return CapsuleCheck(capsule->bounds().size(), true, 0.5f);
        return false;
    }
    if (reportError)
        KelDebug::LogWarning("Cannot determine if character '" + sceneObject().name() +
                                 "' is grounded - consider adding a Capsule Collider component to them.",
                             this);
    return false;
}

// Routes

void Char::SetPath(Paths* pathOb, PathSpeed speed, int _targetNode, int _prevNode) {
    if (pathOb != activePath.Get()) {
        nodeActionList = nullptr;
        pausePath = false;
    }
    targetNode = _targetNode;
    activePath = pathOb;
    prevNode = _prevNode;
    if (pathOb != nullptr)
        exactDestination = pathOb->pathType == Kel_PathType::ReverseOnly || pathOb->nodes.empty()
                               ? pathOb->transform().position()
                               : pathOb->nodes.back();
    if (CanTurnBeforeMoving()) TurnBeforeWalking();
    isRunning = speed == PathSpeed::Run;
    if (charState == CharState::Custom) charState = CharState::Idle;
    pathfindUpdateTime = 0.0f;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnCharacterSetPath(this, pathOb);
}

void Char::SetPath(Paths* pathOb, PathSpeed speed) {
    if (pathOb == nullptr) return;
    if (pathOb->nodes.size() == 1 && pathOb->nodes[0] == transform().position()) return;
    SetPath(pathOb, speed, pathOb == ownPath.Get() ? 1 : 0, 0);
}

void Char::SetPath(Paths* pathOb) {
    if (pathOb == nullptr) return;
    int first = pathOb == ownPath.Get() ? 1 : 0;
    if (pathOb->pathType == Kel_PathType::ReverseOnly) first = static_cast<int>(pathOb->nodes.size()) - 1;
    if (pathOb->nodes.empty()) first = 0;
    SetPath(pathOb, pathOb->pathSpeed, first, 0);
}

void Char::SetPath(Paths* pathOb, int _targetNode, int _prevNode) {
    if (pathOb == nullptr) return;
    SetPath(pathOb, pathOb->pathSpeed, _targetNode, _prevNode);
}

void Char::SetPath(Paths* pathOb, int _targetNode, int _prevNode, bool affectY) {
    SetPath(pathOb, _targetNode, _prevNode);
    if (pathOb != nullptr) pathOb->affectY = affectY;
}

void Char::SetLastPath(Paths* path, int _targetNode, int _prevNode) {
    lastPathActivePath = path;
    lastPathTargetNode = _targetNode;
    lastPathPrevNode = _prevNode;
}

void Char::ResumeLastPath() {
    if (Paths* path = lastPathActivePath.Get()) SetPath(path, lastPathTargetNode, lastPathPrevNode);
}

void Char::MoveToPoint(Ostra::Vector3 point, bool run, bool usePathfinding) {
    NavigationManager* navigation = KickStarter::navigationManager();
    if (navigation != nullptr && usePathfinding) {
        MoveAlongPoints(navigation->GetPointsArray(transform().position(), point, this), run, true);
        return;
    }
    MoveAlongPoints({point}, run, false);
}

void Char::MoveAlongPoints(const std::vector<Ostra::Vector3>& pointData, bool run, bool allowUpdating) {
    if (pointData.empty()) return;
    Paths* path = ownPath.Get();
    if (path == nullptr) {
        KelDebug::LogWarning(sceneObject().name() + " cannot pathfind without a Paths component", this);
        return;
    }
    path->BuildNavPath(pointData);
    SetPath(path, run ? PathSpeed::Run : PathSpeed::Walk);
    const auto settings = KickStarter::settingsManager();
    pathfindUpdateTime =
        allowUpdating ? std::max(0.0f, settings ? settings->pathfindUpdateFrequency : 0.0f) : -1.0f;
}

void Char::RecalculateActivePathfind() {
    Paths* path = activePath.Get();
    if (path == nullptr || pausePath || path != ownPath.Get() || pathfindUpdateTime < 0.0f ||
        path->nodes.empty())
        return;
    MoveToPoint(path->nodes.back(), isRunning, true);
}

void Char::EndPath() {
    EndPath(nullptr, true);
}

void Char::EndPath(bool stopTurningToo) {
    EndPath(nullptr, stopTurningToo);
}

void Char::StopAtOnce() {
    moveSpeed = 0.0f;
    exactDestination = defaultExactDestination;
    if (charState == CharState::Move || charState == CharState::Decelerate) charState = CharState::Idle;
}

void Char::EndPath(Paths* optionalPath, bool stopTurningToo) {
    Paths* path = activePath.Get();
    if (optionalPath != nullptr && path != optionalPath) return;
    if (stopTurningToo) StopTurning();
    if (path != nullptr) {
        if (EventManager* events = KickStarter::eventManager()) events->Call_OnCharacterEndPath(this, path);
        if (path != ownPath.Get())
            SetLastPath(path, targetNode, prevNode);
        else
            path->nodes.clear();
    }
    targetNode = 0;
    activePath = nullptr;
    pathfindUpdateTime = 0.0f;
    if (charState == CharState::Move) {
        if (retroPathfinding) {
            StopTurning();
            StopAtOnce();
        } else {
            charState = CharState::Decelerate;
        }
    }
}

void Char::Halt(bool haltTurning) {
    if (Paths* path = activePath.Get(); path != nullptr && path != ownPath.Get())
        SetLastPath(path, targetNode, prevNode);
    targetNode = 0;
    activePath = nullptr;
    moveSpeed = 0.0f;
    if (haltTurning) StopTurning();
    StopAtOnce();
}

void Char::StartDecelerating() {
    if (!retroPathfinding) {
        charState = CharState::Decelerate;
        return;
    }
    StopAtOnce();
}

void Char::PausePath(float pauseTime) {
    if (retroPathfinding)
        StopAtOnce();
    else
        charState = CharState::Decelerate;
    pausePath = true;
    nodeActionList = nullptr;
    pausePathTime = Ostra::Time::time() + pauseTime;
}

void Char::PausePath(float pauseTime, Cutscene* pauseCutscene) {
    if (retroPathfinding)
        StopAtOnce();
    else
        charState = CharState::Decelerate;
    pausePath = true;
    if (pauseTime > 0.0f) {
        pausePathTime = Ostra::Time::time() + pauseTime + 1.0f;
        StartRoutine(PauseThenRun(pauseTime, pauseCutscene, nullptr));
        return;
    }
    pausePathTime = 0.0f;
    if (pauseCutscene != nullptr) pauseCutscene->Interact();
    nodeActionList = pauseCutscene;
}

void Char::PausePath(float pauseTime, ActionListAsset* pauseAsset) {
    if (retroPathfinding)
        StopAtOnce();
    else
        charState = CharState::Decelerate;
    pausePath = true;
    std::shared_ptr<ActionListAsset> asset;
    if (pauseAsset != nullptr)
        asset = std::shared_ptr<ActionListAsset>(std::shared_ptr<ActionListAsset>{}, pauseAsset);
    if (pauseTime > 0.0f) {
        pausePathTime = Ostra::Time::time() + pauseTime + 1.0f;
        StartRoutine(PauseThenRun(pauseTime, nullptr, asset));
        return;
    }
    pausePathTime = 0.0f;
    nodeActionList = pauseAsset != nullptr ? KelGame::RunActionListAsset(pauseAsset, -1, 0) : nullptr;
}

Ostra::Routine Char::PauseThenRun(float pauseTime, Ostra::Ref<Cutscene> cutscene,
                                  std::shared_ptr<ActionListAsset> asset) {
    co_await Ostra::WaitForSeconds(pauseTime);
    pausePathTime = 0.0f;
    if (Cutscene* list = cutscene.Get()) {
        list->Interact();
        nodeActionList = list;
    } else if (asset) {
        nodeActionList = KelGame::RunActionListAsset(asset.get(), -1, 0);
    }
}

bool Char::IsPathfinding() const {
    return activePath && activePath.Get() == ownPath.Get();
}

bool Char::IsMovingAlongPath() const {
    return activePath && !pausePath;
}

bool Char::WillStopAtNextNode() const {
    const Paths* path = activePath.Get();
    return path != nullptr && path->WillStopAtNextNode(targetNode);
}

Ostra::Vector3 Char::GetTargetPosition(bool wantFinalDestination) const {
    if (const Paths* path = activePath.Get()) {
        if (wantFinalDestination && !path->nodes.empty()) return path->nodes.back();
        if (targetNode >= 0 && targetNode < static_cast<int>(path->nodes.size()))
            return path->nodes[targetNode];
    }
    return transform().position();
}

bool Char::CanTurnBeforeMoving() const {
    const Paths* path = activePath.Get();
    if (!turnBeforeWalking || !IsPathfinding() || targetNode >= 2 || path->nodes.size() < 2) return false;
    const auto settings = KickStarter::settingsManager();
    return charState != CharState::Move || !settings || settings->pathfindUpdateFrequency <= 0.0f;
}

void Char::TurnBeforeWalking() {
    const Paths* path = activePath.Get();
    if (path == nullptr || path->nodes.size() < 2) return;
    if (retroPathfinding && (charState == CharState::Move || charState == CharState::Decelerate))
        charState = CharState::Idle;
    const Ostra::Vector3 n = path->nodes[1], p = transform().position();
    if (SceneSettings::IsOstra2D())
        SetLookDirection(Ostra::Vector3(n.x - p.x, 0.0f, n.y - p.y), false);
    else
        SetLookDirection(Ostra::Vector3(n.x - p.x, 0.0f, n.z - p.z), false);
    isTurningBeforeWalking = true;
    Turn(false);
}

bool Char::IsTurningBeforeWalking() {
    if (IsTurning() && isTurningBeforeWalking && !Ostra::Mathf::Approximately(turnSpeed, 0.0f)) return true;
    isTurningBeforeWalking = false;
    return false;
}

void Char::PathUpdate() {
    Paths* path = activePath.Get();
    if (path == nullptr || path->nodes.empty()) return;
    if (pausePath) {
        // Once a list is stored it decides; a list that has gone since has finished.
        if (ActionList* list = nodeActionList.Get()) {
            if (ActionListManager::IsListRunning(list)) return;
        } else if (Ostra::Time::time() <= pausePathTime) {
            return;
        }
        SetNextNodes(true);
        return;
    }

    const int count = static_cast<int>(path->nodes.size());
    if (targetNode < 0 || targetNode >= count) {
        KelDebug::LogWarning("Invalid node target - cannot update pathfinding on " + sceneObject().name(),
                             this);
        return;
    }
    if (pathfindUpdateTime > 0.0f) {
        pathfindUpdateTime -= Ostra::Time::deltaTime();
        if (pathfindUpdateTime <= 0.0f) {
            pathfindUpdateTime = 0.0f;
            RecalculateActivePathfind();
            path = activePath.Get();
            if (path == nullptr || targetNode < 0 || targetNode >= static_cast<int>(path->nodes.size()))
                return;
        }
    }

    const Ostra::Vector3 d = path->nodes[targetNode] - transform().position();
    const bool is2D = SceneSettings::IsOstra2D();
    if (!is2D) {
        if (path->affectY) {
            SetMoveDirection(d, false);
            SetLookDirection(Ostra::Vector3(d.x, 0.0f, d.z), false);
        } else {
            SetLookDirection(Ostra::Vector3(d.x, 0.0f, d.z), false);
            SetMoveDirectionAsForward();
        }
    } else {
        SetMoveDirection(Ostra::Vector3(d.x, d.y, 0.0f), false);
        SetLookDirection(Ostra::Vector3(d.x, 0.0f, d.y), false);
    }

    const float distance = d.magnitude();
    if (isRunning && distance > 0.0f && distance < runDistanceThreshold && WillStopAtNextNode())
        isRunning = false;

    const auto settings = KickStarter::settingsManager();
    float threshold = settings ? settings->GetDestinationThreshold(0.1f) : 0.1f;
    if (isRunning && motionControl == MotionControl::Automatic && walkSpeedScale != 0.0f) {
        const float ratio = runSpeedScale / walkSpeedScale;
        threshold *= ratio + ((1.0f - ratio) / 20.0f) * std::clamp(GetDeceleration(), 1.0f, 20.0f);
    }
    if (retroPathfinding) threshold = 0.01f;
    const bool arrived =
        is2D || path->affectY ? distance < threshold : Ostra::Vector3(d.x, 0.0f, d.z).magnitude() < threshold;
    if (!arrived) return;

    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnCharacterReachNode(this, path, targetNode);
    if (targetNode < static_cast<int>(path->nodeCommands.size())) {
        NodeCommand& command = path->nodeCommands[targetNode];
        command.SetParameter(path->commandSource, &sceneObject());
        if (path->commandSource == ActionListSource::InScene) {
            if (command.cutscene && command.pausesCharacter) {
                PausePath(path->nodePause, command.cutscene.Get());
                return;
            }
        } else if (command.actionListAsset && command.pausesCharacter) {
            PausePath(path->nodePause, command.actionListAsset.get());
            return;
        }
    }
    if (path->nodePause > 0.0f) {
        PausePath(path->nodePause);
        return;
    }
    SetNextNodes(false);
}

void Char::SetNextNodes(bool justResumedPath) {
    pausePath = false;
    lastDist = infinity;
    nodeActionList = nullptr;
    Paths* path = activePath.Get();
    if (path == nullptr) return;

    bool playerControlled = false;
    if (IsPlayer()) {
        const StateHandler* handler = KickStarter::stateHandler();
        const auto* player = static_cast<const Player*>(this);
        playerControlled = KickStarter::player() == this && handler != nullptr && handler->IsInGameplay() &&
                           player->lockedPath;
    }
    const int old = targetNode;
    targetNode = path->GetNextNode(targetNode, prevNode, playerControlled, lockedPathType);
    prevNode = old;

    if (targetNode == 0 && path->pathType == Kel_PathType::Loop && path->teleportToStart) {
        Teleport(path->transform().position(), false);
        if (path->nodes.size() >= 2) SetLookDirection(path->nodes[1] - path->nodes[0], true);
        SetNextNodes(false);
        return;
    }
    if (targetNode == -1) {
        EndPath();
        return;
    }
    if (justResumedPath && turnBeforeWalking) TurnBeforeWalking();
}

// Sprites

SpriteDirectionData& Char::spriteDirectionData() {
    if (!_spriteDirectionData.IsUpgraded())
        _spriteDirectionData = SpriteDirectionData(doDirections, doDiagonals);
    return _spriteDirectionData;
}

std::string Char::GetSpriteDirectionSuffix(bool ignoreFrameFlipping) const {
    std::string suffix = spriteDirection;
    if (ignoreFrameFlipping && flipFrames) {
        if (const size_t at = suffix.find('L'); at != std::string::npos)
            suffix[at] = 'R';
        else if (const size_t r = suffix.find('R'); r != std::string::npos)
            suffix[r] = 'L';
    }
    return suffix;
}

std::string Char::GetSpriteDirection(bool ignoreFrameFlipping) const {
    return "_" + GetSpriteDirectionSuffix(ignoreFrameFlipping);
}

int Char::GetSpriteDirectionInt(bool ignoreFrameFlipping) const {
    const std::string suffix = GetSpriteDirectionSuffix(ignoreFrameFlipping);
    static const char* const order[] = {"D", "L", "R", "U", "DL", "DR", "UL", "UR"};
    for (int i = 0; i < 8; ++i)
        if (suffix == order[i]) return i;
    return 0;
}

void Char::SetSpriteDirection(CharDirection direction) {
    lockDirection = true;
    switch (direction) {
    case CharDirection::Up:
        spriteDirection = "U";
        break;
    case CharDirection::Down:
        spriteDirection = "D";
        break;
    case CharDirection::Left:
        spriteDirection = "L";
        break;
    case CharDirection::Right:
        spriteDirection = "R";
        break;
    case CharDirection::UpLeft:
        spriteDirection = "UL";
        break;
    case CharDirection::DownLeft:
        spriteDirection = "DL";
        break;
    case CharDirection::UpRight:
        spriteDirection = "UR";
        break;
    case CharDirection::DownRight:
        spriteDirection = "DR";
        break;
    }
    UpdateFrameFlipping(true);
}

std::string Char::GetSpriteDirectionToSave() const {
    // The whole direction is kept: only the mirrored side changes back.
    std::string saved = spriteDirection;
    if (lockDirection && flipFrames) {
        if (frameFlipping == Kel_2DFrameFlipping::LeftMirrorsRight) {
            if (const size_t at = saved.find('R'); at != std::string::npos) saved[at] = 'L';
        } else if (frameFlipping == Kel_2DFrameFlipping::RightMirrorsLeft) {
            if (const size_t at = saved.find('L'); at != std::string::npos) saved[at] = 'R';
        }
    }
    return saved;
}

void Char::UpdateFrameFlipping(bool ignoreLockDirectionOption) {
    if (lockDirection && !ignoreLockDirectionOption) return;
    if (!spriteDirectionData().HasDirections()) return;
    if (frameFlipping == Kel_2DFrameFlipping::LeftMirrorsRight &&
        spriteDirection.find('L') != std::string::npos) {
        spriteDirection[spriteDirection.find('L')] = 'R';
        flipFrames = true;
    } else if (frameFlipping == Kel_2DFrameFlipping::RightMirrorsLeft &&
               spriteDirection.find('R') != std::string::npos) {
        spriteDirection[spriteDirection.find('R')] = 'L';
        flipFrames = true;
    } else {
        flipFrames = false;
    }
}

float Char::FlattenSpriteAngle(float angle, AngleSnapping snapping) {
    switch (snapping) {
    case AngleSnapping::NinetyDegrees:
        if (angle > 315.0f) return 360.0f;
        if (angle > 225.0f) return 270.0f;
        if (angle > 135.0f) return 180.0f;
        if (angle > 45.0f) return 90.0f;
        return 0.0f;
    case AngleSnapping::FortyFiveDegrees:
        for (float edge = 337.5f; edge > 0.0f; edge -= 45.0f)
            if (angle > edge) return edge + 22.5f;
        return 0.0f;
    case AngleSnapping::None:
        break;
    }
    return angle;
}

void Char::SetSorting(int order) {
    if (FollowSortingMap* follower = followSortingMap.Get()) {
        follower->LockSortingOrder(order);
    } else if (auto* renderer = GetComponentInChildren<Ostra::Renderer>(true)) {
        renderer->sortingOrder = order;
    }
}

void Char::SetSorting(const std::string& layer) {
    if (FollowSortingMap* follower = followSortingMap.Get()) {
        follower->LockSortingLayer(layer);
    } else if (auto* renderer = GetComponentInChildren<Ostra::Renderer>(true)) {
        renderer->SetSortingLayerName(layer);
    }
}

void Char::ReleaseSorting() {
    if (FollowSortingMap* follower = followSortingMap.Get()) follower->lockSorting = false;
}

void Char::InitSpriteChild() {
    GetAnimEngine();
    PrepareSpriteChild(SceneSettings::IsTopDown(), SceneSettings::IsOstra2D());
    UpdateSpriteChild(SceneSettings::IsTopDown(), SceneSettings::IsOstra2D());
}

void Char::PrepareSpriteChild(bool isTopDown, bool is2D) {
    Ostra::Vector3 referenceForward = Ostra::Vector3::forward();
    Ostra::Vector3 referenceRight = Ostra::Vector3::right();
    if (!isTopDown && !is2D)
        if (const Ostra::Transform* camera = KickStarter::CameraMainTransform()) {
            referenceForward = camera->forward();
            referenceRight = camera->right();
        }
    const Ostra::Vector3 f = TransformForward().normalized();
    const float a = Ostra::Vector3::Dot(referenceForward.normalized(), f);
    const float b = Ostra::Vector3::Dot(referenceRight.normalized(), f);
    float angle;
    if (a == 0.0f) {
        angle = b < 0.0f ? 90.0f : 270.0f;
    } else {
        angle = std::atan(b / a) * 180.0f / pi;
        if (a > 0.0f)
            angle += 180.0f;
        else if (b > 0.0f)
            angle += 360.0f;
    }
    if (Ostra::Mathf::Approximately(angle, 360.0f)) angle = 0.0f;
    spriteAngle = angle;

    if (charState == CharState::Custom && !flipCustomAnims) {
        flipFrames = false;
    } else {
        if (!lockDirection) spriteDirection = spriteDirectionData().GetDirectionalSuffix(spriteAngle);
        UpdateFrameFlipping(false);
    }
    if (angleSnapping != AngleSnapping::None) spriteAngle = FlattenSpriteAngle(spriteAngle, angleSnapping);
}

void Char::UpdateSpriteChild(bool isTopDown, bool is2D) {
    Ostra::Transform* child = spriteChild.Get();
    if (child == nullptr) return;
    if (frameFlipping != Kel_2DFrameFlipping::None) {
        Ostra::Vector3 scale = child->localScale();
        if ((flipFrames && scale.x > 0.0f) || (!flipFrames && scale.x < 0.0f)) {
            scale.x = -scale.x;
            child->SetLocalScale(scale);
        }
    }
    const Ostra::Vector3 local = child->localEulerAngles();
    if (isTopDown) {
        if (animEngine && !animEngine->isSpriteBased) {
            child->SetRotation(TransformRotation());
            child->RotateAround(transform().position(), Ostra::Vector3::right(), 90.0f);
        } else {
            child->SetRotation(Ostra::Quaternion::Euler(90.0f, 0.0f, local.z));
        }
    } else if (is2D) {
        child->SetRotation(Ostra::Quaternion::Euler(0.0f, 0.0f, local.z));
    } else if (const Ostra::Transform* camera = KickStarter::CameraMainTransform()) {
        switch (rotateSprite3D) {
        case RotateSprite3D::CameraFacingDirection:
            child->SetRotation(Ostra::Quaternion::Euler(local.x, camera->eulerAngles().y, local.z));
            break;
        case RotateSprite3D::RelativePositionToCamera:
            child->SetForward((transform().position() - camera->position()).normalized());
            break;
        case RotateSprite3D::FullCameraRotation:
            child->SetRotation(Ostra::Quaternion::Euler(camera->eulerAngles()));
            break;
        }
    }
}

void Char::UpdateScale() {
    FollowSortingMap* follower = followSortingMap.Get();
    if (follower == nullptr) return;
    if (!lockScale) spriteScale = follower->GetLocalScale();
    if (spriteScale > 0.0f) transform().SetLocalScale(originalScale * spriteScale);
    sortingMapScale = lockScale ? spriteScale : follower->GetLocalSpeed();
}

// Name and speech

std::string Char::GetName(int languageNumber) const {
    if (speechLabel.empty()) return sceneObject().name();
    if (languageNumber <= 0) return speechLabel;
    return RuntimeLanguages::Translate(speechLabel, displayLineID, languageNumber, Kel_TextType::Character);
}

void Char::SetName(const std::string& newName, int _lineID) {
    if (newName.empty()) {
        Ostra::Debug::Log("Character " + sceneObject().name() + " cannot have a blank name.", this);
        return;
    }
    speechLabel = newName;
    displayLineID = _lineID >= 0 ? _lineID : lineID;
}

std::string Char::GetTranslatableString(int) const {
    return speechLabel;
}

int Char::GetTranslationID(int) const {
    return lineID;
}

Kel_TextType Char::GetTranslationType(int) const {
    return Kel_TextType::Character;
}

bool Char::isTalking() const {
    return !activeSpeech.expired();
}

Ostra::Vector3 Char::GetSpeechWorldPosition() const {
    if (const Ostra::Transform* placement = speechMenuPlacement.Get()) return placement->position();
    Ostra::Vector3 position = transform().position();
    float height = -1.0f;
    if (const Ostra::CapsuleCollider* capsule =
            dynamic_cast<const Ostra::CapsuleCollider*>(_collider.Get())) {
        height = capsule->height() * transform().localScale().y;
        if (_spriteRenderer && spriteChild) height *= spriteChild->localScale().y;
    } else if (const Ostra::CharacterController* controller = _characterController.Get()) {
        height = controller->height() * transform().localScale().y;
    }
    if (height >= 0.0f) {
        if (SceneSettings::IsTopDown())
            position.z += height;
        else
            position.y += height;
        return position;
    }
    if (const Ostra::Transform* child = spriteChild.Get()) {
        const Ostra::SpriteRenderer* renderer = _spriteRenderer.Get();
        if (renderer == nullptr) renderer = child->sceneObject().GetComponent<Ostra::SpriteRenderer>();
        if (renderer != nullptr) {
            const Ostra::Bounds bounds = renderer->bounds();
            position.y = bounds.center.y + bounds.extents.y;
        }
    }
    return position;
}

Ostra::Vector2 Char::GetSpeechScreenPosition(bool keepWithinScreen) const {
    const Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) return Ostra::Vector2();
    const Ostra::Vector3 v = camera->WorldToViewportPoint(GetSpeechWorldPosition());
    Ostra::Vector2 result(v.x, 1.0f - v.y);
    if (v.z < 0.0f) result.x = keepWithinScreen ? 0.5f - v.x : 5.0f;
    return result;
}

void Char::StopSpeaking() {
    lipSyncShapes.clear();
    isLipSyncing = false;
    if (Ostra::AudioSource* source = speechAudioSource.Get()) source->Stop();
}

void Char::SetSpeechVolume(float volume) {
    Sound* sound = speechSound.Get();
    if (sound == nullptr) return;
    // The mixer group carries the option's volume.
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->volumeControl == VolumeControl::AudioMixerGroups) volume = 1.0f;
    sound->SetVolume(volume);
}

void Char::StartLipSync(std::vector<LipSyncShape> shapes) {
    isLipSyncing = true;
    lipSyncShapes = std::move(shapes);
}

void Char::ProcessLipSync() {
    if (lipSyncShapes.empty() || Ostra::Time::time() < lipSyncShapes.front().timeIndex) return;
    lipSyncShapes.erase(lipSyncShapes.begin());
}

int Char::GetLipSyncFrame() const {
    if (isTalking() && !lipSyncShapes.empty()) return lipSyncShapes.front().frame;
    return 0;
}

float Char::GetLipSyncNormalised(int numPhonemes) const {
    // One phoneme (or none) leaves no range to spread the frames over.
    if (lipSyncShapes.empty() || numPhonemes <= 1) return 0.0f;
    return static_cast<float>(lipSyncShapes.front().frame) / static_cast<float>(numPhonemes - 1);
}

// Expressions and portraits

int Char::GetExpressionID(const std::string& expressionLabel) const {
    if (expressionLabel == "None" || expressionLabel == "none") return 99;
    for (const Expression& expression : expressions)
        if (expression.label == expressionLabel) return expression.ID;
    return -1;
}

int Char::GetExpressionID() const {
    if (currentExpressionIndex < 0 || currentExpressionIndex >= static_cast<int>(expressions.size()))
        return 0;
    return expressions[static_cast<std::size_t>(currentExpressionIndex)].ID;
}

Expression* Char::CurrentExpression() {
    if (currentExpressionIndex < 0 || currentExpressionIndex >= static_cast<int>(expressions.size()))
        return nullptr;
    return &expressions[static_cast<std::size_t>(currentExpressionIndex)];
}

void Char::SetExpression(int ID) {
    const Expression* before = CurrentExpression();
    const int beforeIndex = before != nullptr ? currentExpressionIndex : -1;
    currentExpressionIndex = -1;
    EventManager* events = KickStarter::eventManager();
    if (ID == 99) {
        if (animEngine) animEngine->OnSetExpression();
        if (beforeIndex >= 0 && events != nullptr) events->Call_OnCharacterSetExpression(this, nullptr);
        return;
    }
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        if (expressions[i].ID != ID) continue;
        currentExpressionIndex = static_cast<int>(i);
        if (animEngine) animEngine->OnSetExpression();
        if (beforeIndex != currentExpressionIndex && events != nullptr)
            events->Call_OnCharacterSetExpression(this, &expressions[i]);
        return;
    }
    KelDebug::LogWarning("Cannot find expression with ID = " + std::to_string(ID) + " on character " +
                             sceneObject().name(),
                         this);
}

void Char::SetExpression(const std::string& _name) {
    const int ID = GetExpressionID(_name);
    if (ID < 0) {
        KelDebug::LogWarning(
            "Cannot find expression with name = " + _name + " on character " + sceneObject().name(), this);
        return;
    }
    SetExpression(ID);
}

void Char::ClearExpression() {
    if (CurrentExpression() != nullptr) {
        currentExpressionIndex = -1;
        if (animEngine) animEngine->OnSetExpression();
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnCharacterSetExpression(this, nullptr);
    }
    portraitIcon.Reset();
    for (Expression& expression : expressions)
        expression.portraitIcon.Reset();
}

CursorIconBase* Char::GetPortrait() {
    if (useExpressions)
        if (Expression* expression = CurrentExpression();
            expression != nullptr && expression->portraitIcon.texture)
            return &expression->portraitIcon;
    return &portraitIcon;
}

std::shared_ptr<Ostra::Sprite> Char::GetPortraitSprite() {
    CursorIconBase* portrait = GetPortrait();
    if (portrait == nullptr || !portrait->texture) return nullptr;
    if (!portrait->isAnimated) return portrait->GetAnimatedSprite(false);
    if (isLipSyncing) return portrait->GetFrameSprite(GetLipSyncFrame());
    return portrait->GetAnimatedSprite(isTalking());
}

// Head turning

Ostra::Vector3 Char::HeadPoint() const {
    if (const Ostra::Transform* neck = neckBone.Get()) return neck->position();
    Ostra::Vector3 point = transform().position();
    float height = 0.0f;
    if (const Ostra::CharacterController* controller = _characterController.Get())
        height = controller->height();
    else if (const auto* capsule = dynamic_cast<const Ostra::CapsuleCollider*>(_collider.Get()))
        height = capsule->height();
    point.y += 0.8f * height * transform().localScale().y;
    return point;
}

void Char::HeadTurnUpdate() {
    const Ostra::Transform* target = headTurnTarget.Get();
    if (headFacing == HeadFacing::None || target == nullptr) {
        targetHeadAngles = targetHeadAnglesLerp.Update(targetHeadAngles, Ostra::Vector2(), headTurnSpeed);
        headTurnWeight = headTurnWeightLerp.Update(headTurnWeight, 0.0f, headTurnSpeed);
        return;
    }
    headTurnWeight = headTurnWeightLerp.Update(headTurnWeight, 1.0f, headTurnSpeed);
    const Ostra::Vector3 goal = target->position(), position = transform().position(),
                         offset = headTurnTargetOffset;
    const Ostra::Vector3 flat =
        SceneSettings::IsOstra2D()
            ? Ostra::Vector3(goal.x - position.x + offset.x, 0.0f, goal.y - position.y + offset.z)
            : Ostra::Vector3(goal.x + offset.x - position.x, 0.0f, goal.z + offset.z - position.z);
    const Ostra::Vector3 forward = TransformForward();
    const float maxYaw = animEngine && animEngine->isSpriteBased ? 100.0f : 70.0f;
    float yaw = std::min(Ostra::Vector3::Angle(forward, flat), maxYaw);
    if (Ostra::Vector3::Cross(forward, flat).y < 0.0f) yaw = -yaw;
    const Ostra::Vector3 toTarget = goal + offset - HeadPoint();
    float pitch = std::min(Ostra::Vector3::Angle(toTarget, flat), 50.0f);
    if (toTarget.y < 0.0f) pitch = -pitch;
    if (!ikHeadTurning) {
        yaw /= 60.0f;
        pitch *= (0.5f + 0.5f * Ostra::Vector3::Dot(forward, flat.normalized())) / 30.0f;
    }
    targetHeadAngles = Ostra::Vector2(yaw, pitch);
}

void Char::AnimateHeadTurn() {
    if (!ikHeadTurning && animEngine) animEngine->TurnHead(actualHeadAngles);
    const StateHandler* handler = KickStarter::stateHandler();
    const bool gameplay = handler != nullptr && handler->IsInGameplay();
    const float factor = headTurnWeight <= 0.0f && gameplay ? 0.75f : 1.25f;
    actualHeadAngles =
        actualHeadAnglesLerp.Update(actualHeadAngles, targetHeadAngles, headTurnSpeed * factor);
}

void Char::SetHeadTurnTarget(Ostra::Transform* _headTurnTarget, Ostra::Vector3 targetOffset, bool isInstant,
                             HeadFacing _headFacing) {
    if (_headFacing == HeadFacing::Hotspot && headFacing == HeadFacing::Manual) return;
    const bool changed = _headTurnTarget != headTurnTarget.Get() || targetOffset != headTurnTargetOffset ||
                         headFacing == HeadFacing::None;
    headTurnTarget = _headTurnTarget;
    headTurnTargetOffset = targetOffset;
    headFacing = _headFacing;
    if (isInstant) {
        HeadTurnUpdate();
        actualHeadAngles = targetHeadAngles;
        headTurnWeight = 1.0f;
        AnimateHeadTurn();
    }
    if (changed || isInstant)
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnSetHeadTurnTarget(this, _headTurnTarget, targetOffset, isInstant);
}

void Char::ClearHeadTurnTarget(bool isInstant, HeadFacing _headFacing) {
    if (headFacing == _headFacing) ClearHeadTurnTarget(isInstant);
}

void Char::ClearHeadTurnTarget(bool isInstant) {
    headFacing = HeadFacing::None;
    if (isInstant) {
        targetHeadAngles = Ostra::Vector2();
        actualHeadAngles = Ostra::Vector2();
        headTurnWeight = 1.0f;
        AnimateHeadTurn();
        headTurnWeight = 0.0f;
    }
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnClearHeadTurnTarget(this, isInstant);
}

Ostra::Vector3 Char::GetHeadTurnTarget() const {
    const Ostra::Transform* target = headTurnTarget.Get();
    if (headFacing == HeadFacing::None || target == nullptr) return Ostra::Vector3();
    return target->position() + headTurnTargetOffset;
}

Ostra::Transform* Char::GetHeadTurnTargetTransform() const {
    return headTurnTarget.Get();
}

bool Char::IsMovingHead() const {
    return std::fabs(actualHeadAngles.x - targetHeadAngles.x) >= 0.1f ||
           std::fabs(actualHeadAngles.y - targetHeadAngles.y) >= 0.1f;
}

void Char::SnapHeadMovement() {
    actualHeadAngles = targetHeadAngles;
    headTurnWeight = 1.0f;
    AnimateHeadTurn();
}

void Char::SetTimelineHeadTurnOverride(Ostra::Transform* target, Ostra::Vector3 offset, float weight) {
    EventManager* events = KickStarter::eventManager();
    if (target == nullptr) {
        if (timelineHeadTurnOverride) {
            timelineHeadTurnOverride = false;
            if (events != nullptr) events->Call_OnClearHeadTurnTarget(this, true);
        }
        return;
    }
    if (!animEngine || !animEngine->IKEnabled())
        KelDebug::LogWarning(
            "Character " + sceneObject().name() +
                " will not be able to respond to the head-turning Timeline track because they "
                "do not have IK head-turning enabled.",
            this);
    const bool raise = !timelineHeadTurnOverride || target != timelineHeadTurnTarget.Get();
    timelineHeadTurnOverride = true;
    timelineHeadTurnTarget = target;
    timelineHeadTurnTargetOffset = offset;
    timelineHeadTurnWeight = weight;
    if (raise && events != nullptr) events->Call_OnSetHeadTurnTarget(this, target, offset, true);
}

void Char::ReleaseTimelineHeadTurnOverride() {
    timelineHeadTurnOverride = false;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnClearHeadTurnTarget(this, true);
}

void Char::OnEnterTimeline(Ostra::PlayableDirector* director, int trackIndex) {
    if (isUnderTimelineControl) return;
    isUnderTimelineControl = true;
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnCharacterTimeline(this, director, trackIndex, true);
}

void Char::OnExitTimeline(Ostra::PlayableDirector* director, int trackIndex) {
    if (!isUnderTimelineControl) return;
    isUnderTimelineControl = false;
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnCharacterTimeline(this, director, trackIndex, false);
}

// Held objects

bool Char::HoldObject(Ostra::SceneObject* objectToHold, Hand hand) {
    if (objectToHold == nullptr) return false;
    Ostra::Ref<Ostra::SceneObject>& held = hand == Hand::Left ? leftHandHeldObject : rightHandHeldObject;
    Ostra::Transform* bone = (hand == Hand::Left ? leftHandBone : rightHandBone).Get();
    held = objectToHold;
    if (bone == nullptr) {
        Ostra::Debug::Log("Character " + sceneObject().name() + " cannot hold object " +
                              objectToHold->name() + " - no hand bone found.",
                          this);
        return false;
    }
    objectToHold->transform().SetParent(bone);
    objectToHold->transform().SetLocalPosition(Ostra::Vector3());
    return true;
}

void Char::ReleaseHeldObjects() {
    for (const auto& held : {leftHandHeldObject, rightHandHeldObject})
        if (Ostra::SceneObject* object = held.Get();
            object != nullptr && object->transform().IsChildOf(transform()))
            object->transform().SetParent(nullptr);
}

} // namespace Kel
