/*
 * Saves and restores the state of characters, movables, drag tracks, navigation meshes,
 * shapeables, footstep sounds, containers, conversations, variables and action list parameters.
 * SaveData copies state from other components on the same object into a record and returns it as
 * text; LoadData parses that text and writes the state back. Most loaders go through
 * LoadRestorable, which gives nothing for unreadable text or a prevented save. The VisitOwnFields
 * methods fix the field order of the records. Where a component has an Awake, loadedData keeps its
 * start state from overwriting a state already restored.
 */
#include "persistence/RememberCharacters.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionParameter.h"
#include "actionlists/AssetLoader.h"
#include "cameras/DragBase.h"
#include "cameras/DragTrack.h"
#include "cameras/Moveable.h"
#include "cameras/Moveable_Drag.h"
#include "characters/FootstepSounds.h"
#include "characters/NPC.h"
#include "characters/NavigationEngine.h"
#include "characters/NavigationManager.h"
#include "characters/NavigationMesh.h"
#include "characters/Shapeable.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/GVar.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/Variables.h"
#include "interaction/Hotspot.h"
#include "persistence/RememberSwitches.h"
#include "persistence/SaveSystem.h"
#include "persistence/SavedPlacement.h"
#include "platform/Collider2D.h"
#include "platform/LayerMask.h"
#include "platform/StringUtil.h"
#include "platform/Transform.h"
#include "speech/Conversation.h"

namespace Kel {

namespace {

// Evaluated for its side effect when statics are initialised. The && chain stops at the first
// Register that returns false, so a new record type belongs in this chain too.
const bool registered =
    Ostra::RecordRegistry::Register<NPCData>() && Ostra::RecordRegistry::Register<MoveableData>() &&
    Ostra::RecordRegistry::Register<TrackData>() && Ostra::RecordRegistry::Register<NavMesh2DData>() &&
    Ostra::RecordRegistry::Register<ShapeableData>() &&
    Ostra::RecordRegistry::Register<FootstepSoundData>() &&
    Ostra::RecordRegistry::Register<ContainerData>() && Ostra::RecordRegistry::Register<ConversationData>() &&
    Ostra::RecordRegistry::Register<VariablesData>() &&
    Ostra::RecordRegistry::Register<ActionListParamData>();

// A negative lookup result leaves the object on its current layer instead of passing an invalid
// index to SetLayer.
void SetLayerByName(Ostra::SceneObject& object, const std::string& layerName) {
    const int layer = Ostra::LayerMask::NameToLayer(layerName);
    if (layer >= 0) object.SetLayer(layer);
}

// The on/off layer of a movable: the hotspot layer for on, the deactivated layer for off.
void SetSwitchLayer(Ostra::SceneObject& object, bool isOn) {
    // Without settings there are no layer names to look up, so the layer stays as it is.
    if (const auto settings = KickStarter::settingsManager())
        SetLayerByName(object, isOn ? settings->hotspotLayer : settings->deactivatedLayer);
}

template <class Data> void SavePlacement(const Ostra::Transform& transform, Data& data) {
    SetPlacement(data, transform.position(), transform.eulerAngles(), transform.localScale());
}

// Reads nine members by name, so any record that has them will do. The rotation is taken as Euler
// angles, which is why the RotW of a MoveableData plays no part here. Position and rotation go
// through the plain setters, while the scale is local, matching what SavePlacement reads.
template <class Data> void LoadPlacement(Ostra::Transform& transform, const Data& data) {
    transform.SetPosition(Ostra::Vector3(data.LocX, data.LocY, data.LocZ));
    transform.SetEulerAngles(Ostra::Vector3(data.RotX, data.RotY, data.RotZ));
    transform.SetLocalScale(Ostra::Vector3(data.ScaleX, data.ScaleY, data.ScaleZ));
}

// Joins the clips' asset identities with "|" and leaves out empty slots: clips A, none, B become
// "A|B". The number of slots is therefore not kept, only the order of the clips that exist.
std::string ClipIdentities(const std::vector<std::shared_ptr<Ostra::AudioClip>>& clips) {
    std::string text;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (!clips[i]) continue;
        text += AssetLoader::GetAssetInstanceID(clips[i].get());
        if (i + 1 < clips.size()) text += "|";
    }
    return text;
}

// Collects into a separate list and swaps it in only if something was found, so a text that is
// empty or resolves to no clip leaves the current clips alone. If one of three pieces cannot be
// retrieved, the list is replaced by the other two.
void LoadClips(const std::string& text, std::vector<std::shared_ptr<Ostra::AudioClip>>& clips) {
    if (text.empty()) return;
    std::vector<std::shared_ptr<Ostra::AudioClip>> found;
    for (const std::string& piece : Ostra::StringUtil::Split(text, "|"))
        if (auto clip = AssetLoader::RetrieveAudioClip(piece)) found.push_back(std::move(clip));
    if (!found.empty()) clips = std::move(found);
}

} // namespace

