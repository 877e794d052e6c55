/*
 * Saves an object's placement and parent as TransformData, restores them, and gives spawned
 * objects an identity of their own. Saving reads the transform in the chosen space and, if asked,
 * records the parent as a character's hand or as a Constant ID. Loading rebuilds the parent link
 * first and then sets the placement under it. OnSpawn relies on a search through live identities
 * and stored records, so that a new number does not claim another object's saved data.
 */
#include "persistence/RememberTransform.h"

#include "characters/NPC.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/LevelStorage.h"
#include "persistence/SavedPlacement.h"
#include "persistence/SingleLevelData.h"
#include "platform/Object.h"
#include "platform/Transform.h"

#include <set>

namespace Kel {

namespace {

// Without a settings manager, switching counts as not allowed.
bool PlayerSwitchingAllowed() {
    auto settings = KickStarter::settingsManager();
    return settings != nullptr && settings->playerSwitching == PlayerSwitching::Allow;
}

Ostra::Transform* HandBone(Char& holder, Hand hand) {
    return hand == Hand::Left ? holder.leftHandBone.Get() : holder.rightHandBone.Get();
}

} // namespace

TransformData RememberTransform::SaveTransformData() {
    TransformData data;
    data.objectID = constantID;
    data.savePrevented = savePrevented;

    Ostra::Transform& own = transform();
    Ostra::Vector3 location;
    Ostra::Vector3 rotation;
    if (transformSpace == GlobalLocal::Global) {
        location = own.position();
        const Char* character = sceneObject().GetComponent<Char>();
        // A character's rotation comes from TransformRotation, not from the object's own
        // transform.
        rotation = character != nullptr ? character->TransformRotation().eulerAngles() : own.eulerAngles();
    } else {
        location = own.localPosition();
        rotation = own.localEulerAngles();
    }
    // The scale is the local one in both spaces, and LoadTransformData sets it as local too.
    SetPlacement(data, location, rotation, own.localScale());

    data.bringBack = saveScenePresence;
    // The template ID is kept only when scene presence is saved; otherwise it is written as 0.
    data.linkedTemplateID = saveScenePresence ? linkedTemplateID : 0;
    if (saveParent) SaveParent(data);
    return data;
}

void RememberTransform::SaveParent(TransformData& data) {
    Ostra::Transform* parent = transform().parent();
    if (parent == nullptr) return;

    Char* holder = nullptr;
    // Starts one level above the parent, because for a held object the parent is the hand bone and
    // the character sits higher up. With Player > arm > left hand > sword, the sword's parent is
    // the hand and the loop finds the Player past the arm. The nearest character ends the search.
    for (Ostra::Transform* ancestor = parent->parent(); ancestor != nullptr; ancestor = ancestor->parent()) {
        if (Char* character = ancestor->sceneObject().GetComponent<Char>()) {
            holder = character;
            break;
        }
    }
    if (holder != nullptr) {
        Player* player = dynamic_cast<Player*>(holder);
        const ConstantID* holderID = holder->sceneObject().GetComponent<ConstantID>();
        // A player needs no Constant ID to be a holder, as it is recorded by player ID or as the
        // active one. Another character can only be found again by a nonzero Constant ID.
        const bool countsAsHolder = player != nullptr || (holderID != nullptr && holderID->constantID != 0);
        const bool inHand = parent == holder->leftHandBone.Get() || parent == holder->rightHandBone.Get();
        if (countsAsHolder && inHand) {
            if (player == nullptr) {
                data.parentIsNPC = true;
                // holderID is not null here: with no player, countsAsHolder is true only if the ID
                // exists and is nonzero.
                data.parentID = holderID->constantID;
            } else {
                data.parentIsPlayer = true;
                // Written only for a player who is not the active one while switching is allowed.
                // LoadParent takes a negative value to mean whoever is the active player at load
                // time.
                if (PlayerSwitchingAllowed() && !player->IsActivePlayer()) data.parentPlayerID = player->ID();
            }
            data.heldHand = parent == holder->leftHandBone.Get() ? Hand::Left : Hand::Right;
            return;
        }
    }

    // Also reached by objects fixed to a character somewhere other than a hand; they are tied to
    // their direct parent like anything else.
    const ConstantID* parentID = parent->sceneObject().GetComponent<ConstantID>();
    if (parentID != nullptr && parentID->constantID != 0) {
        data.parentID = parentID->constantID;
        return;
    }
    KelDebug::LogWarning("Could not save " + sceneObject().name() + "'s parent since it has no Constant ID",
                         this);
}

void RememberTransform::LoadTransformData(const TransformData* data) {
    if (data == nullptr) return;
    savePrevented = data->savePrevented;
    if (savePrevented) return;

    // Must come before the placement: local position, rotation and scale are relative to the
    // parent, so changing the parent afterwards could move or resize the object.
    LoadParent(*data);

    Ostra::Transform& own = transform();
    const Ostra::Vector3 location(data->LocX, data->LocY, data->LocZ);
    const Ostra::Vector3 rotation(data->RotX, data->RotY, data->RotZ);
    if (transformSpace == GlobalLocal::Global) {
        own.SetPosition(location);
        own.SetEulerAngles(rotation);
    } else {
        own.SetLocalPosition(location);
        own.SetLocalEulerAngles(rotation);
    }
    own.SetLocalScale(Ostra::Vector3(data->ScaleX, data->ScaleY, data->ScaleZ));
}

void RememberTransform::LoadParent(const TransformData& data) {
    Ostra::Transform& own = transform();
    if (data.parentIsPlayer) {
        Player* holder = nullptr;
        if (data.parentPlayerID < 0) {
            holder = KickStarter::player();
        } else if (auto settings = KickStarter::settingsManager()) {
            if (PlayerTemplate* entry = settings->GetPlayerTemplate(data.parentPlayerID))
                holder = entry->GetSceneInstance(false);
        }
        if (holder != nullptr) own.SetParent(HandBone(*holder, data.heldHand));
        // Returns even when no holder was found, leaving the present parent; a player's record is
        // not tried as a Constant ID.
        return;
    }
    if (data.parentID == 0) {
        // Detaches only if this component saves parents. Without that check, a record written with
        // saveParent off would pull the object from its parent.
        if (saveParent) own.SetParent(nullptr);
        return;
    }
    ConstantID* parentID = ConstantID::GetComponent(data.parentID);
    if (parentID == nullptr) return;
    if (data.parentIsNPC) {
        NPC* npc = parentID->sceneObject().GetComponent<NPC>();
        // Players are turned away here because their records take the parentIsPlayer path.
        if (npc == nullptr || dynamic_cast<Player*>(npc) != nullptr) return;
        own.SetParent(HandBone(*npc, data.heldHand));
        return;
    }
    own.SetParent(&parentID->transform());
}

// Does nothing for an object without a template ID. Otherwise all its ConstantID components share
// one number, this component among them, since it is a ConstantID itself.
void RememberTransform::OnSpawn() {
    if (linkedTemplateID == 0) return;
    const int newID = NewSpawnID(GetInstanceID());
    for (ConstantID* id : sceneObject().GetComponents<ConstantID>())
        id->constantID = newID;
    KelDebug::Log(
        "Spawned new instance of " + sceneObject().name() + ", given new ID: " + std::to_string(newID), this);
}

// The instance number alone restarts with each run, so a spawned object in a loaded game could
// take the identity of a record saved in an earlier run: numbers held by any record are skipped.
int RememberTransform::NewSpawnID(int preferred) {
    std::set<int> taken;
    for (ConstantID* id : Ostra::FindObjectsOfType<ConstantID>(true))
        taken.insert(id->constantID);
    // With no level storage, only live identities count as taken. Levels, their lists and single
    // transform records may each be null and are skipped.
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        for (const auto& level : storage->allLevelData) {
            if (!level) continue;
            if (level->allScriptData)
                for (const ScriptData& script : *level->allScriptData)
                    taken.insert(script.objectID);
            if (level->allTransformData)
                for (const auto& transformData : *level->allTransformData)
                    if (transformData) taken.insert(transformData->objectID);
        }
    }
    // Instance numbers that are zero or negative are replaced by 1, and the search then counts
    // upwards. If 1, 2 and 5 are taken, a preferred -40 gives 3 and a preferred 5 gives 6. Zero is
    // not handed out, as other code here reads it as "no identity".
    int candidate = preferred > 0 ? preferred : 1;
    while (taken.contains(candidate))
        ++candidate;
    return candidate;
}

} // namespace Kel
