/*
 * Turns the wheel axis into single-slot shifts of one menu element. OnEnable finds the element
 * through the menu that uses this object's canvas, and Update shifts it when the axis passes the
 * threshold. The allowScrollWheel flag drops after a shift and returns once the axis is back
 * within the threshold.
 */
#include "menus/MousewheelScrollingUI.h"

#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"
#include "menus/PlayerMenus.h"
#include "platform/Canvas.h"
#include "platform/Input.h"

namespace Kel {

void MousewheelScrollingUI::OnEnable() {
    // A link still alive from an earlier enabling is kept.
    if (!element.expired()) return;
    const PlayerMenus* menus = KickStarter::playerMenus();
    const Ostra::UI::Canvas* canvas = GetComponent<Ostra::UI::Canvas>();
    if (menus == nullptr || canvas == nullptr || elementToScroll.empty()) return;
    if (const Menu* menu = menus->GetMenuWithCanvas(canvas))
        if (MenuElement* found = menu->GetElementWithName(elementToScroll)) element = found->weak_from_this();
    if (!Ostra::Input::IsAxisDefined(inputName))
        KelDebug::LogWarning("No '" + inputName + "' axis exists - the element '" + elementToScroll +
                             "' cannot be scrolled by the mouse wheel.");
}

void MousewheelScrollingUI::Update() {
    const auto scrolled = element.lock();
    if (!scrolled || !Ostra::Input::IsAxisDefined(inputName)) return;
    const float a = Ostra::Input::GetAxisRaw(inputName);
    // With a threshold of 0.05, a reading of 0.1 shifts to the previous slot, -0.1 to the next,
    // and 0.03 counts as rest.
    if (a > inputThreshold) {
        if (allowScrollWheel) scrolled->Shift(Kel_ShiftInventory::ShiftPrevious, 1);
        allowScrollWheel = false;
    } else if (a < -inputThreshold) {
        if (allowScrollWheel) scrolled->Shift(Kel_ShiftInventory::ShiftNext, 1);
        allowScrollWheel = false;
    } else {
        allowScrollWheel = true;
    }
}

} // namespace Kel
