/*
 * Prepares a character's components when it wakes and runs its work for each frame. Awake chooses
 * the animation engine first, because root motion, anti-glide mode and the sprite setup depend on
 * it. After that, _Update turns the head, picks the animation from charState, and works out speed,
 * path and physics, while movement happens there or in _LateUpdate depending on antiGlideMode.
 * Code that needs the facing goes through the TransformRotation family, since a sprite character
 * may turn without its transform turning.
 */
#include "characters/Char.h"

#include "characters/AnimEngine.h"
#include "characters/FollowSortingMap.h"
#include "characters/LipSyncTexture.h"
#include "characters/Shapeable.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/AudioSource.h"
#include "platform/CharacterController.h"
#include "platform/Physics2D.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "runtime/StateHandler.h"
#include "speech/Sound.h"

namespace Kel {

namespace {

// The result completes the class name that ResetAnimationEngine looks up, so these strings have to
// match the names the engines are registered under. A value outside the enum gives an empty
// suffix.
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

} // namespace

Char::Char() {
    // Awake assigns this again, as defaultExactDestination may have been given another value
    // between construction and waking.
    exactDestination = defaultExactDestination;
}

Char::~Char() = default;

// Creation and registration

void Char::Awake() {
    // A character whose transform must not turn keeps its facing in actualRotation, which has to
    // be seeded from the scene before newRotation is read from it on the next line.
    if (!CanPhysicallyRotate()) SetTransformRotation(transform().rotation());
    newRotation = TransformRotation();
    exactDestination = defaultExactDestination;

    // The first shape found, in this order, supplies the start offset and reach of the wall ray. A
    // character with none of them keeps the values the fields already had.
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
        // Taking the position away from the bounds' centre leaves an offset from the character,
        // like the centres used above. A box 3 units wide gives a reach of 1.5.
        wallRayOrigin = box->bounds().center - transform().position();
        wallRayForward = box->bounds().size().x / 2.0f;
    }

    ownPath = GetComponent<Paths>();
    if (!ownPath) ownPath = sceneObject().AddComponent<Paths>();

    if (GetComponentInChildren<FollowSortingMap>(true) != nullptr)
        transform().SetLocalScale(Ostra::Vector3::one());
    // Recorded after the reset to one above, so a character with a FollowSortingMap has one as its
    // original scale too.
    originalScale = transform().localScale();
    charState = CharState::Idle;
    GetShapeable();
    lipSyncTexture = GetComponentInChildren<LipSyncTexture>(true);

