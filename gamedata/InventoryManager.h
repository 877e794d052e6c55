#pragma once

#include "gamedata/InvVar.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class ActionListAsset;
class InvItem;
class Recipe;
class Document;
class Objective;

// An item category.
class InvBin {
public:
    InvBin() = default;
    // The first free id, labelled "Category " + (id + 1).
    explicit InvBin(const std::vector<int>& idArray);

    std::string label;
    int id = 0;
};

// The authored asset of items, categories, properties, documents, objectives and recipes.
class InventoryManager : public Ostra::Object {
public:
    InventoryManager();
    ~InventoryManager() override;
    std::string_view TypeName() const override { return "Kel.InventoryManager"; }

    // Look-ups: the first match in list order, or none.
    InvItem* GetItem(int id) const;
    // By the item's label exactly (not its alternative label).
    InvItem* GetItem(const std::string& name) const;
    std::string GetLabel(int id) const;
    InvVar* GetProperty(int ID);
    InvBin* GetCategory(int categoryID);
    Recipe* GetRecipe(int id) const;
    Document* GetDocument(int ID) const;
    std::shared_ptr<Document> GetDocumentPtr(int ID) const;
    Objective* GetObjective(int ID) const;
    std::shared_ptr<Objective> GetObjectivePtr(int ID) const;
    std::shared_ptr<InvItem> GetItemPtr(int id) const;
    std::vector<InvItem*> GetItemsInCategory(int categoryID) const;
    std::vector<Document*> GetDocumentsInCategory(int categoryID) const;
    // Only with player switching allowed; warns for an objective that does not exist.
    bool ObjectiveIsPerPlayer(int objectiveID) const;

    std::vector<std::shared_ptr<InvItem>> items;
    std::vector<InvBin> bins;
    std::vector<InvVar> invVars;
    std::shared_ptr<ActionListAsset> unhandledCombine;
    std::shared_ptr<ActionListAsset> unhandledHotspot;
    bool passUnhandledHotspotAsParameter = false;
    std::shared_ptr<ActionListAsset> unhandledGive;
    std::vector<std::shared_ptr<Recipe>> recipes;
    std::vector<std::shared_ptr<Document>> documents;
    std::vector<std::shared_ptr<Objective>> objectives;
};

} // namespace Kel
