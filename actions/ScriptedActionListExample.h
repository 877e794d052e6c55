#pragma once

#include "gamedata/ITranslatable.h"
#include "platform/Component.h"
#include "platform/Object.h"

#include <string>

namespace Kel {

class ActionList;
class Marker;

// How a game builds action lists in code and runs them, with the action library's constructors.
class ScriptedActionListExample : public Ostra::ScriptBehaviour, public ITranslatable {
public:
    std::string_view TypeName() const override { return "Kel.ScriptedActionListExample"; }

    // Walks the player to the marker, says the line and gives the item.
    void RunExampleOne();
    // Tells whether the global Boolean variable is true.
    void RunExampleTwo();

    std::string GetTranslatableString(int) const override { return playerSpeechText; }
    int GetTranslationID(int) const override { return playerSpeechTranslationID; }
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::Speech; }

    Ostra::Ref<Marker> markerToMoveTo;
    int inventoryItemIDToAdd = 0;
    std::string playerSpeechText = "This is a scripted ActionList!";
    int playerSpeechTranslationID = -1;
    int globalBoolVariableID = 0;

private:
    // The list on this object (added when there is none), or none while it cannot run.
    ActionList* ListToRun();
};

} // namespace Kel
