#pragma once

#include "characters/Paths.h"
#include "core/KelEnums.h"
#include "platform/Timeline.h"
#include "platform/Vector.h"

#include <memory>

namespace Kel {

class Char;
class CharacterAnimation2DShot;

// Plays a sprite character's idle, walk, run or talk animation by how it moves while the clip
// plays, and turns it to the way it walks or to a fixed direction.
class CharacterAnimation2DBehaviour : public Ostra::PlayableBehaviour {
public:
    void Init(CharDirection _charDirection, bool _turnInstantly, CharacterAnimation2DShot* _activeShot,
              bool _forceDirection, PathSpeed _moveSpeed);

    void ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData& info,
                      Ostra::Object* playerData) override;
    void OnBehaviourPause(Ostra::Playable& playable, const Ostra::FrameData& info) override;
    // On: the character's animation is this clip's; off: it is released when it still is.
    void SetOverrideState(bool on);

    CharDirection charDirection = CharDirection::Down;
    bool turnInstantly = false;
    Ostra::Ref<CharacterAnimation2DShot> activeShot;
    bool forceDirection = false;
    PathSpeed moveSpeed = PathSpeed::Walk;
    // Zero: no position recorded yet.
    Ostra::Vector3 lastFramePosition;
    Ostra::Ref<Char> character;
};

// A clip that animates a sprite character by its movement.
class CharacterAnimation2DShot : public Ostra::PlayableAsset {
public:
    using Ostra::PlayableAsset::PlayableAsset;
    std::string_view TypeName() const override { return "Kel.CharacterAnimation2DShot"; }
    std::shared_ptr<Ostra::PlayableBehaviour> CreatePlayable(Ostra::PlayableGraph& graph,
                                                             Ostra::SceneObject& owner) override;

    bool forceDirection = false;
    CharDirection charDirection = CharDirection::Down;
    bool turnInstantly = false;
    PathSpeed moveSpeed = PathSpeed::Walk;
};

// A track of 2D animation clips, bound to a character or a scene object carrying one; its clips
// are played one by one, without a mixer of their own.
class CharacterAnimation2DTrack : public Ostra::TrackAsset {
public:
    using Ostra::TrackAsset::TrackAsset;
    std::string_view TypeName() const override { return "Kel.CharacterAnimation2DTrack"; }
};

} // namespace Kel
