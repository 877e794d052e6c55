// The animation actions' operations of the base and the sprite engines.
#include "characters/AnimEngine.h"

#include "actions/ActionAnim.h"
#include "actions/ActionCharAnim.h"
#include "actions/ActionCharRender.h"
#include "characters/Char.h"
#include "characters/FollowSortingMap.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Kel {

namespace {

// A standard clip, speed and footstep sound of a named-state character.
void SetStandard(Char& character, const ActionCharAnim& action) {
    // An empty clip keeps the present one, so an action can change only the speed or the sound.
    if (!action.clip2D.empty()) {
        switch (action.standard) {
        case AnimStandard::Idle:
            character.idleAnimSprite = action.clip2D;
            break;
        case AnimStandard::Walk:
            character.walkAnimSprite = action.clip2D;
            break;
        case AnimStandard::Run:
            character.runAnimSprite = action.clip2D;
            break;
        case AnimStandard::Talk:
            character.talkAnimSprite = action.clip2D;
            break;
        }
    }
    action.ApplyStandardSpeedAndSound(character);
}

// The same condition under which PlaySeparateHead does anything, tested here before the head is
// given a clip of its own.
bool TalksOnSeparateLayer(const Char& character) {
    return character.talkingAnimation == TalkingAnimation::Standard && character.separateTalkingLayer;
}

// With the direction included, "wave" on a character facing "_L" becomes "wave_L"; otherwise the
// clip name is the complete state name.
std::string CustomClip(Char& character, const ActionCharAnim& action) {
    return action.includeDirection ? action.clip2D + character.GetSpriteDirection(false) : action.clip2D;
}

} // namespace

// The value travels as a float for all parameter types and is converted here. The int cast cuts
// off the fraction, so 2.9 is written as 2, and a bool is true for anything above 0.
void AnimEngine::SetAnimatorParameter(Ostra::Animator& animator, const std::string& parameterName,
                                      AnimoParameterType type, float value, bool isSkipping) {
    if (parameterName.empty()) return;
    switch (type) {
    case AnimoParameterType::Float:
        animator.SetFloat(parameterName, value);
        break;
    case AnimoParameterType::Int:
        animator.SetInteger(parameterName, static_cast<int>(value));
        break;
    case AnimoParameterType::Bool:
        animator.SetBool(parameterName, value > 0.0f);
        break;
    case AnimoParameterType::Trigger:
        // A value of 1 fires the trigger in a normal run but not in a skip, while a value of 0
        // fires it in both.
        if (!isSkipping || value < 1.0f) animator.SetTrigger(parameterName);
        break;
    }
}

// Gives the value an action should use once the list's parameters have had their say. The action's
// own value is passed along as the fallback in the type the parameter has, then turned back into a
// float.
float AnimEngine::AssignParameterValue(std::vector<ActionParameter>* parameters, int parameterID,
                                       AnimoParameterType type, float value) {
    switch (type) {
    case AnimoParameterType::Float:
        return Action::AssignFloat(parameters, parameterID, value);
    case AnimoParameterType::Int:
        return static_cast<float>(Action::AssignInteger(parameters, parameterID, static_cast<int>(value)));
    case AnimoParameterType::Bool: {
        // Bools are kept as 1 or 0, which agrees with the test for above 0 in
        // SetAnimatorParameter.
        const BoolValue field = value > 0.0f ? BoolValue::True : BoolValue::False;
        return Action::AssignBoolean(parameters, parameterID, field) == BoolValue::True ? 1.0f : 0.0f;
    }
    // A trigger has no kind of list parameter to read from, so its value passes through unchanged.
    case AnimoParameterType::Trigger:
        break;
    }
    return value;
}

// Overwrites the action's own value, so it has to run before the action does. Other methods do not
// use the value and leave it alone.
void AnimEngine::AssignChangedParameter(ActionCharAnim* action, std::vector<ActionParameter>* parameters) {
    if (action->methodAnimo == AnimMethodCharAnimo::ChangeParameterValue)
        action->parameterValue = AssignParameterValue(parameters, action->parameterValueParameterID,
                                                      action->animoParameterType, action->parameterValue);
}

