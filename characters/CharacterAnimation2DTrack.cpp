/*
 * Plays a sprite character's idle, talk, walk or run animation during a timeline clip, judging by
 * how far the character moved since the last processed frame. The shot copies its settings into a
 * behaviour, whose ProcessFrame checks the character, turns it and starts the animation. While the
 * character moves, the behaviour marks it as belonging to the shot, and it withdraws the mark when
 * the character stands still or the clip pauses.
 */
#include "characters/CharacterAnimation2DTrack.h"

#include "characters/AnimEngine.h"
#include "characters/Char.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "platform/Application.h"
#include "platform/Mathf.h"
#include "platform/TimelineMixing.h"
#include "platform/Transform.h"

namespace Kel {

std::shared_ptr<Ostra::PlayableBehaviour> CharacterAnimation2DShot::CreatePlayable(Ostra::PlayableGraph&,
                                                                                   Ostra::SceneObject&) {
    auto behaviour = std::make_shared<CharacterAnimation2DBehaviour>();
    // The shot passes itself along so that SetOverrideState can tell its own claim from another
    // clip's. The other settings are copied, so later edits to the shot do not reach this
    // behaviour.
    behaviour->Init(charDirection, turnInstantly, this, forceDirection, moveSpeed);
    return behaviour;
}

void CharacterAnimation2DBehaviour::Init(CharDirection _charDirection, bool _turnInstantly,
                                         CharacterAnimation2DShot* _activeShot, bool _forceDirection,
                                         PathSpeed _moveSpeed) {
    charDirection = _charDirection;
    turnInstantly = _turnInstantly;
    activeShot = _activeShot;
    forceDirection = _forceDirection;
    moveSpeed = _moveSpeed;
}

void CharacterAnimation2DBehaviour::ProcessFrame(Ostra::Playable&, const Ostra::FrameData& info,
                                                 Ostra::Object* playerData) {
    if (!Ostra::Application::isPlaying()) return;
    // Stored because OnBehaviourPause receives no player data and still has to release the
    // character.
    character = Ostra::BoundComponent<Char>(playerData);
    Char* animated = character.Get();
    if (animated == nullptr) return;
    AnimEngine* engine = animated->GetAnimEngine();
    if (engine == nullptr) {
        KelDebug::LogWarning("The 2D character animation track requires that " + animated->name() +
                                 "'s has an animation engine.",
                             animated);
        return;
    }
    if (!engine->isSpriteBased) {
        KelDebug::LogWarning("The 2D character animation track requires that " + animated->name() +
                                 "'s animation is sprite-based.",
                             animated);
        return;
    }
    if (animated->turn2DCharactersIn3DSpace) {
        KelDebug::LogWarning("For the 2D character animation track to work, " + animated->name() +
                                 "'s 'Turn root object in 3D?' must be unchecked.",
                             animated);
        return;
    }

    // Done before movement is looked at, so a fixed direction also applies to a character that
    // stands still.
    if (forceDirection)
        animated->SetLookDirection(KelGame::GetCharLookVector(charDirection, nullptr), turnInstantly);

    const Ostra::Vector3 position = animated->transform().position();
    // The first frame after a start or pause has nothing to compare with and only records the
    // position.
    if (lastFramePosition != Ostra::Vector3::zero()) {
        const Ostra::Vector3 velocity =
            (position - lastFramePosition) * static_cast<float>(info.deltaTime) * 1000.0f;
        if (Ostra::Mathf::Approximately(velocity.sqrMagnitude(), 0.0f)) {
            // A talking character plays the talk animation only with standard talking or a custom
            // engine; otherwise it stays idle.
            const bool talks =
                animated->isTalking() && (animated->talkingAnimation == TalkingAnimation::Standard ||
                                          animated->animationEngine == AnimationEngine::Custom);
            if (talks)
                engine->PlayTalk();
            else
                engine->PlayIdle();
            SetOverrideState(false);
        } else {
            SetOverrideState(true);
            if (moveSpeed == PathSpeed::Run)
                engine->PlayRun();
            else
                engine->PlayWalk();
            // The height is dropped so that moving up or down does not tilt the look direction.
            if (!forceDirection) animated->SetLookDirection({velocity.x, 0.0f, velocity.z}, turnInstantly);
        }
    }
    lastFramePosition = position;
}

void CharacterAnimation2DBehaviour::OnBehaviourPause(Ostra::Playable&, const Ostra::FrameData&) {
    if (!Ostra::Application::isPlaying()) return;
    SetOverrideState(false);
    // Forgetting the position keeps a move made during the pause from being read as walking when
    // the clip resumes.
    lastFramePosition = Ostra::Vector3::zero();
}

void CharacterAnimation2DBehaviour::SetOverrideState(bool on) {
    Char* animated = character.Get();
    // Empty when the clip pauses before any frame was processed, so there is nothing to release.
    if (animated == nullptr) return;
    if (on)
        animated->activeCharacterAnimation2DShot = activeShot;
    else if (animated->activeCharacterAnimation2DShot.Get() == activeShot.Get())
        animated->activeCharacterAnimation2DShot = nullptr;
}

} // namespace Kel
