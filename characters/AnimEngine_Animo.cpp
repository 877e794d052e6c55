#include "characters/AnimEngine_Animo.h"

#include "actions/ActionSpeech.h"

#include "characters/Char.h"
#include "characters/Player.h"
#include "persistence/PlayerData.h"
#include "platform/Animator.h"
#include "platform/TypeRegistry.h"

namespace Kel {

OSTRA_REGISTER_TYPE(AnimEngine, AnimEngine_Animo, "AnimEngine_Animo")

AnimEngine_Animo::AnimEngine_Animo() {
    turningStyle = TurningStyle::Script;
}

void AnimEngine_Animo::Declare(Char* _character) {
    turningStyle = TurningStyle::RootMotion;
    character = _character;
    updateHeadAlways = character != nullptr && character->ikHeadTurning;
}

void AnimEngine_Animo::MoveCharacter(Ostra::Animator& animator) {
    if (!character->moveSpeedParameter.empty())
        animator.SetFloat(character->moveSpeedParameter, character->GetMoveSpeed(true));
}

void AnimEngine_Animo::AnimTalk(Ostra::Animator& animator) {
    if (!character->talkParameter.empty()) animator.SetBool(character->talkParameter, character->isTalking());
    if (character->useExpressions && !character->expressionParameter.empty())
        animator.SetInteger(character->expressionParameter, character->GetExpressionID());
}

void AnimEngine_Animo::PlayIdle() {
    if (character == nullptr) return;
    Ostra::Animator* animator = character->GetAnimator();
    if (animator == nullptr) return;
    MoveCharacter(*animator);
    AnimTalk(*animator);
    if (!character->turnParameter.empty())
        animator->SetFloat(character->turnParameter, character->GetTurnFloat());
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
    if (!action->headClip2D.empty()) animator->CrossFade(action->headClip2D, 0.1f, action->headLayer);
    if (!action->mouthClip2D.empty()) animator->CrossFade(action->mouthClip2D, 0.1f, action->mouthLayer);
}

void AnimEngine_Animo::TurnHead(Ostra::Vector2 angles) {
    if (character == nullptr) return;
    Ostra::Animator* animator = character->GetAnimator();
    if (animator == nullptr) return;
    if (!character->headYawParameter.empty()) animator->SetFloat(character->headYawParameter, angles.x);
    if (!character->headPitchParameter.empty()) animator->SetFloat(character->headPitchParameter, angles.y);
}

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

} // namespace Kel