void AnimEngine::AssignAnimatorAndParameter(ActionAnim* action, std::vector<ActionParameter>* parameters) {
    // The run and skip methods read runtimeAnimator, not the animator field, so this has to come
    // before them.
    action->runtimeAnimator = Action::AssignFile<Ostra::Animator>(
        parameters, action->parameterID, action->constantID, action->animator.Get(), true);
    if (action->methodAnimo == AnimMethodAnimo::ChangeParameterValue)
        action->parameterValue = AssignParameterValue(parameters, action->parameterValueParameterID,
                                                      action->animoParameterType, action->parameterValue);
}

float AnimEngine::TwoPhysicsSteps() {
    // With a physics step of 0.02 seconds the wait is 0.04.
    return 2.0f * Ostra::Time::fixedDeltaTime();
}

// Needs a character, for the direction suffix. An empty clip returns before isRunning is set, so
// the action is not taken to be under way. A result of 0 tells the caller not to wait for the
// state.
float AnimEngine::PlayCustomState(Ostra::Animator& animator, ActionCharAnim* action) {
    if (action->clip2D.empty()) return 0.0f;
    action->isRunning = true;
    animator.CrossFade(CustomClip(*character, *action), action->fadeTime, action->layerInt);
    return action->willWait ? TwoPhysicsSteps() : 0.0f;
}

// Meant to be called again until it returns 0. With an end of 0.98, a state at 0.97 of its length
// asks for another short pause, and one at 0.99 clears isRunning and finishes.
float AnimEngine::WaitForState(const Ostra::Animator* animator, int layer, float end, bool& isRunning) {
    if (animator != nullptr && animator->GetCurrentAnimatorStateInfo(layer).normalizedTime < end)
        return Action::defaultPauseTime / 6.0f;
    isRunning = false;
    return 0.0f;
}

// Each lock has three settings: Release clears it, Set applies the action's value, and NoChange
// falls through both tests and leaves the character as it is.
void AnimEngine::RenderLocks(ActionCharRender* action, bool withSortingMap) {
    if (character == nullptr) return;
    if (action->renderLock_scale == RenderLock::Release) {
        character->lockScale = false;
    } else if (action->renderLock_scale == RenderLock::Set) {
        character->lockScale = true;
        // The action's scale is a percentage, so 150 becomes 1.5. Releasing the lock clears only
        // the flag and leaves this value in place.
        character->spriteScale = static_cast<float>(action->scale) / 100.0f;
    }
    if (action->renderLock_direction == RenderLock::Release)
        character->lockDirection = false;
    else if (action->renderLock_direction == RenderLock::Set)
        character->SetSpriteDirection(action->direction);
    if (withSortingMap && action->renderLock_sortingMap != RenderLock::NoChange) {
        SortingMap* map = action->RuntimeSortingMap();
        // Release goes back to the scene's own sorting map, or to none when there are no scene
        // settings; Set uses the action's map.
        if (action->renderLock_sortingMap == RenderLock::Release) {
            const SceneSettings* settings = KickStarter::sceneSettings();
            map = settings != nullptr ? settings->sortingMap.Get() : nullptr;
        }
        // Every follower found below the character gets the same map, so that sprites made of
        // several parts sort together.
        for (FollowSortingMap* follower :
             character->sceneObject().GetComponentsInChildren<FollowSortingMap>(true))
            follower->SetSortingMap(map);
    }
    // Independent of the locks: the character's set of directions is replaced, which changes the
    // suffixes its later clips are given.
    if (action->setNewDirections) character->_spriteDirectionData = action->spriteDirectionData;
}

void AnimEngine::RenderScaleLock(ActionCharRender* action) {
    if (character == nullptr) return;
    if (action->renderLock_scale == RenderLock::Release) {
        character->lockScale = false;
    } else if (action->renderLock_scale == RenderLock::Set) {
        character->lockScale = true;
        // A scale of 50 becomes 0.5 on all three axes. When it goes to the character's own
        // transform, releasing the lock later does not bring back the earlier size.
        const float scale = static_cast<float>(action->scale) / 100.0f;
        if (character->spriteChild.Get() != nullptr)
            character->spriteScale = scale;
        else
            character->transform().SetLocalScale(Ostra::Vector3{scale, scale, scale});
    }
}

