#include "characters/AnimEngine_Legacy.h"

#include "actions/ActionSpeech.h"

#include "actionlists/AssetLoader.h"
#include "characters/Char.h"
#include "characters/Player.h"
#include "core/KelGame.h"
#include "core/Statics.h"
#include "persistence/PlayerData.h"
#include "platform/Animation.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace Kel {

OSTRA_REGISTER_TYPE(AnimEngine, AnimEngine_Legacy, "AnimEngine_Legacy")
KEL_REGISTER_RESET(AnimEngine_Legacy::ResetClipNames)

std::string AnimEngine_Legacy::lastClipName;
std::map<int, std::string> AnimEngine_Legacy::animationStateDict;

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
        if (state != nullptr && state->enabled) return;
    }
    KelGame::PlayAnimClip(animation, 0, clip, Ostra::AnimationBlendMode::Blend,
                          doLoop ? Ostra::WrapMode::Loop : Ostra::WrapMode::Once,
                          character->animCrossfadeSpeed, nullptr, reverse);
}

void AnimEngine_Legacy::PlayIdle() {
    if (character != nullptr) PlayStandardAnim(character->idleAnim, true, false);
}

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
    if (auto* player = dynamic_cast<Player*>(character); player != nullptr && player->jumpAnim) {
        PlayStandardAnim(player->jumpAnim, false, false);
        return;
    }
    PlayIdle();
}

void AnimEngine_Legacy::PlayTurnLeft() {
    if (character == nullptr) return;
    if (character->turnLeftAnim)
        PlayStandardAnim(character->turnLeftAnim, true, false);
    else
        PlayIdle();
}

void AnimEngine_Legacy::PlayTurnRight() {
    if (character == nullptr) return;
    if (character->turnRightAnim)
        PlayStandardAnim(character->turnRightAnim, true, false);
    else
        PlayIdle();
}

// Head

void AnimEngine_Legacy::Look(const std::shared_ptr<Ostra::AnimationClip>& clip, int layer, float weight) {
    Ostra::Animation* animation = character->GetAnimation();
    // Held on its last frame, so the weight alone says how far the head turns.
    KelGame::PlayAnimClipFrame(animation, layer, clip, Ostra::AnimationBlendMode::Additive,
                               Ostra::WrapMode::ClampForever, 0.0f, character->neckBone.Get(), 1.0f);
    if (Ostra::AnimationState* state = animation->GetState(clip->name())) {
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
    if (character == nullptr || action == nullptr ||
        character->talkingAnimation != TalkingAnimation::CustomFace ||
        (!action->headClip && !action->mouthClip))
        return;
    Ostra::Animation* animation = character->GetAnimation();
    if (animation == nullptr) return;
    KelGame::CleanUnusedClips(animation);
    const std::pair<AnimLayer, const std::shared_ptr<Ostra::AnimationClip>*> clips[] = {
        {AnimLayer::Head, &action->headClip}, {AnimLayer::Mouth, &action->mouthClip}};
    for (const auto& [layer, clip] : clips) {
        if (!*clip) continue;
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

void AnimEngine_Legacy::TurnHead(Ostra::Vector2 angles) {
    if (character == nullptr || character->GetAnimation() == nullptr) return;
    const float yaw = angles.x, pitch = angles.y;
    const int neck = KelGame::GetAnimLayerInt(AnimLayer::Neck);
    if (character->headLookLeftAnim && character->headLookRightAnim) {
        if (yaw < 0.0f) {
            StopClip(character->headLookRightAnim);
            Look(character->headLookLeftAnim, neck, -yaw);
        } else {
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
    if (player == nullptr) return playerData;
    playerData.playerIdleAnim = AssetLoader::GetAssetInstanceID(player->idleAnim.get());
    playerData.playerWalkAnim = AssetLoader::GetAssetInstanceID(player->walkAnim.get());
    playerData.playerRunAnim = AssetLoader::GetAssetInstanceID(player->runAnim.get());
    playerData.playerTalkAnim = AssetLoader::GetAssetInstanceID(player->talkAnim.get());
    return playerData;
}

void AnimEngine_Legacy::LoadPlayerData(const PlayerData& playerData, Player* player) {
    if (player == nullptr) return;
    player->idleAnim = AssetLoader::RetrieveAsset(player->idleAnim, playerData.playerIdleAnim);
    player->walkAnim = AssetLoader::RetrieveAsset(player->walkAnim, playerData.playerWalkAnim);
    player->runAnim = AssetLoader::RetrieveAsset(player->runAnim, playerData.playerRunAnim);
    player->talkAnim = AssetLoader::RetrieveAsset(player->talkAnim, playerData.playerTalkAnim);
}

} // namespace Kel
