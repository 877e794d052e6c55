/*
 * Answers look-ups on the authored inventory lists by walking them from the front, with no index
 * to keep up to date when a list changes. Empty entries in the lists of shared pointers are
 * skipped, and a failed look-up gives null, an empty text or an empty list. Plain pointers
 * returned are borrowed from the manager, while the Ptr forms share ownership and keep the object
 * alive on their own.
 */
#include "gamedata/InventoryManager.h"

#include "core/FirstFreeID.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/Document.h"
#include "gamedata/InvItem.h"
#include "gamedata/Objective.h"
#include "gamedata/Recipe.h"
#include "platform/StringUtil.h"

namespace Kel {

InvBin::InvBin(const std::vector<int>& idArray) : id(FirstFreeID(idArray)) {
    // Set in the body, once id has its value, because label is declared before it. Id 0 gives
    // "Category 1".
    label = "Category " + Ostra::StringUtil::IntToString(id + 1);
}

InventoryManager::InventoryManager() : Ostra::Object("InventoryManager") {}
InventoryManager::~InventoryManager() = default;

namespace {

// The held pointer itself, so that a reader of the plain pointer takes no count of the item.
const std::shared_ptr<InvItem>* FindItem(const std::vector<std::shared_ptr<InvItem>>& items, int id) {
    for (const auto& item : items)
        if (item && item->id == id) return &item;
    return nullptr;
}

} // namespace

std::shared_ptr<InvItem> InventoryManager::GetItemPtr(int id) const {
    const std::shared_ptr<InvItem>* found = FindItem(items, id);
    return found != nullptr ? *found : nullptr;
}

InvItem* InventoryManager::GetItem(int id) const {
    const std::shared_ptr<InvItem>* found = FindItem(items, id);
    return found != nullptr ? found->get() : nullptr;
}

InvItem* InventoryManager::GetItem(const std::string& name) const {
    for (const auto& item : items)
        if (item && item->label == name) return item.get();
    return nullptr;
}

// The authored label as it stands: no alternative label, translation or token replacement, which
// InvItem::GetLabel does.
std::string InventoryManager::GetLabel(int id) const {
    const InvItem* item = GetItem(id);
    return item != nullptr ? item->label : "";
}

// Finds the manager's own definition of a property, not the value an item holds. As properties are
// stored by value, the pointer fails once invVars grows; the same goes for GetCategory and bins.
InvVar* InventoryManager::GetProperty(int ID) {
    if (ID < 0) return nullptr;
    for (InvVar& property : invVars)
        if (property.id == ID) return &property;
    return nullptr;
}

InvBin* InventoryManager::GetCategory(int categoryID) {
    for (InvBin& bin : bins)
        if (bin.id == categoryID) return &bin;
    return nullptr;
}

Recipe* InventoryManager::GetRecipe(int id) const {
    for (const auto& recipe : recipes)
        if (recipe && recipe->id == id) return recipe.get();
    return nullptr;
}

std::shared_ptr<Document> InventoryManager::GetDocumentPtr(int ID) const {
    for (const auto& document : documents)
        if (document && document->ID == ID) return document;
    return nullptr;
}

Document* InventoryManager::GetDocument(int ID) const {
    // The temporary handle ends with this statement, but the pointer stays good because the
    // documents list still holds the object. GetObjective relies on its list in the same way.
    return GetDocumentPtr(ID).get();
}

std::shared_ptr<Objective> InventoryManager::GetObjectivePtr(int ID) const {
    for (const auto& objective : objectives)
        if (objective && objective->ID == ID) return objective;
    return nullptr;
}

Objective* InventoryManager::GetObjective(int ID) const {
    return GetObjectivePtr(ID).get();
}

// Keeps list order. A categoryID of -1 collects the items that have no category set.
std::vector<InvItem*> InventoryManager::GetItemsInCategory(int categoryID) const {
    std::vector<InvItem*> result;
    for (const auto& item : items)
        if (item && item->binID == categoryID) result.push_back(item.get());
    return result;
}

std::vector<Document*> InventoryManager::GetDocumentsInCategory(int categoryID) const {
    std::vector<Document*> result;
    for (const auto& document : documents)
        if (document && document->binID == categoryID) result.push_back(document.get());
    return result;
}

bool InventoryManager::ObjectiveIsPerPlayer(int objectiveID) const {
    const auto settings = KickStarter::settingsManager();
    // Tested before the look-up, so an unknown objective is reported only while player switching
    // is allowed; otherwise the answer is a silent false.
    if (!settings || settings->playerSwitching != PlayerSwitching::Allow) return false;
    if (const Objective* objective = GetObjective(objectiveID)) return objective->perPlayer;
    KelDebug::LogWarning("An Objective with ID=" + Ostra::StringUtil::IntToString(objectiveID) +
                         " could not be found.");
    return false;
}

} // namespace Kel
