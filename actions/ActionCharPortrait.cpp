/*
 * Swaps the portrait texture of a character, or of a player who is not currently in play.
 * AssignValues resolves the target into runtimeChar, and Run then takes one of two routes: a
 * character that was found is changed directly, otherwise the graphic's asset ID goes into the
 * player's record. The test for the second route comes from ActionCharRename, so both actions
 * agree on who counts as inactive.
 */
#include "actions/ActionCharPortrait.h"

#include "actionlists/ActionFields.h"
#include "actionlists/AssetLoader.h"
#include "actions/ActionCharRename.h"
#include "actions/ActionLookup.h"
#include "characters/Char.h"
#include "persistence/PlayerData.h"
#include "platform/Texture.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCharPortrait, "ActionCharPortrait")

std::string ActionCharPortrait::Description() const {
    return "Changes the 'speaking' graphic used by Characters. To display this graphic in a Menu, place a "
           "Graphic "
           "element of type Dialogue Portrait in a Menu of Appear type: When Speech Plays. If the new "
           "graphic is "
           "placed in a Resources folder, it will be stored in saved game files.";
}

void ActionCharPortrait::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    ActionFields::Object(visitor, "_char", _char);
    ActionFields::Asset(visitor, "newPortraitGraphic", newPortraitGraphic);
}

void ActionCharPortrait::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeChar =
        ActionLookup::Character(parameters, isPlayer, playerID, -1, parameterID, constantID, _char.Get());
    // For a player, parameterID is read as a number too. The result replaces playerID because Run
    // looks up the inactive player's record by it.
    if (isPlayer) playerID = AssignInteger(parameters, parameterID, playerID);
}

float ActionCharPortrait::Run() {
    // An unset graphic leaves the target as it was on both routes, so this action cannot blank a
    // portrait.
    if (!newPortraitGraphic) return 0.0f;
    if (Char* character = runtimeChar.Get()) {
        character->portraitIcon.ReplaceTexture(newPortraitGraphic);
        return 0.0f;
    }
    // The record stores an ID instead of the texture pointer. If no record qualifies, nothing
    // changes.
    if (PlayerData* record = ActionCharRename::InactivePlayerRecord(isPlayer, playerID))
        record->playerPortraitGraphic = AssetLoader::GetAssetInstanceID(newPortraitGraphic.get());
    return 0.0f;
}

std::shared_ptr<ActionCharPortrait>
ActionCharPortrait::CreateNew(Char* character, std::shared_ptr<Ostra::Texture2D> newPortraitGraphic) {
    auto action = Action::CreateNew<ActionCharPortrait>();
    action->_char = character;
    action->newPortraitGraphic = std::move(newPortraitGraphic);
    return action;
}

} // namespace Kel
