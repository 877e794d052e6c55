#pragma once

#include "actions/ActionNewName.h"

#include <memory>
#include <string>

namespace Kel {

class Char;
class PlayerData;

// Changes the name a character's subtitles show.
class ActionCharRename : public ActionNewName<Kel_TextType::Character> {
public:
    std::string_view TypeName() const override { return "Kel.ActionCharRename"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCharRename>(*this); }
    ActionCategory Category() const override { return ActionCategory::Character; }
    std::string Title() const override { return "Rename"; }
    std::string Description() const override {
        return "Changes the display name of a Character when subtitles are used.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionCharRename> CreateNew(Char* character, const std::string& newName,
                                                       int translationID = -1);

    // The record of a player that is not in play (switching allowed, not the active player), for
    // changes that must wait until it is.
    static PlayerData* InactivePlayerRecord(bool isPlayer, int playerID);

    bool isPlayer = false;
    int playerID = -1;
    int _charID = 0;
    Ostra::Ref<Char> _char;
    Ostra::Ref<Char> runtimeChar;
};

} // namespace Kel
