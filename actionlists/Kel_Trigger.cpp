/*
 * Decides when an object sets off the trigger, passes that object on as a parameter and runs the
 * action list. Two routes lead to Interact: physics callbacks go through OnReport, while _Update
 * tests positions through the PositionDetectObject entries. Each works under its own
 * detectionMethod, and both ask IsObjectCorrect first. InitTrigger has to run before positions can
 * be tested, because it caches the colliders and builds the entries; the player events then add or
 * drop entries between rebuilds.
 */
#include "actionlists/Kel_Trigger.h"

#include "actionlists/ActionListAsset.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInteraction.h"
#include "persistence/SaveSystem.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

namespace Kel {

namespace {

// A component's type name, with or without the namespace before its last ".".
bool NamesType(std::string_view piece, std::string_view typeName) {
    // For the type "Kel.Kel_Trigger", both the full name and "Kel_Trigger" match. The comparison
    // is exact, so letter case and stray spaces count.
    if (piece == typeName) return true;
    const std::size_t dot = typeName.rfind('.');
    return dot != std::string_view::npos && piece == typeName.substr(dot + 1);
}

bool HasComponentNamed(const Ostra::SceneObject& sceneObject, std::string_view piece) {
    for (const auto& component : sceneObject.components())
        if (component && NamesType(piece, component->TypeName())) return true;
    return false;
}

} // namespace

// PositionDetectObject

PositionDetectObject::PositionDetectObject(Player* player)
    : obToDetect(player != nullptr ? &player->sceneObject() : nullptr),
      playerID(player != nullptr ? player->ID() : -1) {}

bool PositionDetectObject::IsForObject(const Ostra::SceneObject* sceneObject) const {
    return obToDetect && sceneObject != nullptr && obToDetect.Get() == sceneObject;
}

// Compares this test with the previous one. For an object that is outside, inside, inside, outside
// over four tests, type 0 is true at the second, type 1 at the second and third, and type 2 at the
// fourth.
bool PositionDetectObject::DetermineValidity(bool thisFrameWithin, int triggerType) const {
    switch (triggerType) {
    case 0:
        return thisFrameWithin && !lastFrameWithin;
    case 1:
        return thisFrameWithin;
    case 2:
        return !thisFrameWithin && lastFrameWithin;
    default:
        return false;
    }
}

void PositionDetectObject::Process(Kel_Trigger& trigger) {
    // An ID of -1 marks the entry that follows the active player, so its object is replaced when
    // the player changes. If there is no active player, the last object is kept.
    if (playerID == -1)
        if (Player* player = KickStarter::player()) obToDetect = &player->sceneObject();
    if (!obToDetect) return;
    const bool within = trigger.CheckForPoint(obToDetect->transform().position());
    if (DetermineValidity(within, trigger.triggerType) && trigger.IsObjectCorrect(obToDetect.Get()))
        trigger.Interact(obToDetect.Get());
    // Stored even when IsObjectCorrect refused the object. An entry made during a refusal is
    // therefore used up, and type 0 waits until the object has left and come back.
    lastFrameWithin = within;
}

// Kel_Trigger

void Kel_Trigger::OnEnable() {
    InitTrigger();
    // The handlers capture this trigger, so it is also given as their owner; OnDisable uses that
    // owner to remove them.
    EventManager::OnPlayerSpawn.Add([this](Player* player) { OnPlayerSpawn(player); }, this);
    EventManager::OnPlayerRemove.Add([this](Player* player) { OnPlayerRemove(player); }, this);
}

void Kel_Trigger::Start() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void Kel_Trigger::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
    EventManager::OnPlayerSpawn.RemoveOwner(this);
    EventManager::OnPlayerRemove.RemoveOwner(this);
}

// Needs both the game-wide setting and this trigger's own flag; without settings the answer is
// false.
bool Kel_Trigger::FollowsAllPlayers() const {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->playerSwitching == PlayerSwitching::Allow && detectsAllPlayers;
}

