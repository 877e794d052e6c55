/*
 * Reacts to each inventory deselection while enabled, whichever item it was, in two independent
 * steps: moving the objects, then turning off the menu. A missing marker is logged and does not
 * keep the menu open.
 */
#include "game/CloseDocument.h"

#include "characters/Marker.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

void CloseDocument::OnEnable() {
    EventManager::OnInventoryDeselect.Add([this](InvItem* item) { OnInventoryDeselect(item); }, this);
}

void CloseDocument::OnDisable() {
    EventManager::OnInventoryDeselect.RemoveOwner(this);
}

void CloseDocument::OnInventoryDeselect(InvItem*) {
    if (movableGO) {
        if (const Marker* marker = MyMarker.Get()) {
            newPosition = marker->Position();
            movableGO->transform().SetPosition(newPosition);
            // The second object moves only along with the first; set alone, it stays where it is.
            if (movableGO2) movableGO2->transform().SetPosition(newPosition);
        } else {
            KelDebug::LogWarning("No marker is set to move '" + movableGO->name() + "' to.", this);
        }
    }
    Menu* menu = PlayerMenus::GetMenuWithName("Document");
    // Holds the menu without owning it; if none is found, the reference is emptied rather than
    // left on an earlier menu.
    mymenu = menu != nullptr ? menu->weak_from_this() : std::weak_ptr<Menu>();
    if (menu != nullptr) menu->TurnOff(true);
}

} // namespace Kel
