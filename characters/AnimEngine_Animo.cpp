/*
 * Feeds the character's animator controller by writing named parameters, leaving the choice of
 * state to the controller. Declare must run first: it stores the character that the playback
 * methods read, and without one those methods do nothing. Idle, walk, run and talk share one
 * routine that pushes speed, talking, turning and jump values together, while jump and vertical
 * movement have routines of their own. The two kinds of animation action each have a process
 * function that serves both run and skip, with the isRunning flag on the action separating the
 * call that starts a state from the later calls that wait for it. Parameter names live on the
 * character, so actions and save records can swap them during play.
 */
#include "characters/AnimEngine_Animo.h"

#include "actions/ActionAnim.h"
#include "actions/ActionCharAnim.h"
#include "actions/ActionCharRender.h"
#include "actions/ActionSpeech.h"

#include "characters/Char.h"
#include "characters/Player.h"
#include "characters/Shapeable.h"
#include "persistence/PlayerData.h"
#include "platform/Animator.h"
#include "platform/TypeRegistry.h"

namespace Kel {

// The registered string is the same one TypeName() returns, so the two have to change together.
OSTRA_REGISTER_TYPE(AnimEngine, AnimEngine_Animo, "AnimEngine_Animo")

AnimEngine_Animo::AnimEngine_Animo() {
    // Scripted turning holds only until Declare switches the style to root motion.
    turningStyle = TurningStyle::Script;
}

void AnimEngine_Animo::Declare(Char* _character) {
    turningStyle = TurningStyle::RootMotion;
    character = _character;
    // Head updates are forced on every pass only for characters that turn the head by IK.
    updateHeadAlways = character != nullptr && character->ikHeadTurning;
}

void AnimEngine_Animo::MoveCharacter(Ostra::Animator& animator) {
    // An empty name means the controller has no such parameter, and the write is skipped. The same
    // rule guards the turn, jump, vertical, grounded and head parameters below.
    if (!character->moveSpeedParameter.empty())
        animator.SetFloat(character->moveSpeedParameter, character->GetMoveSpeed(true));
}

void AnimEngine_Animo::AnimTalk(Ostra::Animator& animator) {
    SetTalkParameters(animator);
}

// Serves all four ground states. Nothing here says which state is wanted: the controller has to
// tell standing from walking or running by the speed value, so PlayWalk, PlayRun and PlayTalk can
// simply call it.
void AnimEngine_Animo::PlayIdle() {
    if (character == nullptr) return;
    Ostra::Animator* animator = character->GetAnimator();
    if (animator == nullptr) return;
    MoveCharacter(*animator);
    AnimTalk(*animator);
    if (!character->turnParameter.empty())
        animator->SetFloat(character->turnParameter, character->GetTurnFloat());
    // Writing the live jump state here is what lowers the flag that PlayJump raised, once
    // IsJumping() turns false. Characters other than the player never have this parameter written.
    if (character->IsPlayer() && !character->jumpParameter.empty())
        animator->SetBool(character->jumpParameter, character->IsJumping());
}

void AnimEngine_Animo::PlayWalk() {
    PlayIdle();
}

void AnimEngine_Animo::PlayRun() {
    PlayIdle();
}

void AnimEngine_Animo::PlayTalk() {
    PlayIdle();
}

void AnimEngine_Animo::PlayJump() {
    if (character == nullptr) return;
    Ostra::Animator* animator = character->GetAnimator();
    if (animator == nullptr) return;
    // Raised unconditionally for the player, and left set until PlayIdle or one of the methods
    // that call it writes the actual jump state.
    if (character->IsPlayer() && !character->jumpParameter.empty())
        animator->SetBool(character->jumpParameter, true);
    AnimTalk(*animator);
}

void AnimEngine_Animo::PlayVertical() {
    if (character == nullptr) return;
    Ostra::Animator* animator = character->GetAnimator();
    if (animator == nullptr) return;
    if (!character->verticalMovementParameter.empty())
        animator->SetFloat(character->verticalMovementParameter, character->GetHeightChange());
    if (!character->isGroundedParameter.empty())
        animator->SetBool(character->isGroundedParameter, character->IsGrounded(true));
}

void AnimEngine_Animo::ActionSpeechRun(ActionSpeech* action) {
    Ostra::Animator* animator = character != nullptr ? character->GetAnimator() : nullptr;
    if (animator == nullptr || action == nullptr) return;
    // On the character's own head and mouth layers.
    if (!action->headClip2D.empty()) animator->CrossFade(action->headClip2D, 0.1f, character->headLayer);
    // The head and mouth states are faded separately, so a speech action may name either one
    // alone.
    if (!action->mouthClip2D.empty()) animator->CrossFade(action->mouthClip2D, 0.1f, character->mouthLayer);
}

void AnimEngine_Animo::TurnHead(Ostra::Vector2 angles) {
    if (character == nullptr) return;
    Ostra::Animator* animator = character->GetAnimator();
    if (animator == nullptr) return;
    // The x component is yaw and y is pitch. Each is written on its own, so a controller with only
    // one of the two parameters still receives it.
    if (!character->headYawParameter.empty()) animator->SetFloat(character->headYawParameter, angles.x);
    if (!character->headPitchParameter.empty()) animator->SetFloat(character->headPitchParameter, angles.y);
}

// Stores parameter names as text, whereas AnimEngine_Legacy puts clip IDs in these same fields, so
// a record makes sense only to the kind of engine that wrote it. LoadPlayerData must mirror the
// mapping exactly, including the turn parameter in the run field.
PlayerData& AnimEngine_Animo::SavePlayerData(PlayerData& playerData, Player* player) {
    if (player == nullptr) return playerData;
    playerData.playerWalkAnim = player->moveSpeedParameter;
    playerData.playerTalkAnim = player->talkParameter;
    playerData.playerRunAnim = player->turnParameter;
    return playerData;
}

void AnimEngine_Animo::LoadPlayerData(const PlayerData& playerData, Player* player) {
    if (player == nullptr) return;
    player->moveSpeedParameter = playerData.playerWalkAnim;
    player->talkParameter = playerData.playerTalkAnim;
    player->turnParameter = playerData.playerRunAnim;
}

// Animation actions

void AnimEngine_Animo::ActionCharAnimAssignValues(ActionCharAnim* action,
                                                  std::vector<ActionParameter>* parameters) {
    AssignChangedParameter(action, parameters);
}

// Shared by run and skip. Changing a parameter or a standard setting finishes within the call and
// returns zero, meaning no wait; only PlayCustom gets past the switch. The skip flag matters
// solely to SetAnimatorParameter.
float AnimEngine_Animo::ActionCharAnimProcess(ActionCharAnim* action, bool isSkipping) {
    if (character == nullptr) return 0.0f;
    Ostra::Animator* animator = character->GetAnimator();
    switch (action->methodAnimo) {
    case AnimMethodCharAnimo::ChangeParameterValue:
        if (animator != nullptr)
            SetAnimatorParameter(*animator, action->parameterName, action->animoParameterType,
                                 action->parameterValue, isSkipping);
        return 0.0f;
    case AnimMethodCharAnimo::SetStandard:
        switch (action->animoCharParameter) {
        case AnimoCharParameter::MoveSpeedFloat:
            // An empty name keeps the current speed parameter, so an action can change just the
            // speeds or sounds. The talk and turn names below are replaced even by an empty one,
            // which for turning stops the write in PlayIdle.
            if (!action->parameterName.empty()) character->moveSpeedParameter = action->parameterName;
            if (action->changeSpeed) {
                character->walkSpeedScale = action->newSpeed;
                // The value field doubles as the run speed in this mode: newSpeed 1 with
                // parameterValue 3 gives a walk scale of 1 and a run scale of 3.
                character->runSpeedScale = action->parameterValue;
            }
            // Only walk and run have a sound to replace; with any other standard the request has
            // no effect.
            if (action->changeSound) {
                if (action->standard == AnimStandard::Run)
                    character->runSound = action->newSound;
                else if (action->standard == AnimStandard::Walk)
                    character->walkSound = action->newSound;
            }
            break;
        case AnimoCharParameter::TalkBool:
            character->talkParameter = action->parameterName;
            break;
        case AnimoCharParameter::TurnFloat:
            character->turnParameter = action->parameterName;
            break;
        }
        return 0.0f;
    case AnimMethodCharAnimo::PlayCustom:
        break;
    }
    if (animator == nullptr) return 0.0f;
    if (!action->isRunning) return PlayCustomState(*animator, action);
    return WaitForState(animator, action->layerInt, 0.98f, action->isRunning);
}

float AnimEngine_Animo::ActionCharAnimRun(ActionCharAnim* action) {
    return ActionCharAnimProcess(action, false);
}

void AnimEngine_Animo::ActionCharAnimSkip(ActionCharAnim* action) {
    ActionCharAnimProcess(action, true);
}

std::string AnimEngine_Animo::ActionAnimLabel(ActionAnim* action) {
    const Ostra::Animator* animator = action->animator.Get();
    if (animator == nullptr) return "";
    std::string label = animator->sceneObject().name();
    // A parameter change on an object named Door with parameter Open reads "Door - Open". A custom
    // state shows the object name alone.
    if (action->methodAnimo == AnimMethodAnimo::ChangeParameterValue && !action->parameterName.empty())
        label += " - " + action->parameterName;
    else if (action->methodAnimo == AnimMethodAnimo::BlendShape)
        label += " - Shapekey";
    return label;
}

void AnimEngine_Animo::ActionAnimAssignValues(ActionAnim* action, std::vector<ActionParameter>* parameters) {
    AssignAnimatorAndParameter(action, parameters);
    action->runtimeShapeObject = Action::AssignFile<Shapeable>(
        parameters, action->parameterID, action->constantID, action->shapeObject.Get(), false);
}

// The first call starts the effect and later calls, with isRunning set, only wait. A missing
// target or a negative shape key changes nothing and asks for no wait.
float AnimEngine_Animo::ActionAnimProcess(ActionAnim* action, bool isSkipping) {
    Ostra::Animator* animator = action->runtimeAnimator.Get();
    Shapeable* shapeable = action->runtimeShapeObject.Get();
    if (!action->isRunning) {
        action->isRunning = true;
        switch (action->methodAnimo) {
        case AnimMethodAnimo::BlendShape:
            if (action->shapeKey < 0 || shapeable == nullptr) return 0.0f;
            shapeable->Change(action->shapeKey, action->shapeValue, action->fadeTime);
            return action->willWait ? action->fadeTime : 0.0f;
        case AnimMethodAnimo::PlayCustom:
            if (animator == nullptr || action->clip2D.empty()) return 0.0f;
            animator->CrossFade(action->clip2D, action->fadeTime, action->layerInt);
            // This first wait is short and unrelated to the state's length; the rest of the
            // waiting is done by WaitForState on later calls.
            return action->willWait ? TwoPhysicsSteps() : 0.0f;
        case AnimMethodAnimo::ChangeParameterValue:
            if (animator != nullptr)
                SetAnimatorParameter(*animator, action->parameterName, action->animoParameterType,
                                     action->parameterValue, isSkipping);
            return 0.0f;
        }
        return 0.0f;
    }
    // Only a played state has something to watch, so the other methods pass a null animator.
    return WaitForState(action->methodAnimo == AnimMethodAnimo::PlayCustom ? animator : nullptr,
                        action->layerInt, 1.0f, action->isRunning);
}

float AnimEngine_Animo::ActionAnimRun(ActionAnim* action) {
    return ActionAnimProcess(action, false);
}

void AnimEngine_Animo::ActionAnimSkip(ActionAnim* action) {
    if (action->methodAnimo == AnimMethodAnimo::BlendShape) {
        if (Shapeable* shapeable = action->runtimeShapeObject.Get())
            shapeable->Change(action->shapeKey, action->shapeValue, action->fadeTime);
        return;
    }
    // Clearing the flag forces the starting branch even if the action was already waiting.
    // Otherwise the skip would fall through to WaitForState and the parameter or state would not
    // be applied.
    action->isRunning = false;
    ActionAnimProcess(action, true);
}

float AnimEngine_Animo::ActionCharRenderRun(ActionCharRender* action) {
    RenderScaleLock(action);
    return 0.0f;
}

} // namespace Kel
