/*
 * Does the work behind the hint menu's buttons. ShowHint and Skip read the current puzzle's
 * values, act on them and close the hint menu through CloseHintMenu, which gives the menu back as
 * a weak pointer so that callers do not keep it alive. RecordHint only writes a local variable and
 * leaves the menus alone.
 */
#include "game/HintMenu.h"

#include "actionlists/ActionList.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "game/GameValues.h"
#include "gamedata/Document.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/RuntimeDocuments.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/SceneObject.h"

#include <string>

namespace Kel::HintMenu {

namespace {

std::weak_ptr<Menu> CloseHintMenu() {
    Menu* menu = PlayerMenus::GetMenuWithName(std::string(hintMenuTitle));
    if (menu == nullptr) return {};
    menu->TurnOff(true);
    return menu->weak_from_this();
}

void RunSkipCutscene() {
    const std::string objectName = GameValues::GetText(GameValues::skipCutsceneObjectVar);
    const Ostra::SceneObject* holder = Ostra::SceneObject::Find(objectName);
    if (holder == nullptr) {
        KelDebug::LogWarning("No object is named '" + objectName + "' to skip the puzzle with.");
        return;
    }
    auto* cutscene = holder->GetComponent<Cutscene>();
    if (cutscene == nullptr) {
        KelDebug::LogWarning("'" + objectName + "' has no cutscene to skip the puzzle with.");
        return;
    }
    cutscene->Interact();
}

} // namespace

std::weak_ptr<Menu> ShowHint(int documentVariable, bool addToCollection) {
    const int documentID = GameValues::GetInteger(documentVariable);
    const auto inventoryManager = KickStarter::inventoryManager();
    const std::shared_ptr<Document> document =
        inventoryManager ? inventoryManager->GetDocumentPtr(documentID) : nullptr;
    RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    // Without a document or the runtime documents nothing is opened, but the hint menu is still
    // closed below.
    if (document && documents != nullptr) {
        if (addToCollection) documents->AddToCollection(*document);
        documents->OpenDocument(document);
    }
    return CloseHintMenu();
}

void RecordHint(std::string_view taken) {
    // There are two steps here: the global variable holds the ID of a local variable, and the text
    // goes into that one. With 7 in the global, local variable 7 receives the text.
    const int recordID = GameValues::GetInteger(GameValues::hintRecordVar);
    if (LocalVariables::GetVariable(recordID) == nullptr) {
        KelDebug::LogWarning("The scene has no local variable " + std::to_string(recordID) +
                             " to record the hint in.");
        return;
    }
    LocalVariables::SetStringValue(recordID, std::string(taken));
}

std::weak_ptr<Menu> Skip(std::weak_ptr<Menu>& inventory) {
    // A missing object or cutscene only logs a warning in there, so the menus are switched in
    // either case.
    RunSkipCutscene();
    std::weak_ptr<Menu> hintMenu = CloseHintMenu();
    const std::string code = GameValues::GetText(GameValues::episodeCodeVar);
    if (const auto title = GameValues::InventoryMenuOf(code)) {
        Menu* menu = PlayerMenus::GetMenuWithName(std::string(*title));
        // A known code whose menu is not found clears the pointer, so no inventory menu is opened,
        // not even one from an earlier press.
        inventory = menu != nullptr ? menu->weak_from_this() : std::weak_ptr<Menu>();
    }
    if (const std::shared_ptr<Menu> menu = inventory.lock()) {
        menu->SetIsLocked(false);
        menu->TurnOn(true);
    }
    return hintMenu;
}

} // namespace Kel::HintMenu