    // The engine must exist before the anti-glide test below, which reads isSpriteBased directly
    // and again through GetRootMotionType. Without an engine, anti-glide mode is switched off.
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
    // The 2D body is looked up only when there is no 3D one, so at most one of the two is picked
    // up here.
    if (!_rigidbody) {
        _rigidbody2D = GetComponent<Ostra::Rigidbody2D>();
        if (Ostra::Rigidbody2D* body = _rigidbody2D.Get()) {
            // A body that starts with no gravity, or with a negative scale, is remembered as 1: a
            // scale of 0 gives 1, while 2.5 stays 2.5.
            originalGravityScale = body->gravityScale() > 0.0f ? body->gravityScale() : 1.0f;
            if (SceneSettings::GetCameraPerspective() == CameraPerspective::TwoD) {
                if (antiGlideMode) {
                    // Anti-glide mode moves the character itself, so the body is taken out of the
                    // simulation's control and the reference dropped; later code that tests
                    // _rigidbody2D then finds none.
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

    // A legacy Animation component takes precedence: the sprite child is initialised here only
    // when there is no such component.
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
    // Gives the first _Update a starting height, so that its heightChange covers only movement
    // made since waking.
    prevHeight = transform().position().y;
}

void Char::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
    // The owner passed along with the lambda is what lets OnDisable remove it. The lambda captures
    // this, so it must not outlive the character.
    EventManager::OnManuallyTurnKelOff.Add([this] { EndPath(); }, this);
}

void Char::Start() {
    // Covers a character enabled before the StateHandler existed. If the handler was already
    // there, Register is called a second time for the same character.
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void Char::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
    EventManager::OnManuallyTurnKelOff.RemoveOwner(this);
}

// Transform and facing

bool Char::CanPhysicallyRotate() const {
    // Before an engine exists the enum decides, and there Custom counts as not sprite-based; the
    // answer for a custom engine can therefore change once it is created. Only a sprite character
    // that is neither turned in 3D space nor under manual motion control is refused.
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
    // The stored rotation and its two directions are refreshed in both modes, so the getters have
    // a value to return if CanPhysicallyRotate later turns false. Rotating the transform directly
    // bypasses this.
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
    // Creates the engine on demand, so callers need not wait for Awake. The result is still null
    // when the registry yields nothing for the class name, and the next call tries again.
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
    // An engine of the right type is kept along with its state. For example, Legacy builds
    // "AnimEngine_Legacy", which equals that engine's TypeName, so choosing Legacy twice does not
    // replace it. A new engine must be given its character through Declare before use.
    if (animEngine && animEngine->TypeName() == className) return;
    animEngine = Ostra::TypeRegistry<AnimEngine>::Create(className);
    if (animEngine) animEngine->Declare(this);
}

Ostra::Animator* Char::GetAnimator() {
    if (_animator) return _animator.Get();
    // A character without an Animator asks every frame: search again only once components
    // or the sprite child changed.
    Ostra::Transform* spriteTransform = spriteChild.Get();
    // An assigned customAnimator skips this shortcut, so supplying one after a failed search takes
    // effect on the next call.
    if (!customAnimator && animatorMiss &&
        animatorMiss->generation == Ostra::SceneObject::componentGeneration() &&
        animatorMiss->spriteChild.Get() == spriteTransform)
        return nullptr;
    if (Ostra::Transform* child = spriteTransform)
        if (auto* animator = child->sceneObject().GetComponent<Ostra::Animator>()) {
            // The sprite child's Animator wins over customAnimator, which wins over one on the
            // character itself. The winner is cached, so later changes to these are not noticed
            // while the cached reference holds.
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
    if (_animator)
        animatorMiss.reset();
    else
        animatorMiss = AnimatorMiss{Ostra::SceneObject::componentGeneration(),
                                    Ostra::Ref<Ostra::Transform>(spriteTransform)};
    return _animator.Get();
}

Ostra::Animation* Char::GetAnimation() {
    // As with the Animator, the sprite child's component comes first, but a failed search is not
    // remembered here and is repeated on each call.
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
        // Names are gathered first and removed afterwards, because RemoveClip may change the list
        // of states being walked. With states for idle, walk and a wave, only the wave is removed.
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

// Root motion counts only when the Animator is enabled, has a controller and applies it. A missing
// engine is treated as not sprite-based, giving ThreeD.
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
    // Measured from one _Update to the next, so it includes movement made in between, such as the
    // late move of anti-glide mode. Going from 1.0 to 1.25 gives 0.25.
    heightChange = height - prevHeight;
    prevHeight = height;
    if (spriteChild && KickStarter::settingsManager())
        PrepareSpriteChild(SceneSettings::IsTopDown(), SceneSettings::IsOstra2D());
    AnimUpdate();
    SpeedUpdate();
    PathUpdate();
    PhysicsUpdate();
    // Anti-glide mode leaves this step to _LateUpdate, so the character is moved by one of the two
    // and not by both.
    if (!antiGlideMode) MoveUpdate();
}

void Char::_LateUpdate() {
    const bool hasSettings = static_cast<bool>(KickStarter::settingsManager());
    if (antiGlideMode) {
        // The sprite child is prepared again after this move, since the preparation in _Update
        // came before it, and must be ready when UpdateSpriteChild runs.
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
    // Lip sync and head turning come before the check for an animation shot, so they carry on
    // while a shot controls the body. Footsteps, vertical animation and hand IK below it are
    // skipped.
    if (isTalking()) ProcessLipSync();
    if (IsMovingHead() || engine->updateHeadAlways) AnimateHeadTurn();
    if (AnimationControlledByAnimationShot()) return;
    // A jump overrides charState, so a character who is moving in the air gets neither the walk or
    // run clip nor footsteps.
    if (isJumping) {
        engine->PlayJump();
        StopFootsteps();
    } else {
        switch (charState) {
        case CharState::Idle:
        case CharState::Decelerate:
            // Turning takes precedence over talking, and talking over idling. A turnFloat of -0.4
            // plays the left turn; zero and above plays the right one.
            if (IsTurning()) {
                if (turnFloat < 0.0f)
                    engine->PlayTurnLeft();
                else
                    engine->PlayTurnRight();
            } else if (isTalking() && (talkingAnimation == TalkingAnimation::Standard ||
                                       animationEngine == AnimationEngine::Custom)) {
                // A custom engine is told about talking whatever talkingAnimation says; with the
                // other engines, a non-standard setting falls through to the idle clip.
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
            // No standard clip is requested in this state, which leaves whatever custom animation
            // is playing undisturbed.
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

void Char::PlayFootsteps() {
    Ostra::AudioSource* source = audioSource.Get();
    if (source == nullptr) return;
    // Running without a runSound falls back to the walking sound, and the event below then reports
    // walking as true.
    const bool walking = !(isRunning && runSound);
    const std::shared_ptr<Ostra::AudioClip>& clip = walking ? walkSound : runSound;
    // This is called each frame while moving, so a clip that is still playing must not be
    // restarted. Being off the ground blocks a new sound but does not cut off the current one.
    if (!clip || (source->isPlaying() && source->clip() == clip) || !IsGrounded()) return;
    // The clip plays through once, and the next call after it ends starts it again, so each repeat
    // passes the ground check and raises the event.
    source->loop = false;
    source->SetClip(clip);
    source->Play();
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnPlayFootstepSound(this, nullptr, walking, source, clip.get());
}

void Char::StopFootsteps() {
    Ostra::AudioSource* source = audioSource.Get();
    if (source == nullptr || !source->isPlaying()) return;
    // The source may be shared with other effects, so it is stopped only while it holds the walk
    // or run sound.
    if ((runSound && source->clip() == runSound) || (walkSound && source->clip() == walkSound))
        source->Stop();
}

} // namespace Kel
