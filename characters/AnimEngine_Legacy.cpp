/*
 * Plays animation clips directly on the character's Animation component, with no controller in
 * between. Standard clips such as idle and walk go through one function that leaves an already
 * active clip alone, while head turns and speech add clips on separate layers. Animation actions
 * start their effect on the first run call and are polled on later ones through isRunning,
 * returning the time to wait or zero when done; their skip versions go straight to the end result.
 * Clip names are looked up through a static cache shared by all instances. Base layer custom clips
 * also switch the character's state to Custom, which must return to Idle when they end.
 */
#include "characters/AnimEngine_Legacy.h"

#include "actions/ActionSpeech.h"

#include "actionlists/AssetLoader.h"
#include "actions/ActionAnim.h"
#include "actions/ActionCharAnim.h"
#include "actions/ActionCharRender.h"
#include "actions/ActionLookup.h"
#include "characters/Char.h"
#include "characters/Player.h"
#include "characters/Shapeable.h"
#include "core/KelGame.h"
#include "core/Statics.h"
#include "persistence/PlayerData.h"
#include "platform/Animation.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace Kel {

// The second registration hands over ResetClipNames so that the static name cache below can be
// emptied from outside.
OSTRA_REGISTER_TYPE(AnimEngine, AnimEngine_Legacy, "AnimEngine_Legacy")
KEL_REGISTER_RESET(AnimEngine_Legacy::ResetClipNames)

std::string AnimEngine_Legacy::lastClipName;
// Maps a clip's instance ID to its name. Being static, it outlives any single engine and serves
// all characters at once.
std::map<int, std::string> AnimEngine_Legacy::animationStateDict;

// Reads the clip's name once and then answers from the cache. A clip with ID 42 named Walk is
// stored on the first call, and the second call finds 42 without asking the clip again. A name
// that was stored empty is read afresh. A later rename goes unnoticed until ResetClipNames runs.
// Null gives an empty string and leaves lastClipName as it was.
std::string AnimEngine_Legacy::NonAllocAnimationClipName(const Ostra::AnimationClip* clip) {
    if (clip == nullptr) return "";
    const auto it = animationStateDict.find(clip->GetInstanceID());
    if (it == animationStateDict.end()) {
        lastClipName = clip->name();
        animationStateDict.emplace(clip->GetInstanceID(), lastClipName);
    } else if (it->second.empty()) {
        lastClipName = clip->name();
        it->second = lastClipName;
    } else {
        lastClipName = it->second;
    }
    return lastClipName;
}

void AnimEngine_Legacy::ResetClipNames() {
    lastClipName.clear();
    animationStateDict.clear();
}

// Standard clips

void AnimEngine_Legacy::PlayStandardAnim(const std::shared_ptr<Ostra::AnimationClip>& clip, bool doLoop,
                                         bool reverse) {
    if (character == nullptr) return;
    Ostra::Animation* animation = character->GetAnimation();
    if (animation == nullptr) return;
    if (clip) {
        const Ostra::AnimationState* state = animation->GetState(NonAllocAnimationClipName(clip.get()));
        // Returning here lets the play methods be called repeatedly: without it each call would
        // start the same clip over and it would never get past its beginning.
        if (state != nullptr && state->enabled) return;
    }
    // Standard clips share layer 0 and the character's own cross-fade time, so a new one takes
    // over from the last.
    KelGame::PlayAnimClip(animation, 0, clip, Ostra::AnimationBlendMode::Blend,
                          doLoop ? Ostra::WrapMode::Loop : Ostra::WrapMode::Once,
                          character->animCrossfadeSpeed, nullptr, reverse);
}

void AnimEngine_Legacy::PlayIdle() {
    if (character != nullptr) PlayStandardAnim(character->idleAnim, true, false);
}

// Walking and running use the same clip in both directions and play it backwards while the
// character is reversing, so no separate backward clips are needed.
void AnimEngine_Legacy::PlayWalk() {
    if (character != nullptr) PlayStandardAnim(character->walkAnim, true, character->IsReversing());
}

void AnimEngine_Legacy::PlayRun() {
    if (character != nullptr) PlayStandardAnim(character->runAnim, true, character->IsReversing());
}