// Named states

float AnimEngine_SpritesOstra::ActionCharAnimRun(ActionCharAnim* action) {
    if (character == nullptr) return 0.0f;
    Ostra::Animator* animator = character->GetAnimator();
    // The first call starts the method and later calls only watch its progress; isRunning tells
    // them apart. The returned value is the time to wait before the next call, with 0 meaning
    // done.
    if (!action->isRunning) {
        action->isRunning = true;
        switch (action->method) {
        case AnimMethodChar::PlayCustom:
            if (action->clip2D.empty()) break;
            if (animator != nullptr) {
                character->charState = CharState::Custom;
                animator->CrossFade(CustomClip(*character, *action), action->fadeTime, action->layerInt);
            }
            // The custom clip covers only its own layer, so a separate head needs handling too. It
            // is either hidden, or kept talking or idling while a waited-for clip plays on the
            // body.
            if (TalksOnSeparateLayer(*character)) {
                if (action->hideHead)
                    PlayHeadAnim(hideHeadClip, false);
                else if (action->willWait && action->layerInt == 0 && character->headLayer != 0)
                    PlaySeparateHead();
            }
            // The next call measures how much of the state is left. Without this pause it could
            // still read the previous state and end the wait at the wrong time.
            if (action->willWait) return TwoPhysicsSteps();
            break;
        case AnimMethodChar::SetStandard:
            SetStandard(*character, *action);
            break;
        case AnimMethodChar::ResetToIdle:
            // The reset is put off until the clip now on layer 0 has played out; the later calls
            // then do it once no time remains.
            if (action->idleAfterCustom) {
                action->layerInt = 0;
                return Action::defaultPauseTime;
            }
            character->ResetBaseClips();
            character->charState = CharState::Idle;
            break;
        case AnimMethodChar::StopCustom:
            break;
        }
        return 0.0f;
    }
    // If the animator has gone while waiting, nothing is left to measure, so the action ends and
    // the character returns to idle.
    if (animator == nullptr) {
        action->isRunning = false;
        character->charState = CharState::Idle;
        return 0.0f;
    }
    const Ostra::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(action->layerInt);
    // The wait stops a tenth of a second early. A two-second state at 0.25 leaves 1.4 seconds; at
    // 0.96 it leaves 0.08 less 0.1, which is below zero and counts as finished.
    const float remaining = info.length * (1.0f - info.normalizedTime) - 0.1f;
    if (remaining <= 0.0f) {
        // A postponed reset is carried out here. A custom clip leads back to idle only when the
        // action asks for it; otherwise the character stays in the Custom state.
        if (action->method == AnimMethodChar::ResetToIdle) {
            character->ResetBaseClips();
            character->charState = CharState::Idle;
        } else if (action->method == AnimMethodChar::PlayCustom && action->idleAfter) {
            character->charState = CharState::Idle;
        }
        action->isRunning = false;
        return 0.0f;
    }
    // A short pause is returned instead of the whole remaining time, so that the head can switch
    // between talking and idling while the body's clip goes on.
    if (TalksOnSeparateLayer(*character) && action->layerInt == 0 && character->headLayer != 0 &&
        !action->hideHead && action->willWait) {
        PlaySeparateHead();
        return Action::defaultPauseTime;
    }
    // With no head to keep up to date, one wait covers the rest of the clip.
    return remaining;
}

// Puts the character straight into the condition the action would have left it in, without any
// waiting. A postponed reset is done at once here.
void AnimEngine_SpritesOstra::ActionCharAnimSkip(ActionCharAnim* action) {
    if (character == nullptr) return;
    switch (action->method) {
    case AnimMethodChar::ResetToIdle:
        character->ResetBaseClips();
        character->charState = CharState::Idle;
        break;
    case AnimMethodChar::SetStandard:
        SetStandard(*character, *action);
        break;
    case AnimMethodChar::PlayCustom:
        // A waited-for clip that leads back to idle would be over by now, so it is not played at
        // all.
        if (action->willWait && action->idleAfter) {
            character->charState = CharState::Idle;
        } else if (Ostra::Animator* animator = character->GetAnimator()) {
            character->charState = CharState::Custom;
            // Starts the clip at 0.8 of its length, close to its end, instead of fading it in from
            // the beginning.
            animator->Play(CustomClip(*character, *action), action->layerInt, 0.8f);
        }
        break;
    case AnimMethodChar::StopCustom:
        break;
    }
}

