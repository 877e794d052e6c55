/*
 * Gives a character a new display name together with the line ID of its translation. The name goes
 * to the live character when AssignValues has found one, and otherwise to the record of a player
 * who is out of play. InactivePlayerRecord makes that second decision and is static, so other
 * actions that change players can use the same test.
 */
#include "actions/ActionCharRename.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "characters/Char.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCharRename, "ActionCharRename")

void ActionCharRename::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("_charID", _charID);
    ActionFields::Object(visitor, "_char", _char);
    ActionFields::Text(visitor, "newName", newName);
    visitor.Field("lineID", lineID);
}

void ActionCharRename::AssignValues(std::vector<ActionParameter>* parameters) {
    // The last -1 sits where ActionCharPortrait passes its parameterID: this action has no
    // parameter that could choose the target.
    runtimeChar = ActionLookup::Character(parameters, isPlayer, playerID, -1, -1, _charID, _char.Get());
}

PlayerData* ActionCharRename::InactivePlayerRecord(bool isPlayer, int playerID) {
    // Negative IDs mean that no player is chosen, so they are turned away before any manager is
    // asked.
    if (!isPlayer || playerID < 0) return nullptr;
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->playerSwitching != PlayerSwitching::Allow) return nullptr;
    const Player* active = KickStarter::player();
    // The active player has a live character to change, so no record is offered. With player 2
    // active, ID 2 gives null while ID 3 goes on to the save system; with no active player, every
    // non-negative ID goes on.
    if (active != nullptr && active->ID() == playerID) return nullptr;
    SaveSystem* saveSystem = KickStarter::saveSystem();
    return saveSystem != nullptr ? saveSystem->GetPlayerData(playerID) : nullptr;
}

float ActionCharRename::Run() {
    if (newName.empty()) return 0.0f;
    // A live character takes precedence, and the record is then left alone.
    if (Char* character = runtimeChar.Get()) {
        character->SetName(newName, lineID);
        return 0.0f;
    }
    if (PlayerData* record = InactivePlayerRecord(isPlayer, playerID)) {
        // Label and line ID are written as a pair, so that the record does not keep the
        // translation of an earlier name.
        record->playerSpeechLabel = newName;
        record->playerDisplayLineID = lineID;
    }
    return 0.0f;
}

std::shared_ptr<ActionCharRename> ActionCharRename::CreateNew(Char* character, const std::string& newName,
                                                              int translationID) {
    auto action = Action::CreateNew<ActionCharRename>();
    action->_char = character;
    action->newName = newName;
    action->lineID = translationID;
    return action;
}

} // namespace Kel