// The order of these calls is the order of the fields in the record, so a new field must not be
// slipped in between carelessly. pathID, pathAffectY and lastPathID are visited one at a time
// because they lie between the groups that the shared character helpers handle, and those helpers
// are given this record's table of names.
void NPCData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    const CharacterRecordNames<NPCData>& names = characterNames;
    visitor.Field("isOn", isOn);
    VisitPlacement(visitor, *this);
    VisitCharacterLooks(visitor, scratch, *this, names);
    VisitCharacterSpeeds(visitor, scratch, *this, names);
    VisitCharacterSprite(visitor, scratch, *this, names);
    VisitSaved(visitor, scratch, *this, names.pathID);
    VisitCharacterRoute(visitor, scratch, *this, names);
    VisitSaved(visitor, scratch, *this, names.pathAffectY);
    VisitSaved(visitor, scratch, *this, names.lastPathID);
    VisitCharacterLastRoute(visitor, scratch, *this, names);
    VisitFollow(visitor);
    visitor.Field("inCustomCharState", inCustomCharState);
    VisitHeadTarget(visitor);
    VisitSortingMap(visitor);
    VisitCharacterSpeech(visitor, scratch, *this, names);
    VisitHandsAndDirections(visitor, scratch);
}

// The placement is listed field by field here, unlike in NPCData, with doEulerRotation and RotW
// standing between LocZ and RotX. Keep that order, since it is the order in which the record is
// written and read.
void MoveableData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("isOn", isOn);
    visitor.Field("trackID", trackID);
    visitor.Field("trackValue", trackValue);
    visitor.Field("revolutions", revolutions);
    visitor.Field("LocX", LocX);
    visitor.Field("LocY", LocY);
    visitor.Field("LocZ", LocZ);
    visitor.Field("doEulerRotation", doEulerRotation);
    visitor.Field("RotW", RotW);
    visitor.Field("RotX", RotX);
    visitor.Field("RotY", RotY);
    visitor.Field("RotZ", RotZ);
    visitor.Field("ScaleX", ScaleX);
    visitor.Field("ScaleY", ScaleY);
    visitor.Field("ScaleZ", ScaleZ);
    visitor.Field("inWorldSpace", inWorldSpace);
}

// Flags and numbers are handed to the visitor directly, while text members go through VisitText
// with the scratch that VisitFields has just cleared.
void TrackData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("isOn", isOn);
    VisitText(visitor, scratch, "enabledStates", enabledStates);
}

void NavMesh2DData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    VisitText(visitor, scratch, "_linkedIDs", _linkedIDs);
}

void ShapeableData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    VisitText(visitor, scratch, "_activeKeyIDs", _activeKeyIDs);
    VisitText(visitor, scratch, "_values", _values);
}

void FootstepSoundData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    VisitText(visitor, scratch, "walkSounds", walkSounds);
    VisitText(visitor, scratch, "runSounds", runSounds);
}

// _linkedIDs and _counts carry the older form of a container's items, which LoadData still
// accepts. SaveData fills only collectionData, but the older fields must stay in the sequence for
// the order to hold.
void ContainerData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    VisitText(visitor, scratch, "_linkedIDs", _linkedIDs);
    VisitText(visitor, scratch, "_counts", _counts);
    VisitText(visitor, scratch, "_IDs", _IDs);
    VisitText(visitor, scratch, "collectionData", collectionData);
}