// Built from the animator set on the action rather than the one found at run time, for example
// "Door - Open" for an object and its clip.
std::string AnimEngine_SpritesOstra::ActionAnimLabel(ActionAnim* action) {
    const Ostra::Animator* animator = action->animator.Get();
    if (animator == nullptr) return "";
    std::string label = animator->sceneObject().name();
    if (action->method == AnimMethod::PlayCustom && !action->clip2D.empty()) label += " - " + action->clip2D;
    return label;
}

void AnimEngine_SpritesOstra::ActionAnimAssignValues(ActionAnim* action,
                                                     std::vector<ActionParameter>* parameters) {
    // The run and skip methods work on runtimeAnimator alone, so an animator passed in by a
    // parameter has to be resolved here first.
    action->runtimeAnimator = Action::AssignFile<Ostra::Animator>(
        parameters, action->parameterID, action->constantID, action->animator.Get(), true);
}

// Works on any animator, not just the character's, so the clip name is used without a direction
// suffix and the character's state is not touched.
float AnimEngine_SpritesOstra::ActionAnimRun(ActionAnim* action) {
    Ostra::Animator* animator = action->runtimeAnimator.Get();
    if (!action->isRunning) {
        action->isRunning = true;
        if (animator == nullptr || action->clip2D.empty()) return 0.0f;
        if (action->method == AnimMethod::BlendShape) {
            action->ReportWarning("BlendShapes not available for 2D animation.");
        } else if (action->method == AnimMethod::PlayCustom) {
            animator->CrossFade(action->clip2D, action->fadeTime, action->layerInt);
            if (action->willWait) return TwoPhysicsSteps();
        }
        return 0.0f;
    }
    // The first call has already let the fade begin, so this reads the new state and waits for its
    // full length.
    return WaitForState(animator, action->layerInt, 1.0f, action->isRunning);
}

// Only a custom clip leaves something to show. It is entered near its end, as when a character
// action is skipped.
void AnimEngine_SpritesOstra::ActionAnimSkip(ActionAnim* action) {
    Ostra::Animator* animator = action->runtimeAnimator.Get();
    if (animator == nullptr || action->clip2D.empty() || action->method != AnimMethod::PlayCustom) return;
    animator->Play(action->clip2D, action->layerInt, 0.8f);
}

float AnimEngine_SpritesOstra::ActionCharRenderRun(ActionCharRender* action) {
    RenderLocks(action, true);
    return 0.0f;
}

// Parameters

void AnimEngine_SpritesOstraComplex::ActionCharAnimAssignValues(ActionCharAnim* action,
                                                                std::vector<ActionParameter>* parameters) {
    AssignChangedParameter(action, parameters);
}

