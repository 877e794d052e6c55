/*
 * Draws the pause overlay and the menus in immediate mode and, on the way, passes key presses to
 * the selected text box and notes the cursor that the hovered element wants. DrawMenus and
 * DrawLoadingMenus choose the menus and hand each to DrawMenu, which walks elements and slots,
 * fills the two shared styles and draws through DrawSlot. Engine UI menus take the same walk
 * without being drawn here, since it can still set elementOverCursorID.
 */
#include "menus/PlayerMenus.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/MenuInput.h"
#include "menus/MenuInteraction.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuManager.h"
#include "menus/MenuScreen.h"
#include "menus/MenuSystem.h"
#include "menus/PlayerMenusQueries.h"
#include "persistence/Options.h"
#include "persistence/SaveSystem.h"
#include "platform/GUI.h"
#include "platform/KeyCode.h"
#include "platform/Texture.h"
#include "runtime/StateHandler.h"

#include <optional>

namespace Kel {

using namespace PlayerMenusQueries;

void PlayerMenus::DrawMenus() {
    // Cleared before the checks below, so a frame that stops there doesn't keep the previous
    // frame's cursor.
    elementOverCursorID = -1;
    if (KickStarter::playerInteraction() == nullptr || KickStarter::playerInput() == nullptr ||
        KickStarter::menuSystem() == nullptr || KickStarter::stateHandler() == nullptr ||
        !KickStarter::settingsManager())
        return;
    if (const auto menuManager = KickStarter::menuManager()) Ostra::GUI::SetDepth(menuManager->globalDepth);

    if (pauseTexture && pauseAlpha > 0.0f) {
        Ostra::Color colour = Ostra::GUI::color();
        // The GUI colour is shared with whatever draws next, so the old one is put back after the
        // overlay.
        const Ostra::Color old = colour;
        colour.a = pauseAlpha;
        Ostra::GUI::SetColor(colour);
        Ostra::GUI::DrawTexture(Ostra::Rect(0.0f, 0.0f, MenuScreen::Width(), MenuScreen::Height()),
                                pauseTexture);
        Ostra::GUI::SetColor(old);
    }

    const Ostra::Event& current = Ostra::Event::current();
    // The box is held weakly: if it has gone, the lock and cast give null and the key is ignored.
    // A character code of 0 is passed as an empty string, not as a string holding a null
    // character.
    if (const auto input = std::dynamic_pointer_cast<MenuInput>(selectedInputBox.lock());
        input && current.type == Ostra::EventType::KeyDown) {
        input->CheckForInput(std::string(Ostra::KeyCodeName(current.keyCode)),
                             current.character != 0 ? std::string(1, current.character) : std::string(),
                             current.shift, selectedInputBoxMenuName);
    }

    const int language = Options::GetLanguage();
    ForEachMenu(MenuOrder::Listed, [&](Menu& menu) { DrawMenu(menu, language); });
}

// Takes the ManagerMenus and draws those that appear while loading. The overlay, the key handling
// and the null checks of DrawMenus don't run here.
void PlayerMenus::DrawLoadingMenus() {
    const int language = Options::GetLanguage();
    ForEachMenu(MenuOrder::ManagerMenus, [&](Menu& menu) {
        if (menu.appearType == AppearType::WhileLoading) DrawMenu(menu, language);
    });
}

void PlayerMenus::DrawSlot(Menu& menu, MenuElement& element, int slot, bool highlighted, bool isActive) {
    if (menu.IsOstraUI()) return;
    element.Display(highlighted ? highlightedStyle : normalStyle, slot, menu.GetZoom(), isActive);
}

void PlayerMenus::DrawMenu(Menu& menu, int) {
    const Ostra::Color remembered = Ostra::GUI::color();
    // Starts from the colour found on entry each time, so a second call replaces the alpha instead
    // of compounding it.
    auto setAlpha = [&remembered](float alpha) {
        Ostra::Color colour = remembered;
        colour.a = alpha;
        Ostra::GUI::SetColor(colour);
    };
    if (!menu.IsEnabled()) {
        if (!menu.IsOstraUI()) setAlpha(1.0f);
        return;
    }
    // This return and the next come before StartDisplay, which keeps StartDisplay and EndDisplay
    // paired.
    if (!menu.HasTransition() && menu.IsFading()) return;
    const SaveSystem* saves = KickStarter::saveSystem();
    if (menu.hideDuringSaveScreenshots && saves != nullptr && saves->isTakingSaveScreenshot) return;

    if (!menu.IsOstraUI()) {
        // Fade progress is turned round into alpha: at progress 0.25 the menu is drawn at 0.75.
        // Other transitions draw at full alpha.
        const bool fades =
            menu.transitionType == MenuTransition::Fade || menu.transitionType == MenuTransition::FadeAndPan;
        setAlpha(fades ? 1.0f - menu.GetFadeProgress() : 1.0f);
        menu.StartDisplay();
    }

    const auto& settings = KickStarter::settingsManager();
    const PlayerInput* input = KickStarter::playerInput();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // The game state and the pointer are read for slots only, and once: drawing changes nothing
    // they read. A menu with no slot to draw, drawn twice a frame, asks for neither.
    std::optional<GameState> state;
    const auto currentState = [&state] {
        if (!state) state = CurrentState();
        return *state;
    };
    struct Pointer {
        bool clickable = false;
        bool cursorReadable = false;
        SlotTest test;
    };
    std::optional<Pointer> pointer;
    const auto currentPointer = [&]() -> const Pointer& {
        if (!pointer)
            pointer = Pointer{menu.IsClickable(), input != nullptr && input->IsCursorReadable(),
                              MakeSlotTest(menu, currentState())};
        return *pointer;
    };
    // In this mode the highlight shows the active interaction, not the slot under the pointer. The
    // game state is asked last, so a menu that fails an earlier test doesn't read it here.
    const bool cycling =
        menu.IsEnabled() && settings &&
        settings->SelectInteractionMethod() == SelectInteractions::CyclingMenuAndClickingHotspot &&
        menu.appearType == AppearType::OnInteraction && currentState() != GameState::Cutscene;

    for (std::size_t i = 0; i < menu.elements.size(); ++i) {
        MenuElement* element = menu.elements[i].get();
        if (element == nullptr || !element->IsVisible()) continue;
        if (!menu.IsOstraUI()) SetStyles(*element);
        const auto* icon = dynamic_cast<const MenuInteraction*>(element);
        const auto* box = cycling ? dynamic_cast<const MenuInventoryBox*>(element) : nullptr;
        for (int j = 0; j < element->GetNumSlots(); ++j) {
            if (cycling) {
                if (menu.IsOstraUI()) continue;
                bool highlighted = false;
                if (icon != nullptr) {
                    highlighted =
                        interaction != nullptr && icon->iconID == interaction->GetActiveUseButtonIconID();
                } else if (box != nullptr && box->inventoryBoxType == Kel_InventoryBoxType::HotspotBased) {
                    const std::shared_ptr<InvInstance> stack = box->GetInstance(j);
                    // A negative ID means that no item is active. The menu's own item is asked if
                    // the hotspot gave none and the rule is Multiple. With activeID 4 the slot
                    // holding item 4 lights up; with -1 none does.
                    int activeID = -1;
                    if (Hotspot* hotspot = menu.TargetHotspot()) activeID = hotspot->GetActiveInvButtonID();
                    if (activeID < 0 &&
                        settings->InventoryInteractionsRule() == InventoryInteractions::Multiple &&
                        InvInstance::IsValid(menu.forInvInstance))
                        activeID = menu.forInvInstance->GetActiveInvButtonID();
                    highlighted = stack && activeID >= 0 && stack->ItemID() == activeID;
                }
                DrawSlot(menu, *element, j, highlighted, highlighted);
                continue;
            }
            // cursorReadable is true only when input isn't null, which the drag state read below
            // relies on.
            if (const Pointer& at = currentPointer();
                at.clickable && at.cursorReadable &&
                SlotIsInteractive(menu, at.test, static_cast<int>(i), j)) {
                const DragState drag = input->GetDragState();
                // While an interaction menu is on, hovered slots of other menus are drawn plain.
                // So are slots hovered during a drag, except an inventory drag over an element
                // that accepts drops.
                if ((!interactionMenuIsOn || menu.appearType == AppearType::OnInteraction) &&
                    (drag == DragState::None ||
                     (drag == DragState::Inventory && CanElementBeDroppedOnto(element)))) {
                    DrawSlot(menu, *element, j, true, true);
                    if (element->changeCursor) elementOverCursorID = element->cursorID;
                } else {
                    DrawSlot(menu, *element, j, false, false);
                }
                continue;
            }
            // A slot that doesn't have the pointer is drawn inactive, though the default icon
            // keeps its highlight.
            DrawSlot(menu, *element, j, icon != nullptr && icon->IsDefaultIcon(), false);
        }
    }

    if (!menu.IsOstraUI()) menu.EndDisplay();
    // Leaves the alpha at 1 with the colour found on entry, so a fade doesn't carry over into the
    // next menu.
    setAlpha(1.0f);
}

// Both styles are members reused from element to element, so this must run before an element's
// slots are drawn, or they would show the previous element's font and colours.
void PlayerMenus::SetStyles(const MenuElement& element) {
    normalStyle.normal.textColor = element.fontColor;
    normalStyle.font = element.font;
    normalStyle.fontSize = element.GetFontSize();
    normalStyle.alignment = Ostra::TextAnchor::MiddleCenter;
    highlightedStyle.font = element.font;
    highlightedStyle.fontSize = element.GetFontSize();
    highlightedStyle.normal.textColor = element.fontHighlightColor;
    highlightedStyle.normal.background = element.highlightTexture;
    highlightedStyle.alignment = Ostra::TextAnchor::MiddleCenter;
}

} // namespace Kel