void Kel_Trigger::InitTrigger() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
    _collider2D = GetComponent<Ostra::Collider2D>();
    _collider = GetComponent<Ostra::Collider>();

    if (detectionMethod == TriggerDetectionMethod::TransformPosition) {
        // Rebuilding also forgets which objects were inside. One that already stands in the volume
        // counts as entering at the next test, which can set off a type 0 trigger.
        positionDetectObjects.clear();
        for (const auto& sceneObject : obsToDetect)
            if (sceneObject) positionDetectObjects.emplace_back(sceneObject.Get());
        if (detectsPlayer) {
            if (KickStarter::settingsManager() && FollowsAllPlayers()) {
                for (Player* player : Ostra::FindObjectsOfType<Player>())
                    positionDetectObjects.emplace_back(player);
            } else {
                // The default entry has no object yet; Process fills it in with the active player.
                positionDetectObjects.emplace_back();
            }
        }
    }
    if (!_collider && !_collider2D)
        KelDebug::LogWarning("Trigger '" + sceneObject().name() +
                                 " cannot detect collisions because it has no Collider!",
                             this);
}

void Kel_Trigger::_Update() {
    if (detectionMethod != TriggerDetectionMethod::TransformPosition) return;
    for (PositionDetectObject& entry : positionDetectObjects)
        entry.Process(*this);
}

// The callbacks below report 0, 1 and 2 for enter, stay and exit, the same numbers as triggerType,
// so one comparison drops the reports this trigger does not want.
void Kel_Trigger::OnReport(int reportType, Ostra::SceneObject& other) {
    if (detectionMethod != TriggerDetectionMethod::RigidbodyCollision || triggerType != reportType) return;
    if (IsObjectCorrect(&other)) Interact(&other);
}

void Kel_Trigger::OnTriggerEnter(Ostra::Collider& other) {
    OnReport(0, other.sceneObject());
}
void Kel_Trigger::OnTriggerStay(Ostra::Collider& other) {
    OnReport(1, other.sceneObject());
}
void Kel_Trigger::OnTriggerExit(Ostra::Collider& other) {
    OnReport(2, other.sceneObject());
}
void Kel_Trigger::OnTriggerEnter2D(Ostra::Collider2D& other) {
    OnReport(0, other.sceneObject());
}
void Kel_Trigger::OnTriggerStay2D(Ostra::Collider2D& other) {
    OnReport(1, other.sceneObject());
}
void Kel_Trigger::OnTriggerExit2D(Ostra::Collider2D& other) {
    OnReport(2, other.sceneObject());
}

// The checks on game state come first and apply to both detection methods; only then is the object
// itself judged. A missing state handler or a null object gives false.
bool Kel_Trigger::IsObjectCorrect(Ostra::SceneObject* sceneObject) const {
    StateHandler* handler = KickStarter::stateHandler();
    if (handler == nullptr || sceneObject == nullptr || handler->gameState() == GameState::Paused)
        return false;
    if (SaveSystem* saves = KickStarter::saveSystem())
        if (saves->loadingGame() != LoadingGame::No) return false;
    if (triggerReacts == TriggerReacts::OnlyDuringGameplay && handler->gameState() != GameState::Normal)
        return false;
    if (triggerReacts == TriggerReacts::OnlyDuringCutscenes && handler->IsInGameplay()) return false;
    if (handler->AreTriggersDisabled()) return false;
    // Position entries were already picked through obsToDetect and the player flags, so the
    // detects filter below is not applied to them.
    if (detectionMethod == TriggerDetectionMethod::TransformPosition) return true;

    switch (detects) {
    case TriggerDetects::Player: {
        const Player* player = KickStarter::player();
        return player != nullptr && &player->sceneObject() == sceneObject;
    }
    case TriggerDetects::AnyObjectWithComponent:
        // One matching piece is enough: "Hotspot;Player" accepts an object with either component.
        // Empty pieces, as in "Hotspot;;Player", are skipped.
        for (const std::string& piece : Ostra::StringUtil::Split(detectComponent, ";"))
            if (!piece.empty() && HasComponentNamed(*sceneObject, piece)) return true;
        return false;
    case TriggerDetects::AnyObject:
        return true;
    case TriggerDetects::SetObject:
        return obToDetect && obToDetect.Get() == sceneObject;
    case TriggerDetects::AnyObjectWithTag:
        for (const std::string& piece : Ostra::StringUtil::Split(detectComponent, ";"))
            if (!piece.empty() && piece == sceneObject->tag()) return true;
        return false;
    }
    return false;
}

// No object took part, so the parameters keep their current values.
void Kel_Trigger::Interact() {
    Interact(nullptr);
}