// Shared by run and skip, so the two cannot drift apart. The result matters only to a run; a skip
// ignores the wait it returns.
float AnimEngine_SpritesOstraComplex::ActionCharAnimProcess(ActionCharAnim* action, bool isSkipping) {
    if (character == nullptr) return 0.0f;
    // Handled before the animator is fetched, because it only changes which parameter names the
    // character uses and so works without one. The play methods write to the new name from their
    // next call on.
    if (action->methodAnimo == AnimMethodCharAnimo::SetStandard) {
        if (!action->parameterName.empty()) {
            switch (action->animoCharParameter) {
            case AnimoCharParameter::MoveSpeedFloat:
                character->moveSpeedParameter = action->parameterName;
                break;
            case AnimoCharParameter::TalkBool:
                character->talkParameter = action->parameterName;
                break;
            case AnimoCharParameter::TurnFloat:
                character->turnParameter = action->parameterName;
                break;
            }
        }
        // Speed and sound belong to movement, so they are applied for that parameter only, and
        // even when no new name is given.
        if (action->animoCharParameter == AnimoCharParameter::MoveSpeedFloat)
            action->ApplyStandardSpeedAndSound(*character);
        return 0.0f;
    }
    Ostra::Animator* animator = character->GetAnimator();
    if (animator == nullptr) return 0.0f;
    // A skip takes the starting branch even in mid-run, so that its effect is applied at once
    // instead of being waited for.
    if (!action->isRunning || isSkipping) {
        if (action->methodAnimo == AnimMethodCharAnimo::ChangeParameterValue) {
            SetAnimatorParameter(*animator, action->parameterName, action->animoParameterType,
                                 action->parameterValue, isSkipping);
            // A parameter change is complete in one call, so isRunning is not set and there is
            // nothing to wait for.
            return 0.0f;
        }
        return PlayCustomState(*animator, action);
    }
    // The end is put at 0.98 rather than at the full length, so the wait finishes just before the
    // state does.
    return WaitForState(animator, action->layerInt, 0.98f, action->isRunning);
}

float AnimEngine_SpritesOstraComplex::ActionCharAnimRun(ActionCharAnim* action) {
    return ActionCharAnimProcess(action, false);
}

void AnimEngine_SpritesOstraComplex::ActionCharAnimSkip(ActionCharAnim* action) {
    ActionCharAnimProcess(action, true);
}

std::string AnimEngine_SpritesOstraComplex::ActionAnimLabel(ActionAnim* action) {
    const Ostra::Animator* animator = action->animator.Get();
    if (animator == nullptr) return "";
    // The name is followed by the parameter when the action changes one, for example "Lamp - Lit".
    std::string label = animator->sceneObject().name();
    if (action->methodAnimo == AnimMethodAnimo::ChangeParameterValue) label += " - " + action->parameterName;
    return label;
}

void AnimEngine_SpritesOstraComplex::ActionAnimAssignValues(ActionAnim* action,
                                                            std::vector<ActionParameter>* parameters) {
    AssignAnimatorAndParameter(action, parameters);
}

// The counterpart of ActionCharAnimProcess for an animator that need not belong to the character.
// A missing animator ends the action at once.
float AnimEngine_SpritesOstraComplex::ActionAnimProcess(ActionAnim* action, bool isSkipping) {
    Ostra::Animator* animator = action->runtimeAnimator.Get();
    if (animator == nullptr) return 0.0f;
    if (!action->isRunning || isSkipping) {
        if (action->methodAnimo == AnimMethodAnimo::ChangeParameterValue) {
            SetAnimatorParameter(*animator, action->parameterName, action->animoParameterType,
                                 action->parameterValue, isSkipping);
            return 0.0f;
        }
        // Leaves before isRunning is set, so an action with nothing to play is not waited on.
        if (action->methodAnimo != AnimMethodAnimo::PlayCustom || action->clip2D.empty()) return 0.0f;
        action->isRunning = true;
        // A skip uses a fade of 0, which brings the new state in at once.
        animator->CrossFade(action->clip2D, isSkipping ? 0.0f : action->fadeTime, action->layerInt);
        return action->willWait ? TwoPhysicsSteps() : 0.0f;
    }
    return WaitForState(animator, action->layerInt, 1.0f, action->isRunning);
}

float AnimEngine_SpritesOstraComplex::ActionAnimRun(ActionAnim* action) {
    return ActionAnimProcess(action, false);
}

void AnimEngine_SpritesOstraComplex::ActionAnimSkip(ActionAnim* action) {
    ActionAnimProcess(action, true);
}

float AnimEngine_SpritesOstraComplex::ActionCharRenderRun(ActionCharRender* action) {
    RenderLocks(action, true);
    return 0.0f;
}

// Outside toolkit

