/*
 * Turns a character's idle, walk, run, talk and turn requests into calls on its animator or on an
 * outside toolkit. One engine plays states whose names are a clip name plus a direction suffix,
 * one writes named parameters and leaves the choice of state to the controller, and one hands clip
 * names to a bridge. Declare has to come first, because it stores the character that the other
 * methods read their clips and settings from. In the named-state engine, TurnHead leaves its
 * result in headDirection and the next head clip picks it up. Saving and loading copy only the
 * four standard clip names.
 */
#include "characters/AnimEngine.h"

#include "actions/ActionSpeech.h"

#include "characters/Char.h"
#include "characters/Shapeable.h"
#include "core/KelDebug.h"
#include "persistence/NPCData.h"
#include "persistence/PlayerData.h"
#include "platform/Animator.h"
#include "platform/TypeRegistry.h"

namespace Kel {

// Each string has to equal what that class's TypeName returns, since an engine is made from its
// name.
OSTRA_REGISTER_TYPE(AnimEngine, AnimEngine, "AnimEngine")
OSTRA_REGISTER_TYPE(AnimEngine, AnimEngine_SpritesOstra, "AnimEngine_SpritesOstra")
OSTRA_REGISTER_TYPE(AnimEngine, AnimEngine_SpritesOstraComplex, "AnimEngine_SpritesOstraComplex")
OSTRA_REGISTER_TYPE(AnimEngine, AnimEngine_SpritesTilka, "AnimEngine_SpritesTilka")

namespace {

// The sprite engines keep the four clip names, in the fields the character's record names.
template <class Record> Record& SaveClipNames(const Char* character, Record& record) {
    // With no character the record goes back untouched, so a caller can use the returned reference
    // either way.
    if (character == nullptr) return record;
    // The record type supplies the accessors to its own fields, which lets one template serve
    // player and non-player records.
    const CharacterRecordNames<Record>& names = Record::characterNames;
    names.idleAnim(record) = character->idleAnimSprite;
    names.walkAnim(record) = character->walkAnimSprite;
    names.runAnim(record) = character->runAnimSprite;
    names.talkAnim(record) = character->talkAnimSprite;
    return record;
}

// The reverse of SaveClipNames, so a clip added to one has to be added to the other. Names are
// copied even when empty, which clears the character's current clip.
template <class Record> void LoadClipNames(Char* character, const Record& record) {
    if (character == nullptr) return;
    const CharacterRecordNames<Record>& names = Record::characterNames;
    character->idleAnimSprite = names.idleAnim(record);
    character->walkAnimSprite = names.walkAnim(record);
    character->runAnimSprite = names.runAnim(record);
    character->talkAnimSprite = names.talkAnim(record);
}

} // namespace

void AnimEngine::Declare(Char* _character) {
    character = _character;
    turningStyle = TurningStyle::Script;
    isSpriteBased = false;
}

// The current expression's label serves as the key name within the character's expression group.
// With no current expression the whole group is switched off, so the last face shown does not
// linger.
void AnimEngine::ShowExpressionOnShapeable() {
    if (character == nullptr || !character->mapExpressionsToShapeable) return;
    Shapeable* shapeable = character->GetShapeable();
    if (shapeable == nullptr) return;
    if (const Expression* expression = character->CurrentExpression())
        shapeable->SetActiveKey(character->expressionGroupID, expression->label, 100.0f, 0.2f,
                                MoveMethod::Smooth, nullptr);
    else
        shapeable->DisableAllKeys(character->expressionGroupID, 0.2f, MoveMethod::Smooth, nullptr);
}

// Needs a character to be set; the parameter engine checks that before it gets here. An empty
// parameter name means the controller has no such parameter, and that value is not written.
void AnimEngine::SetTalkParameters(Ostra::Animator& animator) const {
    if (!character->talkParameter.empty()) animator.SetBool(character->talkParameter, character->isTalking());
    if (!character->phonemeParameter.empty() && character->LipSyncSceneObject())
        animator.SetInteger(character->phonemeParameter, character->GetLipSyncFrame());
    // The expression is sent as its ID, and only for a character that uses expressions.
    if (character->useExpressions && !character->expressionParameter.empty())
        animator.SetInteger(character->expressionParameter, character->GetExpressionID());
}

// Named states

void AnimEngine_SpritesOstra::Declare(Char* _character) {
    // Sets the shared fields itself instead of calling the base version, which would select Script
    // turning and mark the character as not sprite based.
    character = _character;
    turningStyle = TurningStyle::Linear;
    isSpriteBased = true;
    updateHeadAlways = true;
}

PlayerData& AnimEngine_SpritesOstra::SavePlayerData(PlayerData& playerData, Player*) {
    return SaveClipNames(character, playerData);
}

void AnimEngine_SpritesOstra::LoadPlayerData(const PlayerData& playerData, Player*) {
    LoadClipNames(character, playerData);
}

NPCData& AnimEngine_SpritesOstra::SaveNPCData(NPCData& npcData, NPC*) {
    return SaveClipNames(character, npcData);
}

void AnimEngine_SpritesOstra::LoadNPCData(const NPCData& npcData, NPC*) {
    LoadClipNames(character, npcData);
}

// The last step for body and head clips alike. It expects a set character and a complete state
// name, with any direction suffix already added.
void AnimEngine_SpritesOstra::PlayCharAnim(const std::string& clip, int layer) {
    Ostra::Animator* animator = character->GetAnimator();
    if (animator == nullptr) return;
    if (character->crossfadeAnims) {
        // During a fade the wanted clip is still only the next state, so both are tested. With the
        // current state alone, a repeated request in mid-fade would start the fade again.
        if (animator->GetCurrentAnimatorStateInfo(layer).IsName(clip) ||
            animator->GetNextAnimatorStateInfo(layer).IsName(clip))
            return;
        animator->CrossFade(clip, character->animCrossfadeSpeed, layer);
    } else {
        animator->Play(clip, layer);
    }
}

// Body clips go to layer 0. With a direction, "walk" and the suffix "_R" give the state "walk_R",
// so the controller needs one state for each suffix in use.
void AnimEngine_SpritesOstra::PlayStandardAnim(const std::string& clip, bool includeDirection) {
    if (character == nullptr || character->GetAnimator() == nullptr || clip.empty()) return;
    PlayCharAnim(includeDirection ? clip + character->GetSpriteDirection(false) : clip, 0);
}

// Until TurnHead has stored a direction of its own, the head follows the body.
std::string AnimEngine_SpritesOstra::HeadSuffix() const {
    return headDirection.empty() ? character->GetSpriteDirection(false) : headDirection;
}

// Uses the head's suffix rather than the body's, so the body can play "walk_R" while the head
// layer plays "idle_D".
void AnimEngine_SpritesOstra::PlayHeadAnim(const std::string& clip, bool includeDirection) {
    if (character == nullptr || character->GetAnimator() == nullptr || clip.empty()) return;
    PlayCharAnim(includeDirection ? clip + HeadSuffix() : clip, character->headLayer);
}

void AnimEngine_SpritesOstra::PlaySeparateHead() {
    if (character->talkingAnimation != TalkingAnimation::Standard || !character->separateTalkingLayer) return;
    // Lip sync is chosen only with an animator at hand, because PlayLipSync uses it untested;
    // PlayHeadAnim makes that check itself.
    if (!character->isTalking())
        PlayHeadAnim(character->idleAnimSprite, true);
    else if (character->LipSyncSceneObject() && character->GetAnimator() != nullptr)
        PlayLipSync(true);
    else
        PlayHeadAnim(character->talkAnimSprite, true);
}

void AnimEngine_SpritesOstra::PlayLipSync(bool onlyHead) {
    Ostra::Animator* animator = character->GetAnimator();
    // For a talk clip "talk", a head facing "_D" and a body facing "_R", this gives "talk_D" on
    // the head layer or "talk_R" on the body.
    const std::string state =
        character->talkAnimSprite + (onlyHead ? HeadSuffix() : character->GetSpriteDirection(false));
    // Held still, so that the frame shown is the one the lip sync picks.
    animator->speed = 0.0f;
    animator->Play(state, onlyHead ? character->headLayer : 0, character->GetLipSyncNormalised());
    animator->speed = 1.0f;
}

// The head is refreshed even when the idle clip is empty, since PlayStandardAnim then merely
// returns.
void AnimEngine_SpritesOstra::PlayIdle() {
    if (character == nullptr) return;
    PlayStandardAnim(character->idleAnimSprite, character->spriteDirectionData().HasDirections());
    PlaySeparateHead();
}

void AnimEngine_SpritesOstra::PlayWalk() {
    if (character == nullptr) return;
    PlayStandardAnim(character->walkAnimSprite, character->spriteDirectionData().HasDirections());
    PlaySeparateHead();
}

void AnimEngine_SpritesOstra::PlayRun() {
    if (character == nullptr) return;
    // A character without a run clip walks instead. PlayWalk has then already updated the head,
    // hence the early return.
    if (character->runAnimSprite.empty()) {
        PlayWalk();
        return;
    }
    PlayStandardAnim(character->runAnimSprite, character->spriteDirectionData().HasDirections());
    PlaySeparateHead();
}

void AnimEngine_SpritesOstra::PlayTalk() {
    if (character == nullptr) return;
    // With a talking layer of its own, the body idles while the head talks.
    if (character->talkAnimSprite.empty() ||
        (character->talkingAnimation == TalkingAnimation::Standard && character->separateTalkingLayer)) {
        // PlayIdle ends in PlaySeparateHead, which is what starts the talk clip on the head layer.
        PlayIdle();
        return;
    }
    if (character->LipSyncSceneObject() && character->GetAnimator() != nullptr)
        PlayLipSync(false);
    else
        PlayStandardAnim(character->talkAnimSprite, true);
}

// Applies only to characters with a custom face. Head and mouth are independent of each other, and
// their clip names are used exactly as given, without a direction suffix.
void AnimEngine_SpritesOstra::ActionSpeechRun(ActionSpeech* action) {
    if (character == nullptr || action == nullptr ||
        character->talkingAnimation != TalkingAnimation::CustomFace)
        return;
    Ostra::Animator* animator = character->GetAnimator();
    if (animator == nullptr) return;
    if (action->play2DHeadAnim && !action->headClip2D.empty())
        animator->Play(action->headClip2D, action->headLayer);
    if (action->play2DMouthAnim && !action->mouthClip2D.empty())
        animator->Play(action->mouthClip2D, action->mouthLayer);
}

void AnimEngine_SpritesOstra::TurnHead(Ostra::Vector2 angles) {
    if (character == nullptr) return;
    // A locked character keeps its head in line with the body, whatever angle was asked for.
    if (character->lockDirection) {
        headDirection = character->GetSpriteDirection(false);
        return;
    }
    if (character->talkingAnimation != TalkingAnimation::Standard || !character->separateTalkingLayer) return;
    // The yaw is in radians and relative to the body, so it is turned into degrees and added to
    // the body's angle: 0.5 with a body at 90 gives about 118.6.
    const float angle = angles.x * 57.2958f + character->spriteAngle;
    headDirection = "_" + character->spriteDirectionData().GetDirectionalSuffix(angle);
    // When one side mirrors the other, only one side's clips are looked up, so the letter is
    // swapped: with LeftMirrorsRight, "_DL" becomes "_DR".
    if (character->frameFlipping == Kel_2DFrameFlipping::LeftMirrorsRight) {
        if (const size_t at = headDirection.find('L'); at != std::string::npos) headDirection[at] = 'R';
    } else if (character->frameFlipping == Kel_2DFrameFlipping::RightMirrorsLeft) {
        if (const size_t at = headDirection.find('R'); at != std::string::npos) headDirection[at] = 'L';
    }
}

// Parameters

void AnimEngine_SpritesOstraComplex::Declare(Char* _character) {
    character = _character;
    turningStyle = TurningStyle::Linear;
    isSpriteBased = true;
    updateHeadAlways = true;
    // The controller handles mirrored directions itself.
    character->frameFlipping = Kel_2DFrameFlipping::None;
}

// Needs a character with an animator, which PlayIdle checks. The turn parameter goes back to 0
// here, clearing the -1 or 1 left by an earlier turn.
void AnimEngine_SpritesOstraComplex::MoveStep() {
    Ostra::Animator* animator = character->GetAnimator();
    if (!character->moveSpeedParameter.empty())
        animator->SetFloat(character->moveSpeedParameter, character->GetMoveSpeed());
    if (!character->turnParameter.empty()) animator->SetFloat(character->turnParameter, 0.0f);
    TalkStep();
    DirectionStep();
}

void AnimEngine_SpritesOstraComplex::TalkStep() {
    SetTalkParameters(*character->GetAnimator());
}

// The angle is written whenever its parameter is named, but the direction number only for a
// character that has directions.
void AnimEngine_SpritesOstraComplex::DirectionStep() {
    Ostra::Animator* animator = character->GetAnimator();
    if (!character->angleParameter.empty())
        animator->SetFloat(character->angleParameter, character->spriteAngle);
    if (!character->directionParameter.empty() && character->spriteDirectionData().HasDirections())
        animator->SetInteger(character->directionParameter, character->GetSpriteDirectionInt(false));
}

void AnimEngine_SpritesOstraComplex::PlayIdle() {
    if (character == nullptr || character->GetAnimator() == nullptr) return;
    MoveStep();
}

// Idle, walk, run and talk share one update: the controller tells them apart by the move speed and
// the talking bool.
void AnimEngine_SpritesOstraComplex::PlayWalk() {
    PlayIdle();
}

void AnimEngine_SpritesOstraComplex::PlayRun() {
    PlayIdle();
}

void AnimEngine_SpritesOstraComplex::PlayTalk() {
    PlayIdle();
}

// Writes the height change alone and leaves speed, turn and direction as they were.
void AnimEngine_SpritesOstraComplex::PlayVertical() {
    if (character == nullptr || character->GetAnimator() == nullptr) return;
    if (!character->verticalMovementParameter.empty())
        character->GetAnimator()->SetFloat(character->verticalMovementParameter,
                                           character->GetHeightChange());
}

// Left is -1 and right is 1. The speed is set to 0 so that the controller sees a turn on the spot;
// the turn value stays until MoveStep runs again.
void AnimEngine_SpritesOstraComplex::PlayTurnLeft() {
    if (character == nullptr || character->GetAnimator() == nullptr) return;
    Ostra::Animator* animator = character->GetAnimator();
    if (!character->turnParameter.empty()) animator->SetFloat(character->turnParameter, -1.0f);
    TalkStep();
    if (!character->moveSpeedParameter.empty()) animator->SetFloat(character->moveSpeedParameter, 0.0f);
    DirectionStep();
}

void AnimEngine_SpritesOstraComplex::PlayTurnRight() {
    if (character == nullptr || character->GetAnimator() == nullptr) return;
    Ostra::Animator* animator = character->GetAnimator();
    if (!character->turnParameter.empty()) animator->SetFloat(character->turnParameter, 1.0f);
    TalkStep();
    if (!character->moveSpeedParameter.empty()) animator->SetFloat(character->moveSpeedParameter, 0.0f);
    DirectionStep();
}

void AnimEngine_SpritesOstraComplex::TurnHead(Ostra::Vector2 angles) {
    if (character == nullptr || character->GetAnimator() == nullptr || character->headYawParameter.empty())
        return;
    // One correction brings the angle back into a single turn as long as the sum is less than a
    // full turn outside it: a yaw of 1.0 with a body at 330 gives about 387.3, which becomes 27.3.
    float angle = angles.x * 57.29578f + character->spriteAngle;
    if (angle > 360.0f)
        angle -= 360.0f;
    else if (angle < 0.0f)
        angle += 360.0f;
    character->GetAnimator()->SetFloat(character->headYawParameter,
                                       Char::FlattenSpriteAngle(angle, character->angleSnapping));
}

// Outside toolkit

bool TilkaIntegration::PlayAnimation(const std::string&, int) {
    KelDebug::Log("The 'TilkaIsPresent' preprocessor is not defined - check your Build Settings.");
    // True tells PlayDirectional that the clip was played, so it does not try the plain name and
    // the message appears once for each request.
    return true;
}

// This engine has no head of its own to turn, so updateHeadAlways keeps its default of false.
void AnimEngine_SpritesTilka::Declare(Char* _character) {
    character = _character;
    turningStyle = TurningStyle::Linear;
    isSpriteBased = true;
}

// Tries the directional clip first, and the plain name only if the bridge refuses it. A frame of
// -1 is passed when lip sync picks none.
void AnimEngine_SpritesTilka::PlayDirectional(const std::string& clip, int frame) {
    if (character == nullptr || clip.empty()) return;
    if (!TilkaIntegration::PlayAnimation(clip + character->GetSpriteDirection(false), frame))
        TilkaIntegration::PlayAnimation(clip, frame);
}

void AnimEngine_SpritesTilka::PlayIdle() {
    if (character != nullptr) PlayDirectional(character->idleAnimSprite, -1);
}

void AnimEngine_SpritesTilka::PlayWalk() {
    if (character != nullptr) PlayDirectional(character->walkAnimSprite, -1);
}

// There is no fallback to the walk clip here: with an empty run clip nothing is played.
void AnimEngine_SpritesTilka::PlayRun() {
    if (character != nullptr) PlayDirectional(character->runAnimSprite, -1);
}

void AnimEngine_SpritesTilka::PlayTalk() {
    if (character == nullptr) return;
    PlayDirectional(character->talkAnimSprite,
                    character->LipSyncSceneObject() ? character->GetLipSyncFrame() : -1);
}

PlayerData& AnimEngine_SpritesTilka::SavePlayerData(PlayerData& playerData, Player*) {
    return SaveClipNames(character, playerData);
}

void AnimEngine_SpritesTilka::LoadPlayerData(const PlayerData& playerData, Player*) {
    LoadClipNames(character, playerData);
}

NPCData& AnimEngine_SpritesTilka::SaveNPCData(NPCData& npcData, NPC*) {
    return SaveClipNames(character, npcData);
}

void AnimEngine_SpritesTilka::LoadNPCData(const NPCData& npcData, NPC*) {
    LoadClipNames(character, npcData);
}

} // namespace Kel
