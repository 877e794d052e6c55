/*
 * Shows the picture that belongs to the current page of one document. BookPagePictures listens for
 * menus turning on and elements shifting, and when the book is concerned, UpdatePicture reads the
 * page from the journal element and puts the matching texture into the graphic element.
 * DocumentPageTextures supplies the menu name, which depends on the language read in Start.
 */
#include "game/DocumentPageTextures.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "game/GameValues.h"
#include "gamedata/Document.h"
#include "gamedata/RuntimeDocuments.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"
#include "menus/MenuGraphic.h"
#include "menus/MenuJournal.h"
#include "menus/PlayerMenus.h"
#include "platform/Texture.h"

#include <algorithm>

namespace Kel {

void BookPagePictures::OnEnable() {
    EventManager::OnMenuTurnOn.Add([this](Menu* menu, bool) { OnMenuTurnOn(menu); }, this);
    EventManager::OnMenuElementShift.Add(
        [this](MenuElement* element, Kel_ShiftInventory) { OnMenuElementShift(element); }, this);
}

void BookPagePictures::OnDisable() {
    // The handlers capture this, so they must be removed before the component goes away.
    EventManager::OnMenuTurnOn.RemoveOwner(this);
    EventManager::OnMenuElementShift.RemoveOwner(this);
}

void BookPagePictures::OnMenuTurnOn(Menu* menu) {
    if (menu != nullptr && menu->title == BookMenu()) UpdatePicture();
}

void BookPagePictures::OnMenuElementShift(MenuElement* element) {
    const Menu* book = PlayerMenus::GetMenuWithName(BookMenu());
    if (book == nullptr || element == nullptr) return;
    // Compares addresses, not names, so a shift in another menu with an element of the same name
    // is ignored.
    const bool inBook = std::any_of(book->elements.begin(), book->elements.end(),
                                    [element](const auto& owned) { return owned.get() == element; });
    if (inBook) UpdatePicture();
}

void BookPagePictures::UpdatePicture() {
    const RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    const Document* open = documents != nullptr ? documents->ActiveDocument() : nullptr;
    // Only the document with this ID is served, so another document open in the same menu keeps
    // its picture.
    if (open == nullptr || open->ID != documentID) return;
    const std::string book = BookMenu();
    const auto* journal = dynamic_cast<MenuJournal*>(PlayerMenus::GetElementWithName(book, "Journal"));
    auto* graphic = dynamic_cast<MenuGraphic*>(PlayerMenus::GetElementWithName(book, graphicName));
    if (journal == nullptr || graphic == nullptr) return;
    // A book with more pages than pictures keeps the last picture shown.
    const int index = journal->showPage - 1;
    if (index < 0 || index >= static_cast<int>(pageTextures.size())) return;
    graphic->graphic.texture = pageTextures[static_cast<std::size_t>(index)];
    graphic->graphic.ClearCache();
}

void DocumentPageTextures::Start() {
    linguaAttuale = GameValues::CurrentLanguage();
}

std::string DocumentPageTextures::BookMenu() const {
    // The language is the one Start stored, so a later change does not alter the menu name.
    return linguaAttuale == static_cast<int>(GameValues::Language::Russian) ? "LibroDueRusso" : "LibroDue";
}

} // namespace Kel
