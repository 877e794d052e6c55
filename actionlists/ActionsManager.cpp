#include "actionlists/ActionsManager.h"

#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/References.h"

#include <algorithm>

namespace Kel {

void ActionsManager::AddLibraryActions() {
    std::vector<ActionType> added;
    for (const std::string& className : ActionLibrary::ClassNames()) {
        // Kinds are listed without the namespace prefix, which library classes register without.
        std::string fileName = className;
        if (fileName.rfind(Action::classPrefix, 0) == 0) fileName.erase(0, Action::classPrefix.size());
        if (DoesActionExist(fileName)) continue;
        if (const std::shared_ptr<Action> action = Action::CreateNew(className))
            added.emplace_back(fileName, *action);
    }
    std::stable_sort(added.begin(), added.end(), [](const ActionType& a, const ActionType& b) {
        if (a.category != b.category) return a.category < b.category;
        return a.title < b.title;
    });
    AllActions.insert(AllActions.end(), added.begin(), added.end());
}

ActionType::ActionType(std::string actionFileName, const Action& action)
    : fileName(std::move(actionFileName)), category(action.Category()), title(action.Title()),
      description(action.Description()) {}

bool ActionType::IsMatch(const ActionType* other) const {
    return other != nullptr && description == other->description && title == other->title &&
           category == other->category;
}

std::string ActionType::GetFullTitle(bool forSorting) const {
    if (forSorting && category == ActionCategory::Custom) return "ZZ" + title;
    return std::string(ActionCategoryName(category)) + ": " + title;
}

void ActionsManager::Upgrade() {
    if (defaultClass >= 0 && defaultClass < GetActionsSize()) {
        defaultClassName = AllActions[static_cast<std::size_t>(defaultClass)].fileName;
        defaultClass = -1;
    }
    if (defaultClassName.empty() && !AllActions.empty()) {
        defaultClassName = AllActions.front().fileName;
        defaultClass = -1;
    }
}

std::string ActionsManager::GetDefaultAction() {
    const auto references = KelGame::GetReferences();
    if (!references || !references->actionsManager) {
        KelDebug::LogError("Cannot create Action - no Actions Manager found.");
        return "";
    }
    return references->actionsManager->_GetDefaultAction();
}

std::string ActionsManager::_GetDefaultAction() {
    Upgrade();
    if (defaultClassName.empty()) KelDebug::LogError("Cannot create default Action - no default set.");
    return defaultClassName;
}

int ActionsManager::MatchingIndex(const Action& action) const {
    std::string className(action.TypeName());
    if (className.rfind(Action::classPrefix, 0) == 0) className.erase(0, Action::classPrefix.size());
    for (std::size_t i = 0; i < AllActions.size(); ++i)
        if (AllActions[i].fileName == className) return static_cast<int>(i);
    return -1;
}

int ActionsManager::GetActionTypeIndex(const Action* action) const {
    if (action == nullptr) {
        KelDebug::LogWarning("Null Action found.  Was an Action class deleted?");
        return defaultClass;
    }
    const int index = MatchingIndex(*action);
    return index >= 0 ? index : defaultClass;
}

const ActionType* ActionsManager::GetActionType(const Action* action) const {
    if (action == nullptr) {
        KelDebug::LogWarning("Null Action found.  Was an Action class deleted?");
        return nullptr;
    }
    const int index = MatchingIndex(*action);
    return index >= 0 ? &AllActions[static_cast<std::size_t>(index)] : nullptr;
}

std::string ActionsManager::GetActionTypeLabel(const Action* action) const {
    if (action == nullptr) return "";
    const int index = MatchingIndex(*action);
    if (index >= 0) return AllActions[static_cast<std::size_t>(index)].GetFullTitle(false);
    return std::string(ActionCategoryName(action->Category())) + ": " + action->Title();
}

Ostra::Color ActionsManager::GetActionTypeColor(const Action* action) const {
    const int index = action != nullptr ? MatchingIndex(*action) : -1;
    return index >= 0 ? AllActions[static_cast<std::size_t>(index)].color : Ostra::Color::white();
}

bool ActionsManager::DoesActionExist(const std::string& actionName) const {
    for (const ActionType& type : AllActions)
        if (type.fileName == actionName || std::string(Action::classPrefix) + type.fileName == actionName)
            return true;
    return false;
}

std::string ActionsManager::GetActionName(int i) const {
    return i >= 0 && i < GetActionsSize() ? AllActions[static_cast<std::size_t>(i)].fileName : "";
}

std::vector<std::string> ActionsManager::GetActionTitles() const {
    std::vector<std::string> titles;
    for (const ActionType& type : AllActions)
        titles.push_back(type.title);
    return titles;
}

std::vector<const ActionType*> ActionsManager::GetActionTypesInCategory(ActionCategory category) const {
    std::vector<const ActionType*> types;
    for (const ActionType& type : AllActions)
        if (type.category == category) types.push_back(&type);
    return types;
}

std::vector<std::string> ActionsManager::GetActionSubCategories(ActionCategory category) const {
    std::vector<std::string> titles;
    for (const ActionType& type : AllActions)
        if (type.category == category && type.isEnabled) titles.push_back(type.title);
    return titles;
}

int ActionsManager::GetEnabledActionTypeIndex(ActionCategory category, int subCategoryIndex) const {
    int position = 0;
    for (std::size_t i = 0; i < AllActions.size(); ++i) {
        const ActionType& type = AllActions[i];
        if (type.category != category || !type.isEnabled) continue;
        if (position == subCategoryIndex) return static_cast<int>(i);
        ++position;
    }
    return 0;
}

int ActionsManager::GetActionSubCategory(const Action* action) const {
    if (action == nullptr) return 0;
    const int index = MatchingIndex(*action);
    const ActionCategory category =
        index >= 0 ? AllActions[static_cast<std::size_t>(index)].category : action->Category();
    int position = 0;
    for (std::size_t i = 0; i < AllActions.size(); ++i) {
        if (AllActions[i].category != category) continue;
        if (static_cast<int>(i) == index) return position;
        ++position;
    }
    KelDebug::LogWarning("Error building Action " + action->name() + " (" + std::string(action->TypeName()) +
                         ")");
    return 0;
}

ActionCategory ActionsManager::GetActionCategory(int number) const {
    return number >= 0 && number < GetActionsSize() ? AllActions[static_cast<std::size_t>(number)].category
                                                    : ActionCategory::ActionList;
}

bool ActionsManager::IsActionTypeEnabled(int index) const {
    return index >= 0 && index < GetActionsSize() && AllActions[static_cast<std::size_t>(index)].isEnabled;
}

} // namespace Kel