// lastOption is visited between the chosen flags and the labels; grouping it with other fields
// would change the record's order.
void ConversationData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    VisitText(visitor, scratch, "_optionStates", _optionStates);
    VisitText(visitor, scratch, "_optionLocks", _optionLocks);
    VisitText(visitor, scratch, "_optionChosens", _optionChosens);
    visitor.Field("lastOption", lastOption);
    VisitText(visitor, scratch, "_optionLabels", _optionLabels);
    VisitText(visitor, scratch, "_optionLineIDs", _optionLineIDs);
}

void VariablesData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    VisitText(visitor, scratch, "variablesData", variablesData);
}

void ActionListParamData::VisitOwnFields(Ostra::FieldVisitor& visitor) {
    VisitText(visitor, scratch, "paramData", paramData);
}

// RememberNPC

Hotspot* RememberNPC::OwnHotspot() {
    // Looked up on first need and then kept, so SaveData and LoadData do not depend on Awake
    // having run. While no hotspot is found, each call looks again.
    if (!ownHotspot) ownHotspot = sceneObject().GetComponent<Hotspot>();
    return ownHotspot.Get();
}

void RememberNPC::Awake() {
    Hotspot* hotspot = OwnHotspot();
    // The start state applies only in a running game and only if no load came first. When the
    // object also has a RememberHotspot, the hotspot is left to it, here and in LoadData, so that
    // the two components do not both switch it.
    if (loadedData || hotspot == nullptr || sceneObject().GetComponent<RememberHotspot>() != nullptr ||
        KickStarter::settingsManager() == nullptr || !GameIsPlaying())
        return;
    if (startState == Kel_OnOff::On)
        hotspot->TurnOn(true);
    else
        hotspot->TurnOff(true);
}

// The NPC receives the record after the hotspot flag and placement are in it, so what it writes
// comes last. An object without an NPC component still saves those two parts.
std::string RememberNPC::SaveData() {
    auto data = NewRecord<NPCData>();
    if (const Hotspot* hotspot = OwnHotspot()) data.isOn = hotspot->IsOn();
    SavePlacement(transform(), data);
    if (NPC* npc = sceneObject().GetComponent<NPC>()) npc->SaveData(data);
    return Serializer::SaveScriptData(data);
}

// Uses LoadRecord rather than LoadRestorable because the two failures differ here: unreadable text
// clears loadedData, so a later Awake may still apply the start state, while a prevented save
// returns with loadedData untouched.
void RememberNPC::LoadData(const std::string& stringData) {
    const auto data = LoadRecord<NPCData>(stringData);
    if (!data) {
        loadedData = false;
        return;
    }
    savePrevented = data->savePrevented;
    if (savePrevented) return;
    Hotspot* hotspot = OwnHotspot();
    if (hotspot != nullptr && sceneObject().GetComponent<RememberHotspot>() == nullptr) {
        if (data->isOn)
            hotspot->TurnOn();
        else
            hotspot->TurnOff();
    }
    LoadPlacement(transform(), *data);
    if (NPC* npc = sceneObject().GetComponent<NPC>()) {
        // Passes on the rotation that LoadPlacement has just put on the transform, so the
        // placement must be restored before this. The NPC's own data follows and can build on it.
        npc->SetRotation(transform().rotation());
        npc->LoadData(*data);
    }
    loadedData = true;
}

// RememberMoveable

void RememberMoveable::Awake() {
    // Besides the conditions that RememberNPC checks, the component must be active and enabled for
    // its start state to apply.
    if (loadedData || KickStarter::settingsManager() == nullptr || !GameIsPlaying() || !isActiveAndEnabled())
        return;
    const bool isOn = startState == Kel_OnOff::On;
    if (DragBase* drag = sceneObject().GetComponent<DragBase>()) {
        if (isOn)
            drag->TurnOn();
        else
            drag->TurnOff();
    }
    // Done for objects with no DragBase as well. For those the layer is the on/off state, which
    // SaveData reads back.
    SetSwitchLayer(sceneObject(), isOn);
}

