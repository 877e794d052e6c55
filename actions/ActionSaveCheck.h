/*
 * Declares an action that tests one fact about saves or profiles, with factories that build it
 * ready set. Which public fields matter depends on saveCheck: the counts compare a number by
 * intCondition, the slot and profile checks take a number as an ID or a list position, and the
 * name check reads a variable.
 */
#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionConditions.h"

namespace Kel {

// The values are written out, so adding a question does not shift the numbers of the others.
enum class SaveCheck {
    NumberOfSaveGames = 0,
    NumberOfProfiles = 1,
    IsSavingPossible = 2,
    IsSlotEmpty = 3,
    DoesProfileExist = 4,
    DoesProfileNameExist = 5
};

// Tests the number of saves or profiles, whether saving is possible, or whether a save or profile exists.
class ActionSaveCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionSaveCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSaveCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Save; }
    std::string Title() const override { return "Check"; }
    std::string Description() const override {
        return "Queries the number of save files or profiles created, or if saving is possible.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionSaveCheck> CreateNew_NumberOfSaveGames(int numSaves, bool includeAutosave,
                                                                        IntCondition condition);
    static std::shared_ptr<ActionSaveCheck> CreateNew_NumberOfProfiles(int numProfiles,
                                                                       IntCondition condition);
    static std::shared_ptr<ActionSaveCheck> CreateNew_IsSlotEmpty(int saveSlotID);
    static std::shared_ptr<ActionSaveCheck> CreateNew_IsSavingPossible();
    static std::shared_ptr<ActionSaveCheck> CreateNew_DoesProfileExist(int profileSlotID);
    static std::shared_ptr<ActionSaveCheck> DoesProfileNameExist(int globalStringVariableIDWithName);

    SaveCheck saveCheck = SaveCheck::NumberOfSaveGames;
    // Read only when saves are counted.
    bool includeAutoSaves = true;
    // When false, the number is an ID; when true, it is a position in a list.
    bool checkByElementIndex = false;
    bool checkByName = false;
    int intValue = 0;
    int checkParameterID = -1;
    IntCondition intCondition = IntCondition::EqualTo;
    // This and elementName are used only to find a profile by its position.
    std::string menuName;
    std::string elementName;
    int profileVarID = 0;

private:
    // Working value of a run, written by AssignValues and read by CheckCondition.
    int runtimeIntValue = 0;
};

} // namespace Kel