void AnimEngine_Legacy::PlayTalk() {
    if (character != nullptr) PlayStandardAnim(character->talkAnim, true, false);
}

void AnimEngine_Legacy::PlayJump() {
    if (character == nullptr) return;
    // Only Player has a jump clip. For any other character the cast gives null and PlayOrIdle
    // shows the idle clip instead.
    const auto* player = dynamic_cast<Player*>(character);
    PlayOrIdle(player != nullptr ? player->jumpAnim : nullptr, false);
}

// Turn clips loop, since the length of a turn isn't known here; the next standard clip replaces
// them.
void AnimEngine_Legacy::PlayTurnLeft() {
    if (character != nullptr) PlayOrIdle(character->turnLeftAnim, true);
}

void AnimEngine_Legacy::PlayTurnRight() {
    if (character != nullptr) PlayOrIdle(character->turnRightAnim, true);
}

// Falls back to idle when the clip is unset, so that a character without a jump or turn clip
// doesn't go on showing whatever played before.
void AnimEngine_Legacy::PlayOrIdle(const std::shared_ptr<Ostra::AnimationClip>& clip, bool doLoop) {
    if (clip)
        PlayStandardAnim(clip, doLoop, false);
    else
        PlayIdle();
}

// Head

void AnimEngine_Legacy::Look(const std::shared_ptr<Ostra::AnimationClip>& clip, int layer, float weight) {
    // Relies on TurnHead having checked the character, its Animation and the clip; there are no
    // null checks here or in StopClip.
    Ostra::Animation* animation = character->GetAnimation();
    // Held on its last frame, so the weight alone says how far the head turns.
    KelGame::PlayAnimClipFrame(animation, layer, clip, Ostra::AnimationBlendMode::Additive,
                               Ostra::WrapMode::ClampForever, 0.0f, character->neckBone.Get(), 1.0f);
    if (Ostra::AnimationState* state = animation->GetState(clip->name())) {
        // The weight is set after the clip has been placed, and a speed of zero keeps it on that
        // frame. A weight of 0.4 shows four tenths of the full head turn.
        state->weight = weight;
        state->speed = 0.0f;
    }
}

void AnimEngine_Legacy::StopClip(const std::shared_ptr<Ostra::AnimationClip>& clip) {
    character->GetAnimation()->Stop(clip->name());
}

namespace {

// The custom face clips of a speech action, played once on the head and mouth layers.
void PlaySpeechClips(Char* character, const ActionSpeech* action, bool atEnd) {
    // Custom clips apply only to characters set to CustomFace, and one clip is enough. With
    // neither set, the function leaves before touching the Animation.
    if (character == nullptr || action == nullptr ||
        character->talkingAnimation != TalkingAnimation::CustomFace ||
        (!action->headClip && !action->mouthClip))
        return;
    Ostra::Animation* animation = character->GetAnimation();
    if (animation == nullptr) return;
    KelGame::CleanUnusedClips(animation);
    // Holds pointers to the action's own clip members, which avoids copying the shared pointers.
    // The pairs are used only within this call, while the action is still alive.
    const std::pair<AnimLayer, const std::shared_ptr<Ostra::AnimationClip>*> clips[] = {
        {AnimLayer::Head, &action->headClip}, {AnimLayer::Mouth, &action->mouthClip}};
    for (const auto& [layer, clip] : clips) {
        if (!*clip) continue;
        // Skipping places the clip at position 1.0, its end, instead of playing up to it. Both
        // paths use the neck bone and the same layer, so a skipped line leaves its clip where a
        // played one would have been.
        if (atEnd)
            KelGame::PlayAnimClipFrame(animation, KelGame::GetAnimLayerInt(layer), *clip,
                                       Ostra::AnimationBlendMode::Additive, Ostra::WrapMode::Once, 0.0f,
                                       character->neckBone.Get(), 1.0f);
        else
            KelGame::PlayAnimClip(animation, KelGame::GetAnimLayerInt(layer), *clip,
                                  Ostra::AnimationBlendMode::Additive, Ostra::WrapMode::Once, 0.0f,
                                  character->neckBone.Get(), false);
    }
}

} // namespace

