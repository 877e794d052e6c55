#pragma once

#include "characters/Char.h"

#include <optional>
#include <vector>

namespace Ostra {
class Renderer;
}

namespace Kel {

class NPCData;
class Player;
struct CharacterRecordState;
template <class Record> struct CharacterRecordNames;

// A character that is not played: it can follow another character (or the active player) at a
// distance, step out of the player's way, and hide from view.
class NPC : public Char {
public:
    std::string_view TypeName() const override { return "Kel.NPC"; }

    void Awake() override;
    void _Update() override;

    // Starts following; a missing target or a frequency, distance or maximum distance of 0 or less
    // stops following instead, with a warning.
    void FollowAssign(Char* _followTarget, bool _followTargetIsPlayer, float _followFrequency,
                      float _followDistance, float _followDistanceMax, bool _faceWhenIdle = false,
                      bool _followRandomDirection = false, bool _followAcrossScenes = false);
    void StopFollowing();
    Char* GetFollowTarget() const { return followTarget.Get(); }
    // Halts and jumps out of view (100, -100, 100) away.
    void HideFromView(Player* player = nullptr);
    void TurnOn();
    void TurnOff();

    NPCData& SaveData(NPCData& npcData);
    void LoadData(const NPCData& data);

    bool moveOutOfPlayersWay = false;
    bool isEvadingPlayer = false;
    float minPlayerDistance = 0.0f;
    Ostra::Ref<Char> followTarget;
    bool followTargetIsPlayer = false;
    float followFrequency = 0.0f;
    float followUpdateTimer = 0.0f;
    float followDistance = 0.0f;
    float followDistanceMed = 0.0f;
    float followDistanceMax = 0.0f;
    bool followFaceWhenIdle = false;
    bool followRandomDirection = false;
    bool followAcrossScenes = false;
    // Layer numbers of the settings' hotspot and deactivated layers; -1 when not named.
    int LayerOn = -1;
    int LayerOff = -1;

protected:
    // The NPC's own work of a frame, before the character's step.
    void NPCUpdate();
    // The sorting-map follower and the renderer of the sprite child, else the root's own.
    FollowSortingMap* SortingFollower() const;
    Ostra::Renderer* SortingRenderer() const;

    // The character state that a player's and an NPC's record both keep, through the record's own
    // names. `owner` names the character in warnings ("NPC Bob", "Player").
    template <class Record>
    void SaveCharacterState(Record& record, const CharacterRecordNames<Record>& names);
    template <class Record>
    void LoadCharacterState(const Record& record, const CharacterRecordNames<Record>& names);
    void SaveHeadAndSortingMap(CharacterRecordState& record, const std::string& owner) const;
    // False when a kept target cannot be saved for want of an ID: the record's follow data is then
    // left as it was.
    bool SaveFollow(CharacterRecordState& record, bool keepTarget) const;
    void LoadFollow(const CharacterRecordState& record, bool acrossScenes);
    void LoadHeadSortingAndDirections(const CharacterRecordState& record);

private:
    void StayAwayFromPlayer();
    // The route that takes the character out of the player's way in that direction, if any.
    std::optional<std::vector<Ostra::Vector3>> TryNavPoint(Ostra::Vector3 direction) const;
    float FollowCheckDistance();
    void FollowCheckDistanceMax(float distance);
    void FollowUpdate();
};

} // namespace Kel