std::string RememberMoveable::SaveData() {
    auto data = NewRecord<MoveableData>();
    // With a Moveable_Drag the on state comes from the component. Otherwise it is worked out from
    // the layer, the reverse of SetSwitchLayer: on the hotspot layer means on. With neither a drag
    // nor settings, isOn keeps the record's default.
    if (const Moveable_Drag* drag = sceneObject().GetComponent<Moveable_Drag>()) {
        data.isOn = drag->IsOn(false);
        // The track is stored by its constant ID, and only for a drag locked to a track; in other
        // modes trackID keeps its default.
        if (drag->dragMode == DragMode::LockToTrack && drag->track)
            data.trackID = Serializer::GetConstantID(&drag->track->sceneObject(), false);
        data.trackValue = drag->trackValue;
        data.revolutions = drag->revolutions;
    } else if (const auto settings = KickStarter::settingsManager()) {
        data.isOn = sceneObject().layer() == Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
    }
    SavePlacement(transform(), data);
    if (const Moveable* moveable = sceneObject().GetComponent<Moveable>()) moveable->SaveData(data);
    return Serializer::SaveScriptData(data);
}

void RememberMoveable::LoadData(const std::string& stringData) {
    const auto data = LoadRecord<MoveableData>(stringData);
    if (!data) {
        loadedData = false;
        return;
    }
    savePrevented = data->savePrevented;
    if (savePrevented) return;
    if (DragBase* drag = sceneObject().GetComponent<DragBase>()) {
        if (data->isOn)
            drag->TurnOn();
        else
            drag->TurnOff();
    }
    SetSwitchLayer(sceneObject(), data->isOn);
    // The placement is restored before the track steps below, so for an object on a track the
    // track has the last say on where it sits.
    LoadPlacement(transform(), *data);
    if (Moveable_Drag* drag = sceneObject().GetComponent<Moveable_Drag>()) {
        // A drag that is being held is let go before any track state is applied to it.
        if (drag->IsHeld()) drag->LetGo(false);
        if (drag->dragMode == DragMode::LockToTrack) {
            // If the saved ID finds no track, the drag is not snapped and keeps the track it
            // already has.
            if (DragTrack* track = ConstantID::GetComponent<DragTrack>(data->trackID))
                drag->SnapToTrack(track, data->trackValue);
        }
        // Read after the snap, so it covers a track just attached as well as one kept from before.
        // An automatic move in progress is stopped before the object is put at the saved point
        // along the track.
        if (DragTrack* track = drag->track.Get()) {
            drag->trackValue = data->trackValue;
            drag->revolutions = data->revolutions;
            drag->StopAutoMove(true);
            track->SetPositionAlong(data->trackValue, drag);
        }
    }
    if (Moveable* moveable = sceneObject().GetComponent<Moveable>()) moveable->LoadData(*data);
    loadedData = true;
}

// RememberTrack

std::string RememberTrack::SaveData() {
    // Writes each snap as its ID, a colon and 1 or 0, closed by "|": snap 3 enabled and snap 5
    // disabled give "3:1|5:0|".
    auto data = NewRecord<TrackData>();
    if (const DragTrack* track = sceneObject().GetComponent<DragTrack>())
        for (const TrackSnapData& snap : track->allTrackSnapData)
            data.enabledStates += std::to_string(snap.id) + ":" + (snap.IsEnabled() ? "1" : "0") + "|";
    return Serializer::SaveScriptData(data);
}

void RememberTrack::LoadData(const std::string& stringData) {
    const auto data = LoadRestorable<TrackData>(stringData);
    if (!data) return;
    DragTrack* track = sceneObject().GetComponent<DragTrack>();
    if (track == nullptr) return;
    const std::vector<std::string> pieces = Ostra::StringUtil::Split(data->enabledStates, "|");
    // The index only limits how many pieces are read; the snap itself is found by the ID in the
    // piece, so snaps may change order between save and load. A piece without exactly two numeric
    // parts is skipped, which also covers an empty one after the closing "|".
    for (std::size_t i = 0; i < track->allTrackSnapData.size() && i < pieces.size(); ++i) {
        const std::vector<std::string> parts = Ostra::StringUtil::Split(pieces[i], ":");
        if (parts.size() != 2) continue;
        int id = 0;
        int state = 0;
        if (!Ostra::StringUtil::TryParseInt(parts[0], id) || !Ostra::StringUtil::TryParseInt(parts[1], state))
            continue;
        // Only 1 means enabled, and the flag is stored inverted as isDisabled. An ID that the
        // track does not have is ignored.
        if (TrackSnapData* snap = track->GetSnapData(id)) snap->isDisabled = state != 1;
    }
}