void AnimEngine_Legacy::ActionSpeechRun(ActionSpeech* action) {
    PlaySpeechClips(character, action, false);
}

void AnimEngine_Legacy::ActionSpeechSkip(ActionSpeech* action) {
    PlaySpeechClips(character, action, true);
}

// Turns the head with up to two additive clips, one per axis, on neighbouring layers so that yaw
// and pitch add up. Each axis works only if both of its clips are set. Angles of (-0.3, 0.5) stop
// the right and down clips, then show left at weight 0.3 on the neck layer and up at 0.5 on the
// next.
void AnimEngine_Legacy::TurnHead(Ostra::Vector2 angles) {
    if (character == nullptr || character->GetAnimation() == nullptr) return;
    const float yaw = angles.x, pitch = angles.y;
    const int neck = KelGame::GetAnimLayerInt(AnimLayer::Neck);
    if (character->headLookLeftAnim && character->headLookRightAnim) {
        if (yaw < 0.0f) {
            // The opposite clip has to stop first: both are additive on one layer, and a leftover
            // would pull the head back the other way.
            StopClip(character->headLookRightAnim);
            Look(character->headLookLeftAnim, neck, -yaw);
        } else {
            // Zero lands in this branch too. The left clip is stopped here and the right one
            // below, leaving the head straight.
            StopClip(character->headLookLeftAnim);
            if (yaw > 0.0f)
                Look(character->headLookRightAnim, neck, yaw);
            else
                StopClip(character->headLookRightAnim);
        }
    }
    if (character->headLookUpAnim && character->headLookDownAnim) {
        if (pitch < 0.0f) {
            StopClip(character->headLookUpAnim);
            Look(character->headLookDownAnim, neck + 1, -pitch);
        } else {
            StopClip(character->headLookDownAnim);
            if (pitch > 0.0f)
                Look(character->headLookUpAnim, neck + 1, pitch);
            else
                StopClip(character->headLookUpAnim);
        }
    }
}

// Save records

PlayerData& AnimEngine_Legacy::SavePlayerData(PlayerData& playerData, Player* player) {
    // Clips are recorded as asset IDs. Only the idle, walk, run and talk clips are covered; jump,
    // turn and head clips aren't part of the record.
    if (player == nullptr) return playerData;
    playerData.playerIdleAnim = AssetLoader::GetAssetInstanceID(player->idleAnim.get());
    playerData.playerWalkAnim = AssetLoader::GetAssetInstanceID(player->walkAnim.get());
    playerData.playerRunAnim = AssetLoader::GetAssetInstanceID(player->runAnim.get());
    playerData.playerTalkAnim = AssetLoader::GetAssetInstanceID(player->talkAnim.get());
    return playerData;
}

void AnimEngine_Legacy::LoadPlayerData(const PlayerData& playerData, Player* player) {
    if (player == nullptr) return;
    // The player's present clip goes in together with the saved ID, and the result replaces it.
    // Each field must pair with the one SavePlayerData filled.
    player->idleAnim = AssetLoader::RetrieveAsset(player->idleAnim, playerData.playerIdleAnim);
    player->walkAnim = AssetLoader::RetrieveAsset(player->walkAnim, playerData.playerWalkAnim);
    player->runAnim = AssetLoader::RetrieveAsset(player->runAnim, playerData.playerRunAnim);
    player->talkAnim = AssetLoader::RetrieveAsset(player->talkAnim, playerData.playerTalkAnim);
}

// Animation actions

