#pragma once

#include "actionlists/Action.h"
#include "platform/Color.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// One kind of action that authors may place in a list.
class ActionType {
public:
    ActionType(std::string actionFileName, const Action& action);

    // Same description, title and category.
    bool IsMatch(const ActionType* other) const;
    // Custom kinds sort last.
    std::string GetFullTitle(bool forSorting = false) const;

    // The class name without "Kel.".
    std::string fileName;
    ActionCategory category = ActionCategory::Custom;
    std::string title;
    std::string description;
    bool isEnabled = true;
    Ostra::Color color = Ostra::Color::white();
};

enum class DisplayActionsInEditor { ArrangedHorizontally = 0, ArrangedVertically = 1 };
enum class ActionListEditorScrollWheel { PansWindow = 0, ZoomsWindow = 1 };

// The catalogue of the game's action kinds and the list editor's settings.
class ActionsManager : public Ostra::Object {
public:
    ActionsManager() : Ostra::Object("ActionsManager") {}
    std::string_view TypeName() const override { return "Kel.ActionsManager"; }

    // Converts the older default index into the default's class name.
    void Upgrade();
    // Adds a kind for each class of the action library that the catalogue does not list yet,
    // ordered by category and then title.
    void AddLibraryActions();
    // The default class of the game's catalogue; empty, with an error, when there is none.
    static std::string GetDefaultAction();
    std::string _GetDefaultAction();

    int GetActionTypeIndex(const Action* action) const;
    const ActionType* GetActionType(const Action* action) const;
    // The kind's full title, else the action's own category and title.
    std::string GetActionTypeLabel(const Action* action) const;
    Ostra::Color GetActionTypeColor(const Action* action) const;
    // By class name, with or without "Kel.".
    bool DoesActionExist(const std::string& actionName) const;
    std::string GetActionName(int i) const;
    int GetActionsSize() const { return static_cast<int>(AllActions.size()); }
    std::vector<std::string> GetActionTitles() const;
    std::vector<const ActionType*> GetActionTypesInCategory(ActionCategory category) const;
    std::vector<std::string> GetActionSubCategories(ActionCategory category) const;
    int GetEnabledActionTypeIndex(ActionCategory category, int subCategoryIndex) const;
    int GetActionSubCategory(const Action* action) const;
    ActionCategory GetActionCategory(int number) const;
    bool IsActionTypeEnabled(int index) const;

    bool displayActionsInInspector = true;
    DisplayActionsInEditor displayActionsInEditor = DisplayActionsInEditor::ArrangedVertically;
    bool allowMultipleActionListWindows = false;
    ActionListEditorScrollWheel actionListEditorScrollWheel = ActionListEditorScrollWheel::PansWindow;
    bool invertPanning = false;
    float panSpeed = 1.0f;
    bool autoPanNearWindowEdge = true;
    int defaultClass = 0;
    std::string defaultClassName;
    std::vector<ActionType> AllActions;

private:
    // The first kind whose file name is the action's class name, or -1.
    int MatchingIndex(const Action& action) const;
};

} // namespace Kel