// RememberNavMesh2D

std::string RememberNavMesh2D::SaveData() {
    auto data = NewRecord<NavMesh2DData>();
    if (const NavigationMesh* mesh = sceneObject().GetComponent<NavigationMesh>()) {
        std::vector<int> ids;
        // Holes are saved by the constant ID of their objects. One without an ID is reported and
        // left out while the others are still saved; because LoadData empties the list first, it
        // will not be among the holes after a load.
        for (const auto& hole : mesh->polygonColliderHoles) {
            if (!hole) continue;
            const ConstantID* holeID = hole->sceneObject().GetComponent<ConstantID>();
            if (holeID == nullptr) {
                KelDebug::LogWarning("Cannot save " + sceneObject().name() + "'s holes because " +
                                         hole->sceneObject().name() + " has no Constant ID!",
                                     &sceneObject());
                continue;
            }
            ids.push_back(holeID->constantID);
        }
        data._linkedIDs = ArrayToString(ids);
    }
    return Serializer::SaveScriptData(data);
}

void RememberNavMesh2D::LoadData(const std::string& stringData) {
    const auto data = LoadRestorable<NavMesh2DData>(stringData);
    if (!data) return;
    NavigationMesh* mesh = sceneObject().GetComponent<NavigationMesh>();
    if (mesh == nullptr) return;
    // The current holes are cleared first, so the saved list replaces them instead of adding to
    // them. The navigation engine is reset only when this is the mesh the scene is using, and
    // before any saved hole is added back.
    mesh->polygonColliderHoles.clear();
    SceneSettings* settings = KickStarter::sceneSettings();
    NavigationManager* navigation = KickStarter::navigationManager();
    if (settings != nullptr && settings->navMesh.Get() == mesh && navigation != nullptr &&
        navigation->navigationEngine)
        navigation->navigationEngine->ResetHoles(mesh);
    // An empty list is a valid state: the mesh had no holes to save, and the clearing above has
    // already restored that.
    if (data->_linkedIDs.empty()) return;
    // An ID that leads to no polygon collider is skipped, and the remaining holes are still added.
    for (int id : StringToIntArray(data->_linkedIDs))
        if (auto* hole = ConstantID::GetComponent<Ostra::PolygonCollider2D>(id)) mesh->AddHole(hole);
}

// RememberShapeable

std::string RememberShapeable::SaveData() {
    auto data = NewRecord<ShapeableData>();
    if (const Shapeable* shapeable = sceneObject().GetComponent<Shapeable>()) {
        std::vector<int> keys;
        std::vector<float> values;
        // Each group adds one entry to both lists in the same pass, so position i in the keys and
        // in the values belongs to group i.
        for (const ShapeGroup& group : shapeable->shapeGroups) {
            keys.push_back(group.GetActiveKeyID());
            values.push_back(group.GetActiveKeyValue());
        }
        data._activeKeyIDs = ArrayToString(keys);
        data._values = ArrayToString(values);
    }
    return Serializer::SaveScriptData(data);
}

void RememberShapeable::LoadData(const std::string& stringData) {
    const auto data = LoadRestorable<ShapeableData>(stringData);
    if (!data) return;
    Shapeable* shapeable = sceneObject().GetComponent<Shapeable>();
    if (shapeable == nullptr) return;
    const std::vector<int> keys = StringToIntArray(data->_activeKeyIDs);
    const std::vector<float> values = StringToFloatArray(data->_values);
    // Groups are matched by position and the loop ends with the shortest of the three lists. With
    // two saved entries and three groups, the third group keeps its current shape.
    for (std::size_t i = 0; i < keys.size() && i < values.size() && i < shapeable->shapeGroups.size(); ++i)
        shapeable->shapeGroups[i].SetActive(keys[i], values[i], 0.0f, MoveMethod::Linear, nullptr);
}

// RememberFootstepSounds

