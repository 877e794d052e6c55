/*
 * Shows or hides the save button of the "Pause" menu as that menu turns on.
 */
#include "menus/MenuSystem.h"

#include "menus/Menu.h"
#include "menus/PlayerMenus.h"

namespace Kel {

void MenuSystem::OnMenuEnable(Menu* menu) {
    if (menu == nullptr || menu->title != "Pause") return;
    MenuElement* saveButton = menu->GetElementWithName("SaveButton");
    if (saveButton == nullptr) return;
    saveButton->SetIsVisible(!PlayerMenus::IsSavingLocked(nullptr, false));
    // Visibility is set first, so the new layout takes it into account.
    menu->Recalculate();
}

void MenuSystem::OnElementClick(Menu*, MenuElement*, int, int) {}

} // namespace Kel