float AnimEngine_SpritesTilka::ActionCharAnimRun(ActionCharAnim* action) {
    if (character == nullptr) return 0.0f;
    if (action->isRunning) {
        // The bridge always answers false here, so an action that waits ends on its second call,
        // after a single pause.
        if (TilkaIntegration::IsAnimationPlaying(CustomClip(*character, *action)))
            return Action::defaultPauseTime;
        action->isRunning = false;
        // Without idleAfter the character is left in the Custom state once the clip is over.
        if (action->method == AnimMethodChar::PlayCustom && action->idleAfter)
            character->charState = CharState::Idle;
        return 0.0f;
    }
    action->isRunning = true;
    switch (action->method) {
    case AnimMethodChar::PlayCustom:
        if (action->clip2D.empty()) break;
        character->charState = CharState::Custom;
        // A looping clip never ends, so nothing waits for it.
        if (action->playMode == AnimPlayMode::Loop) action->willWait = false;
        TilkaIntegration::PlayAnimation(CustomClip(*character, *action), -1);
        // The bridge gives no clip length to wait for, so the action asks again after each pause.
        if (action->willWait) return Action::defaultPauseTime;
        break;
    case AnimMethodChar::SetStandard:
        SetStandard(*character, *action);
        break;
    case AnimMethodChar::ResetToIdle:
        character->ResetBaseClips();
        character->charState = CharState::Idle;
        break;
    case AnimMethodChar::StopCustom:
        break;
    }
    return 0.0f;
}

// The clip itself is not played. Only its lasting effect counts, which is the return to idle when
// the action asks for it.
void AnimEngine_SpritesTilka::ActionCharAnimSkip(ActionCharAnim* action) {
    if (character == nullptr) return;
    if (action->method == AnimMethodChar::PlayCustom) {
        if (action->idleAfter) character->charState = CharState::Idle;
    } else if (action->method == AnimMethodChar::SetStandard) {
        SetStandard(*character, *action);
    } else if (action->method == AnimMethodChar::ResetToIdle) {
        character->ResetBaseClips();
        character->charState = CharState::Idle;
    }
}

std::string AnimEngine_SpritesTilka::ActionAnimLabel(ActionAnim* action) {
    // This engine's actions point to a sprite's transform instead of an animator, so the label
    // takes its name from there.
    const Ostra::Transform* sprite = action->_anim2D.Get();
    if (sprite == nullptr) return "";
    std::string label = sprite->sceneObject().name();
    if (action->method == AnimMethod::PlayCustom && !action->clip2D.empty()) label += " - " + action->clip2D;
    return label;
}

void AnimEngine_SpritesTilka::ActionAnimAssignValues(ActionAnim* action,
                                                     std::vector<ActionParameter>* parameters) {
    // Fills the runtime reference that the run and skip methods test, so it has to come before
    // both.
    action->runtimeAnim2D =
        Action::AssignFile(parameters, action->parameterID, action->constantID, action->_anim2D.Get());
}

// Like the character version, the first call starts the clip and later ones ask the bridge whether
// it is still playing.
float AnimEngine_SpritesTilka::ActionAnimRun(ActionAnim* action) {
    if (action->isRunning) {
        if (TilkaIntegration::IsAnimationPlaying(action->clip2D)) return Action::defaultPauseTime;
        action->isRunning = false;
        return 0.0f;
    }
    action->isRunning = true;
    if (action->runtimeAnim2D.Get() == nullptr || action->clip2D.empty() ||
        action->method != AnimMethod::PlayCustom)
        return 0.0f;
    TilkaIntegration::PlayAnimation(action->clip2D, -1);
    // Only a clip that plays once has an end to wait for; with any other wrap mode the action
    // finishes straight away.
    return action->willWait && action->wrapMode2D == WrapMode2D::Once ? Action::defaultPauseTime : 0.0f;
}

// The clip is still requested, under the same conditions as in a run, but without a wait.
void AnimEngine_SpritesTilka::ActionAnimSkip(ActionAnim* action) {
    if (action->runtimeAnim2D.Get() == nullptr || action->clip2D.empty() ||
        action->method != AnimMethod::PlayCustom)
        return;
    TilkaIntegration::PlayAnimation(action->clip2D, -1);
}

float AnimEngine_SpritesTilka::ActionCharRenderRun(ActionCharRender* action) {
    // Scale, direction and the set of directions are applied as in the other sprite engines, but
    // the sorting map is left alone.
    RenderLocks(action, false);
    return 0.0f;
}

} // namespace Kel