FootstepSounds* RememberFootstepSounds::OwnFootstepSounds() {
    if (!footstepSounds) footstepSounds = sceneObject().GetComponent<FootstepSounds>();
    return footstepSounds.Get();
}

std::string RememberFootstepSounds::SaveData() {
    auto data = NewRecord<FootstepSoundData>();
    // Without a FootstepSounds component both texts stay empty, and LoadClips takes an empty text
    // as nothing to change.
    if (const FootstepSounds* sounds = OwnFootstepSounds()) {
        data.walkSounds = ClipIdentities(sounds->footstepSounds);
        data.runSounds = ClipIdentities(sounds->runSounds);
    }
    return Serializer::SaveScriptData(data);
}

void RememberFootstepSounds::LoadData(const std::string& stringData) {
    const auto data = LoadRestorable<FootstepSoundData>(stringData);
    if (!data) return;
    LoadDataFromResources(*data);
}

// Walking and running sounds are restored independently, so failing to find any clip for one list
// does not stop the other from being replaced.
void RememberFootstepSounds::LoadDataFromResources(const FootstepSoundData& data) {
    FootstepSounds* sounds = OwnFootstepSounds();
    if (sounds == nullptr) return;
    LoadClips(data.walkSounds, sounds->footstepSounds);
    LoadClips(data.runSounds, sounds->runSounds);
}

// RememberContainer

Container* RememberContainer::OwnContainer() {
    if (!container) container = sceneObject().GetComponent<Container>();
    return container.Get();
}

std::string RememberContainer::SaveData() {
    auto data = NewRecord<ContainerData>();
    // The collection produces its own text, so this record does not need to know how items are
    // laid out.
    if (const Container* own = OwnContainer()) data.collectionData = own->GetInvCollection().GetSaveData();
    return Serializer::SaveScriptData(data);
}

void RememberContainer::LoadData(const std::string& stringData) {
    const auto data = LoadRestorable<ContainerData>(stringData);
    if (!data) return;
    Container* own = OwnContainer();
    if (own == nullptr) return;
    // The older form is tried first and, when present, collectionData is not read. IDs 4, 7, 9
    // with counts 1, 2 give items 4 and 7. Either form replaces the whole collection; if both are
    // empty, the container keeps what it holds.
    if (!data->_linkedIDs.empty()) {
        // The older form: item IDs and counts side by side; an ID without a count is dropped.
        const std::vector<int> ids = StringToIntArray(data->_linkedIDs);
        const std::vector<int> counts = StringToIntArray(data->_counts);
        std::vector<std::shared_ptr<InvInstance>> instances;
        for (std::size_t i = 0; i < ids.size() && i < counts.size(); ++i)
            instances.push_back(std::make_shared<InvInstance>(ids[i], counts[i]));
        own->SetInvCollection(InvCollection(instances));
    } else if (!data->collectionData.empty()) {
        own->SetInvCollection(InvCollection::LoadData(data->collectionData));
    }
}

// RememberConversation

Conversation* RememberConversation::OwnConversation() {
    if (!conversation) conversation = sceneObject().GetComponent<Conversation>();
    return conversation.Get();
}

std::string RememberConversation::SaveData() {
    auto data = NewRecord<ConversationData>();
    if (const Conversation* own = OwnConversation()) {
        std::vector<bool> states;
        std::vector<bool> locks;
        std::vector<bool> chosens;
        std::vector<std::string> labels;
        std::vector<int> lineIDs;
        // All five lists are filled in the same pass, so a given position means the same option in
        // each of them.
        for (const auto& option : own->options) {
            if (!option) continue;
            states.push_back(option->isOn);
            locks.push_back(option->isLocked);
            chosens.push_back(option->hasBeenChosen);
            labels.push_back(option->label);
            lineIDs.push_back(option->lineID);
        }
        data._optionStates = ArrayToString(states);
        data._optionLocks = ArrayToString(locks);
        data._optionChosens = ArrayToString(chosens);
        data._optionLabels = ArrayToString(labels);
        data._optionLineIDs = ArrayToString(lineIDs);
        data.lastOption = own->lastOption;
    }
    return Serializer::SaveScriptData(data);
}