namespace {

// Anything that is neither Loop nor PlayOnceAndClamp plays once. That includes an unexpected
// number, which matters because BasePlayCustom casts playModeBase to this type unchecked.
Ostra::WrapMode WrapFrom(AnimPlayMode playMode) {
    switch (playMode) {
    case AnimPlayMode::Loop:
        return Ostra::WrapMode::Loop;
    case AnimPlayMode::PlayOnceAndClamp:
        return Ostra::WrapMode::ClampForever;
    case AnimPlayMode::PlayOnce:
        break;
    }
    return Ostra::WrapMode::Once;
}

// Picks the bone whose part of the skeleton a layer affects. Base returns null and so isn't
// limited to one, while neck, head, face and mouth all share the neck bone.
Ostra::Transform* MixingBone(Char& character, AnimLayer layer) {
    switch (layer) {
    case AnimLayer::Base:
        return nullptr;
    case AnimLayer::UpperBody:
        return character.upperBodyBone.Get();
    case AnimLayer::LeftArm:
        return character.leftArmBone.Get();
    case AnimLayer::RightArm:
        return character.rightArmBone.Get();
    case AnimLayer::Neck:
    case AnimLayer::Head:
    case AnimLayer::Face:
    case AnimLayer::Mouth:
        break;
    }
    return character.neckBone.Get();
}

void SetStandardClip(Char& character, const ActionCharAnim& action) {
    // Without a clip the standard one stays as it is, yet the speed and sound below are still
    // applied, so an action can change those alone.
    if (action.clip) {
        switch (action.standard) {
        case AnimStandard::Idle:
            character.idleAnim = action.clip;
            break;
        case AnimStandard::Walk:
            character.walkAnim = action.clip;
            break;
        case AnimStandard::Run:
            character.runAnim = action.clip;
            break;
        case AnimStandard::Talk:
            character.talkAnim = action.clip;
            break;
        }
    }
    action.ApplyStandardSpeedAndSound(character);
}

// The idle and walk clips are the character's own: a stop request leaves them playing.
bool IsStoppable(const Char& character, const ActionCharAnim& action) {
    // Compares pointers, so only the very clip assigned to the character is protected. Run and
    // talk clips can be stopped, and an unset clip never can.
    return action.clip && action.clip != character.idleAnim && action.clip != character.walkAnim;
}

// Fades a clip to zero weight, ignoring a null argument or a clip that has no state on this
// Animation. Callers can therefore use it without checking first; skips pass a fade time of zero
// to drop the clip at once.
void BlendOut(Ostra::Animation* animation, const Ostra::AnimationClip* clip, float fadeTime) {
    if (animation == nullptr || clip == nullptr) return;
    const std::string name = AnimEngine_Legacy::NonAllocAnimationClipName(clip);
    if (animation->GetState(name) != nullptr) animation->Blend(name, 0.0f, fadeTime);
}

} // namespace

void AnimEngine_Legacy::ActionCharAnimAssignValues(ActionCharAnim* action,
                                                   std::vector<ActionParameter>* parameters) {
    // ResetToIdle uses no clip, so there is nothing to resolve. Otherwise the result overwrites
    // the action's clip, which the run and skip code then reads.
    if (action->method != AnimMethodChar::ResetToIdle)
        action->clip = ActionLookup::Asset(parameters, action->clipParameterID, action->clip);
}

// Prepares a full-body clip and does nothing on other layers. It overwrites the action's blend and
// play modes, so it must come before any code that reads them. The Custom state set here has to be
// undone once the clip is over.
void AnimEngine_Legacy::BasePlayCustom(ActionCharAnim* action) {
    if (action->layer != AnimLayer::Base) return;
    character->charState = CharState::Custom;
    action->blendMode = Ostra::AnimationBlendMode::Blend;
    action->playMode = static_cast<AnimPlayMode>(action->playModeBase);
}

