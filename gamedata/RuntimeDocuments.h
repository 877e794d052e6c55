#pragma once

#include "platform/Component.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Kel {

class Document;
class PlayerData;

// The documents collected, the open one and the page each was left at.
class RuntimeDocuments : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RuntimeDocuments"; }

    // Nothing open, and only the documents carried from the start collected.
    void OnInitPersistentEngine();
    void AddToCollection(const Document& document);
    void RemoveFromCollection(const Document& document);
    void ClearCollection();
    bool DocumentIsInCollection(int documentID) const;
    // Every collected ID without a category list; with one, those whose document is in it.
    std::vector<int> GetCollectedDocumentIDs(const std::optional<std::vector<int>>& limitToCategoryIDs) const;
    void OpenDocument(const std::shared_ptr<Document>& document);
    void OpenDocument(int documentID);
    void CloseDocument();
    // Pages count from 1.
    int GetLastOpenPage(const Document& document) const;
    void SetLastOpenPage(const Document& document, int page);
    PlayerData& SavePlayerDocuments(PlayerData& playerData) const;
    void AssignPlayerDocuments(const PlayerData& playerData);
    Document* ActiveDocument() const { return activeDocument.get(); }

private:
    std::shared_ptr<Document> activeDocument;
    std::vector<int> collectedDocuments;
    std::map<int, int> lastOpenPages;
};

} // namespace Kel