void RememberConversation::LoadData(const std::string& stringData) {
    const auto data = LoadRestorable<ConversationData>(stringData);
    if (!data) return;
    Conversation* own = OwnConversation();
    if (own == nullptr) return;
    const std::vector<bool> states = StringToBoolArray(data->_optionStates);
    const std::vector<bool> locks = StringToBoolArray(data->_optionLocks);
    const std::vector<bool> chosens = StringToBoolArray(data->_optionChosens);
    const std::vector<std::string> labels = StringToStringArray(data->_optionLabels);
    const std::vector<int> lineIDs = StringToIntArray(data->_optionLineIDs);
    // Each list is checked against its own length, so a record that lacks one, such as the labels,
    // still restores the others. With three saved states and four options, the fourth option keeps
    // its isOn value.
    for (std::size_t i = 0; i < own->options.size(); ++i) {
        ButtonDialog* option = own->options[i].get();
        if (option == nullptr) continue;
        if (i < states.size()) option->isOn = states[i];
        if (i < locks.size()) option->isLocked = locks[i];
        if (i < chosens.size()) option->hasBeenChosen = chosens[i];
        if (i < labels.size()) option->label = labels[i];
        if (i < lineIDs.size()) option->lineID = lineIDs[i];
    }
    own->lastOption = data->lastOption;
}

// RememberVariables

Variables* RememberVariables::OwnVariables() {
    if (!variables) variables = sceneObject().GetComponent<Variables>();
    return variables.Get();
}

std::string RememberVariables::SaveData() {
    VariablesData data;
    if (Variables* own = OwnVariables()) {
        // Download runs over every variable before the text is built, so the saved text holds the
        // values as they stand after it.
        for (GVar& variable : own->vars)
            variable.Download(VariableLocation::Component, own);
        data.variablesData = SaveSystem::CreateVariablesData(own->vars, false, VariableLocation::Component);
    }
    return Serializer::SaveScriptData(data);
}

void RememberVariables::LoadData(const std::string& stringData) {
    const auto data = LoadRecord<VariablesData>(stringData);
    if (!data) {
        loadedData = false;
        return;
    }
    if (Variables* own = OwnVariables()) {
        // The current variables are passed in and replaced only if a result comes back; otherwise
        // they stay as they are.
        if (auto loaded = SaveSystem::UnloadVariablesData(data->variablesData, true, &own->vars, false))
            own->vars = std::move(*loaded);
        for (GVar& variable : own->vars) {
            // The counterpart of the Download in SaveData. It must follow the replacement above,
            // so that Upload and BackupValue work on the restored variables and not on the ones
            // they replaced.
            variable.Upload(VariableLocation::Component, own);
            variable.BackupValue();
        }
    }
    // Also set when the object has no Variables component, since the text itself was readable.
    loadedData = true;
}

// RememberActionListParameters

std::string RememberActionListParameters::SaveData() {
    ActionList* list = sceneObject().GetComponent<ActionList>();
    // Empty text stands for no record: LoadRecord returns nothing for it without logging a
    // warning.
    if (list == nullptr) return "";
    auto data = NewRecord<ActionListParamData>();
    data.paramData = list->GetParameterData();
    return Serializer::SaveScriptData(data);
}

void RememberActionListParameters::LoadData(const std::string& stringData) {
    ActionList* list = sceneObject().GetComponent<ActionList>();
    // Checked before the text is parsed, so without an action list savePrevented is not updated
    // from the record either.
    if (list == nullptr) return;
    const auto data = LoadRestorable<ActionListParamData>(stringData);
    if (!data) return;
    // A list that does not use parameters, or a record with no parameter text, leaves the current
    // parameters alone.
    if (!list->useParameters || data->paramData.empty()) return;
    const std::vector<std::string> pieces =
        Ostra::StringUtil::Split(data->paramData, ActionList::parameterSeparator);
    std::vector<ActionParameter>* parameters = list->ActiveParameters();
    if (parameters == nullptr) return;
    // Parameters are matched to pieces by position, so their order must be the same as when they
    // were saved. Surplus pieces are ignored, and parameters beyond the last piece keep their
    // values.
    for (std::size_t i = 0; i < parameters->size() && i < pieces.size(); ++i)
        (*parameters)[i].LoadData(pieces[i]);
}

} // namespace Kel