// Called repeatedly while it returns a time above zero. A waited-for custom clip starts on the
// first call, which returns defaultPauseTime; later calls return the same until the clip ends, and
// the last one tidies up, clears isRunning and returns zero.
float AnimEngine_Legacy::ActionCharAnimRun(ActionCharAnim* action) {
    if (character == nullptr) return 0.0f;
    Ostra::Animation* animation = character->GetAnimation();
    if (!action->isRunning) {
        action->isRunning = true;
        switch (action->method) {
        case AnimMethodChar::PlayCustom:
            if (!action->clip) break;
            KelGame::CleanUnusedClips(animation);
            BasePlayCustom(action);
            KelGame::PlayAnimClip(animation, KelGame::GetAnimLayerInt(action->layer), action->clip,
                                  action->blendMode, WrapFrom(action->playMode), action->fadeTime,
                                  MixingBone(*character, action->layer), false);
            break;
        case AnimMethodChar::StopCustom:
            if (IsStoppable(*character, *action)) BlendOut(animation, action->clip.get(), action->fadeTime);
            break;
        case AnimMethodChar::ResetToIdle:
            character->ResetBaseClips();
            character->charState = CharState::Idle;
            KelGame::CleanUnusedClips(animation);
            break;
        case AnimMethodChar::SetStandard:
            SetStandardClip(*character, *action);
            break;
        }
        // Waiting needs both willWait and a clip. A stop lasts as long as its fade, while a played
        // clip is polled because its end has to be detected. Resetting and changing standards take
        // effect at once.
        if (action->willWait && action->clip) {
            if (action->method == AnimMethodChar::StopCustom) return action->fadeTime;
            if (action->method == AnimMethodChar::PlayCustom) return Action::defaultPauseTime;
        }
        return 0.0f;
    }
    const std::string name = NonAllocAnimationClipName(action->clip.get());
    if (animation != nullptr && action->clip) {
        const Ostra::AnimationState* state = animation->GetState(name);
        // Waits for one pass through the clip: at 0.7 it asks for another pause, while at 1.0 it
        // is finished even if the state is still playing, as a looping or clamped clip may be.
        if (state != nullptr && state->normalizedTime() < 1.0f && animation->IsPlaying(name))
            return Action::defaultPauseTime;
    }
    action->isRunning = false;
    // Loops and clamped clips are meant to stay visible, so only a single play is faded out.
    if (action->playMode == AnimPlayMode::PlayOnce) BlendOut(animation, action->clip.get(), action->fadeTime);
    // Hands the body back from Custom to the standard clips. Clips on other layers never changed
    // the state and leave it alone.
    if (action->method == AnimMethodChar::PlayCustom && action->layer == AnimLayer::Base) {
        character->charState = CharState::Idle;
        character->ResetBaseClips();
    }
    KelGame::CleanUnusedClips(animation);
    return 0.0f;
}

void AnimEngine_Legacy::ActionCharAnimSkip(ActionCharAnim* action) {
    if (character == nullptr) return;
    Ostra::Animation* animation = character->GetAnimation();
    switch (action->method) {
    case AnimMethodChar::PlayCustom:
        if (!action->clip) break;
        // Has to precede the test below, because on the base layer it replaces playMode with the
        // base setting.
        BasePlayCustom(action);
        if (action->playMode != AnimPlayMode::PlayOnce) {
            KelGame::CleanUnusedClips(animation);
            // A looping or clamped clip would still be showing after a normal run, so the skip
            // puts it on its final frame.
            KelGame::PlayAnimClipFrame(animation, KelGame::GetAnimLayerInt(action->layer), action->clip,
                                       action->blendMode, WrapFrom(action->playMode), action->fadeTime,
                                       MixingBone(*character, action->layer), 1.0f);
        } else {
            // A clip played once would already be over, so it isn't shown at all. On the base
            // layer the Custom state set just above is undone straight away and the character ends
            // in Idle.
            if (action->layer == AnimLayer::Base) {
                character->charState = CharState::Idle;
                character->ResetBaseClips();
            }
            KelGame::CleanUnusedClips(animation);
        }
        break;
    case AnimMethodChar::StopCustom:
        if (IsStoppable(*character, *action)) BlendOut(animation, action->clip.get(), 0.0f);
        break;
    case AnimMethodChar::ResetToIdle:
        character->ResetBaseClips();
        character->charState = CharState::Idle;
        KelGame::CleanUnusedClips(animation);
        break;
    case AnimMethodChar::SetStandard:
        SetStandardClip(*character, *action);
        break;
    }
}

std::string AnimEngine_Legacy::ActionAnimLabel(ActionAnim* action) {
    const Ostra::Animation* animation = action->_anim.Get();
    if (animation == nullptr) return "";
    std::string label = animation->sceneObject().name();
    // Playing a clip named Open on an object named Gate reads "Gate - Play Open". If no clip is
    // set, only the object's name is shown.
    if (action->method == AnimMethod::PlayCustom && action->clip)
        label += " - Play " + action->clip->name();
    else if (action->method == AnimMethod::StopCustom && action->clip)
        label += " - Stop " + action->clip->name();
    else if (action->method == AnimMethod::BlendShape)
        label += " - Shapekey";
    return label;
}

