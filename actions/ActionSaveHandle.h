/*
 * Declares an action that asks for one save or load and stays running until an event or an
 * immediate failure ends it. SaveSlotAction supplies the choice of slot; this class adds the kind
 * of operation, the label and selective loading options, and the state of the wait. The copy
 * constructor leaves recievedCallback, savedNewThisRun and runningList at their defaults, so a
 * clone does not share in the original's wait.
 */
#pragma once

#include "actions/SaveSlotAction.h"
#include "persistence/SaveData.h"

namespace Kel {

enum class SaveHandling {
    LoadGame = 0,
    ContinueFromLastSave = 1,
    OverwriteExistingSave = 2,
    SaveNewGame = 3
};

// Saves or loads the game, and waits for the save system to report the end of it.
class ActionSaveHandle : public SaveSlotAction {
public:
    ActionSaveHandle() = default;
    // Lists the members by hand, and Clone relies on it: a new setting must be added there too, or
    // clones lose it.
    ActionSaveHandle(const ActionSaveHandle& other);
    ~ActionSaveHandle() override;

    std::string_view TypeName() const override { return "Kel.ActionSaveHandle"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSaveHandle>(*this); }
    ActionCategory Category() const override { return ActionCategory::Save; }
    std::string Title() const override { return "Save or load"; }
    std::string Description() const override { return "Saves and loads save-game files"; }
    // A load ends the running lists, so only saving goes on.
    int NumSockets() const override { return IsSaving() ? 1 : 0; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;
    void Reset(ActionList* actionList) override;
    void ResetLastResult() override;

    static std::shared_ptr<ActionSaveHandle> CreateNew_SaveNew(int customLabelGlobalStringVariableID = -1);
    static std::shared_ptr<ActionSaveHandle> CreateNew_SaveAutosave();
    static std::shared_ptr<ActionSaveHandle> CreateNew_LoadFromSlot(const std::string& menuName,
                                                                    const std::string& savesListElementName,
                                                                    int saveSlotIndex);
    static std::shared_ptr<ActionSaveHandle> CreateNew_LoadAutosave();
    static std::shared_ptr<ActionSaveHandle> CreateNew_ContinueLast();
    static std::shared_ptr<ActionSaveHandle> CreateNew_SaveInSlot(const std::string& menuName,
                                                                  const std::string& savesListElementName,
                                                                  int saveSlotIndex);

    SaveHandling saveHandling = SaveHandling::LoadGame;
    // Passed on with a save, and for an overwrite also needed before a custom label is looked up.
    bool updateLabel = false;
    // The text comes from the variable with the ID varID.
    bool customLabel = false;
    // Has an effect on loading and continuing only.
    bool doSelectiveLoad = false;
    SelectiveLoad selectiveLoad;
    // Also set when nothing could be started. Run clears it at each fresh start.
    bool recievedCallback = false;

private:
    // Decides which pair of events is awaited, as well as the number of sockets.
    bool IsSaving() const {
        return saveHandling == SaveHandling::OverwriteExistingSave ||
               saveHandling == SaveHandling::SaveNewGame;
    }
    void PerformSaveOrLoad();
    void Subscribe();
    void ClearAllEvents();
    void OnCallback();

    // Set by AssignParentList and compared when a list ends.
    Ostra::Ref<ActionList> runningList;
    // Set once this run of the list has asked for a new save.
    bool savedNewThisRun = false;
};

} // namespace Kel
