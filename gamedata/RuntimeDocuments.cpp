/*
 * Keeps a player's documents at run time: the collected IDs, the one open document and the last
 * page read in each. Changes to the collection go on to the menus so their inventory boxes
 * refresh, while opening and closing raise events. At most one document is open, since opening
 * another closes the current one first. Saving flattens this state into text fields of the player
 * data, and loading parses them back and reopens the document last.
 */
#include "gamedata/RuntimeDocuments.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "gamedata/Document.h"
#include "gamedata/InventoryManager.h"
#include "menus/PlayerMenus.h"
#include "persistence/PlayerData.h"
#include "platform/StringUtil.h"

#include <algorithm>

namespace Kel {

using Ostra::StringUtil;

namespace {

void ResetInventoryBoxes() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->ResetInventoryBoxes();
}

} // namespace

// State is cleared before the manager is looked up, so a missing manager leaves an empty
// collection rather than old entries. The open document is dropped here without a close event.
void RuntimeDocuments::OnInitPersistentEngine() {
    activeDocument = nullptr;
    collectedDocuments.clear();
    lastOpenPages.clear();
    const auto inventoryManager = KickStarter::inventoryManager();
    if (!inventoryManager) {
        KelDebug::LogError("No Inventory Manager found - please use the Kel window to create one.");
        return;
    }
    for (const auto& document : inventoryManager->documents)
        if (document && document->carryOnStart) collectedDocuments.push_back(document->ID);
}

// Adding an ID already held changes nothing and skips the menu refresh; new IDs go to the end, so
// the list keeps collection order.
void RuntimeDocuments::AddToCollection(const Document& document) {
    if (DocumentIsInCollection(document.ID)) return;
    collectedDocuments.push_back(document.ID);
    ResetInventoryBoxes();
}

void RuntimeDocuments::RemoveFromCollection(const Document& document) {
    const auto found = std::find(collectedDocuments.begin(), collectedDocuments.end(), document.ID);
    if (found == collectedDocuments.end()) return;
    collectedDocuments.erase(found);
    ResetInventoryBoxes();
}

void RuntimeDocuments::ClearCollection() {
    collectedDocuments.clear();
    ResetInventoryBoxes();
}

bool RuntimeDocuments::DocumentIsInCollection(int documentID) const {
    return std::find(collectedDocuments.begin(), collectedDocuments.end(), documentID) !=
           collectedDocuments.end();
}

std::vector<int>
RuntimeDocuments::GetCollectedDocumentIDs(const std::optional<std::vector<int>>& limitToCategoryIDs) const {
    // No limit at all returns everything, whereas a limit holding an empty list matches no
    // category and returns nothing.
    if (!limitToCategoryIDs) return collectedDocuments;
    std::vector<int> result;
    const auto inventoryManager = KickStarter::inventoryManager();
    for (const int documentID : collectedDocuments) {
        // An ID that names no document has no category to match.
        const Document* document =
            documentID >= 0 && inventoryManager ? inventoryManager->GetDocument(documentID) : nullptr;
        if (document != nullptr && std::find(limitToCategoryIDs->begin(), limitToCategoryIDs->end(),
                                             document->binID) != limitToCategoryIDs->end())
            result.push_back(documentID);
    }
    return result;
}

// Listeners get the close event of the old document before the open event of the new one. Opening
// the document that is already open does nothing, so it raises no second event.
void RuntimeDocuments::OpenDocument(const std::shared_ptr<Document>& document) {
    if (!document || document == activeDocument) return;
    CloseDocument();
    activeDocument = document;
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnHandleDocument(document.get(), true);
}

void RuntimeDocuments::OpenDocument(int documentID) {
    if (documentID < 0) return;
    if (const auto inventoryManager = KickStarter::inventoryManager())
        OpenDocument(inventoryManager->GetDocumentPtr(documentID));
}

void RuntimeDocuments::CloseDocument() {
    if (!activeDocument) return;
    // The local copy keeps the document alive through the event even if a listener changes
    // activeDocument. The member is cleared afterwards, so listeners still see the document as
    // active during the call.
    const auto closing = activeDocument;
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnHandleDocument(closing.get(), false);
    activeDocument = nullptr;
}

// Pages count from 1, which is also the answer for documents that do not remember their page or
// have no stored one.
int RuntimeDocuments::GetLastOpenPage(const Document& document) const {
    if (!document.rememberLastOpenPage) return 1;
    const auto found = lastOpenPages.find(document.ID);
    return found != lastOpenPages.end() ? found->second : 1;
}

void RuntimeDocuments::SetLastOpenPage(const Document& document, int page) {
    if (document.rememberLastOpenPage) lastOpenPages[document.ID] = page;
}

// Writes IDs as "3|7" and pages as "3:2|7:5", the layouts AssignPlayerDocuments splits again. An
// active ID of -1 means no open document.
PlayerData& RuntimeDocuments::SavePlayerDocuments(PlayerData& playerData) const {
    playerData.activeDocumentID = activeDocument ? activeDocument->ID : -1;
    std::vector<std::string> collected;
    for (const int documentID : collectedDocuments)
        collected.push_back(StringUtil::IntToString(documentID));
    playerData.collectedDocumentData = StringUtil::Join(collected, "|");
    std::vector<std::string> pages;
    for (const auto& [documentID, page] : lastOpenPages)
        pages.push_back(StringUtil::IntToString(documentID) + ":" + StringUtil::IntToString(page));
    playerData.lastOpenDocumentPagesData = StringUtil::Join(pages, "|");
    return playerData;
}

void RuntimeDocuments::AssignPlayerDocuments(const PlayerData& playerData) {
    collectedDocuments.clear();
    if (!playerData.collectedDocumentData.empty()) {
        // Pieces that are not numbers or are negative are dropped one by one, so "3|x|-2|7"
        // restores 3 and 7.
        for (const std::string& piece : StringUtil::Split(playerData.collectedDocumentData, "|")) {
            int documentID = 0;
            if (StringUtil::TryParseInt(piece, documentID) && documentID >= 0)
                collectedDocuments.push_back(documentID);
        }
    }
    lastOpenPages.clear();
    if (!playerData.lastOpenDocumentPagesData.empty()) {
        // From "3:2|7:1|x:4" just page 2 of document 3 is kept. With a repeated ID the first entry
        // stays, because emplace does not overwrite.
        for (const std::string& piece : StringUtil::Split(playerData.lastOpenDocumentPagesData, "|")) {
            const std::vector<std::string> parts = StringUtil::Split(piece, ":");
            int documentID = 0;
            int page = 0;
            // Entries that cannot be read are skipped; page 1 is the default anyway.
            if (parts.size() == 2 && StringUtil::TryParseInt(parts[0], documentID) && documentID >= 0 &&
                StringUtil::TryParseInt(parts[1], page) && page >= 2)
                lastOpenPages.emplace(documentID, page);
        }
    }
    // Comes last so that listeners to the open event find the collection and pages already
    // restored. A negative ID opens nothing.
    OpenDocument(playerData.activeDocumentID);
}

} // namespace Kel