void AnimEngine_Legacy::ActionAnimAssignValues(ActionAnim* action, std::vector<ActionParameter>* parameters) {
    // The same parameter and constant IDs point to a shape object for blend shapes and to an
    // Animation otherwise, so only the one that the method needs is resolved.
    if (action->method == AnimMethod::BlendShape) {
        action->runtimeShapeObject = Action::AssignFile<Shapeable>(
            parameters, action->parameterID, action->constantID, action->shapeObject.Get(), true);
        return;
    }
    action->runtimeAnim = Action::AssignFile<Ostra::Animation>(parameters, action->parameterID,
                                                               action->constantID, action->_anim.Get(), true);
    action->clip = ActionLookup::Asset(parameters, action->clipParameterID, action->clip);
}

// Follows the same start-then-poll pattern as ActionCharAnimRun, but for an Animation on any
// object: clips go on layer 0 with no mixing bone, and no character state is involved.
float AnimEngine_Legacy::ActionAnimRun(ActionAnim* action) {
    Ostra::Animation* animation = action->runtimeAnim.Get();
    Shapeable* shapeable = action->runtimeShapeObject.Get();
    if (!action->isRunning) {
        action->isRunning = true;
        switch (action->method) {
        case AnimMethod::BlendShape:
            // A negative key means no shape is selected. As with a missing target or clip in the
            // other cases, nothing happens and no wait is asked for.
            if (action->shapeKey < 0 || shapeable == nullptr) return 0.0f;
            shapeable->Change(action->shapeKey, action->shapeValue, action->fadeTime);
            return action->willWait ? action->fadeTime : 0.0f;
        case AnimMethod::StopCustom:
            if (animation == nullptr || !action->clip) return 0.0f;
            KelGame::CleanUnusedClips(animation);
            BlendOut(animation, action->clip.get(), action->fadeTime);
            break;
        case AnimMethod::PlayCustom:
            if (animation == nullptr || !action->clip) return 0.0f;
            KelGame::CleanUnusedClips(animation);
            KelGame::PlayAnimClip(animation, 0, action->clip, action->blendMode, WrapFrom(action->playMode),
                                  action->fadeTime, nullptr, false);
            break;
        }
        return action->willWait ? Action::defaultPauseTime : 0.0f;
    }
    // Only a played clip is polled, and by IsPlaying alone rather than by its position, so a
    // looping clip holds the action for as long as it keeps playing. A stop or a shape change ends
    // on the second call.
    if (action->method == AnimMethod::PlayCustom && animation != nullptr && action->clip &&
        animation->IsPlaying(NonAllocAnimationClipName(action->clip.get())))
        return Action::defaultPauseTime;
    action->isRunning = false;
    return 0.0f;
}

void AnimEngine_Legacy::ActionAnimSkip(ActionAnim* action) {
    Ostra::Animation* animation = action->runtimeAnim.Get();
    switch (action->method) {
    case AnimMethod::BlendShape:
        // Uses the same key check as the run, with a fade of zero so that the shape reaches its
        // value immediately.
        if (Shapeable* shapeable = action->runtimeShapeObject.Get();
            shapeable != nullptr && action->shapeKey >= 0)
            shapeable->Change(action->shapeKey, action->shapeValue, 0.0f);
        break;
    case AnimMethod::StopCustom:
        if (animation == nullptr || !action->clip) break;
        KelGame::CleanUnusedClips(animation);
        BlendOut(animation, action->clip.get(), 0.0f);
        break;
    case AnimMethod::PlayCustom:
        if (animation == nullptr || !action->clip) break;
        KelGame::CleanUnusedClips(animation);
        // Every play mode is placed on its last frame here, unlike the character version, which
        // leaves out clips that play once.
        KelGame::PlayAnimClipFrame(animation, 0, action->clip, action->blendMode, WrapFrom(action->playMode),
                                   0.0f, nullptr, 1.0f);
        break;
    }
}

float AnimEngine_Legacy::ActionCharRenderRun(ActionCharRender* action) {
    RenderScaleLock(action);
    return 0.0f;
}

} // namespace Kel