// The order matters: player interaction is dealt with first, then the event goes out, then the
// object is stored, and the list starts last so that its actions see the final parameters.
void Kel_Trigger::Interact(Ostra::SceneObject* collisionOb) {
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        if (cancelInteractions) interaction->StopMovingToHotspot();
        if (actionListType == ActionListType::PauseGameplay) interaction->DeselectHotspot(false);
    }
    // Goes out before the object is stored below, so presets written by a listener cannot
    // overwrite the colliding object.
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnRunTrigger(this, collisionOb);

    if (collisionOb != nullptr) {
        if (source == ActionListSource::AssetFile && assetFile && !assetFile->parameters.empty() &&
            sceneObjectParameterID >= 0) {
            // With synced values the object goes into the parameters held by the asset, otherwise
            // into this list's own copy. The first parameter with the wanted ID receives it.
            std::vector<ActionParameter>* targets =
                syncParamValues ? assetFile->GetParameters() : &parameters;
            if (targets != nullptr)
                for (ActionParameter& parameter : *targets)
                    if (parameter.ID == sceneObjectParameterID) {
                        parameter.SetValue(collisionOb);
                        break;
                    }
        } else if (source == ActionListSource::InScene && useParameters && !parameters.empty()) {
            // An in-scene list has no ID to choose by here: the object can only go into the first
            // parameter, and another type there is logged and left unchanged.
            if (parameters[0].parameterType == ParameterType::SceneObject)
                parameters[0].sceneObject = collisionOb;
            else
                KelDebug::Log("Cannot set the value of parameter 0 ('" + parameters[0].label +
                                  "') as it is not of the type 'Scene Object'.",
                              this);
        }
    }
    ActionList::Interact(0, true);
}

bool Kel_Trigger::IsOn() const {
    // When both kinds of collider are present the 3D one decides, as it does in TurnOn and
    // TurnOff.
    if (_collider) return _collider->enabled();
    if (_collider2D) return _collider2D->enabled();
    return false;
}

void Kel_Trigger::TurnOn() {
    // Looks the colliders up again, so this also works before OnEnable has run. In position mode
    // it resets the entries as well.
    InitTrigger();
    if (_collider)
        _collider->SetEnabled(true);
    else if (_collider2D)
        _collider2D->SetEnabled(true);
    else
        KelDebug::LogWarning("Cannot turn " + name() + " on because it has no Collider component.", this);
}

void Kel_Trigger::TurnOff() {
    InitTrigger();
    if (_collider)
        _collider->SetEnabled(false);
    else if (_collider2D)
        _collider2D->SetEnabled(false);
    else
        KelDebug::LogWarning("Cannot turn " + name() + " off because it has no Collider component.", this);
    // A disabled collider makes CheckForPoint return false. If an entry still remembered being
    // inside, that would look like leaving and could run a type 2 trigger.
    for (PositionDetectObject& entry : positionDetectObjects)
        entry.OnTurnOff();
}

// The 2D collider is tried first and ignores z. The 3D test uses the collider's bounds, so a point
// near a corner of the bounds can count as inside although the shape does not reach it.
bool Kel_Trigger::CheckForPoint(Ostra::Vector3 point) const {
    if (_collider2D)
        return _collider2D->enabled() && _collider2D->OverlapPoint(Ostra::Vector2(point.x, point.y));
    if (_collider) return _collider->enabled() && _collider->bounds().Contains(point);
    return false;
}

void Kel_Trigger::OnPlayerSpawn(Player* player) {
    if (player == nullptr || detectionMethod != TriggerDetectionMethod::TransformPosition || !detectsPlayer ||
        !detectsAllPlayers)
        return;
    // InitTrigger may already have listed this player. A second entry would run the actions twice
    // for one crossing.
    for (const PositionDetectObject& entry : positionDetectObjects)
        if (entry.IsForObject(&player->sceneObject())) return;
    positionDetectObjects.emplace_back(player);
}

void Kel_Trigger::OnPlayerRemove(Player* player) {
    if (player == nullptr || detectionMethod != TriggerDetectionMethod::TransformPosition || !detectsPlayer ||
        !detectsAllPlayers)
        return;
    std::erase_if(positionDetectObjects, [player](const PositionDetectObject& entry) {
        return entry.IsForObject(&player->sceneObject());
    });
}

} // namespace Kel
