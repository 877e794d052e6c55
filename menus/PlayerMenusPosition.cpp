/*
 * Works out where a menu goes, and moves it there. UpdateMenuPosition sends canvas menus to
 * PositionUIMenu, which works in pixels or world positions, and the others to PositionKelMenu,
 * which works in fractions of the screen shifted by manualPosition. Both follow the cursor, a
 * hotspot or hovered inventory slot, or a character's speech position, and leave the menu where it
 * is when the thing to follow is missing. RequestRepositionUpdate is a separate path that moves a
 * menu one frame later through a routine.
 */
#include "menus/PlayerMenus.h"

#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/ScreenGeometry.h"
#include "gamedata/InvInstance.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/MenuCrafting.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuScreen.h"
#include "menus/PlayerMenusQueries.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Time.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"

#include <optional>

namespace Kel {

using namespace PlayerMenusQueries;

namespace {

// An OnHotspot menu goes to its own hotspot, else to the interaction's, else, while an interaction
// menu is on, to the last or active one; a menu opened for an item stack stays where it is.
void MoveToHotspot(PlayerMenus& runtime, Menu& menu, bool (PlayerMenus::*move)(Menu&, Hotspot*)) {
    if (InvInstance::IsValid(menu.forInvInstance)) return;
    // The move methods return false only for a null hotspot, so the next candidate is tried only
    // when this one does not exist. A placement that could not be carried out still ends the
    // search.
    if ((runtime.*move)(menu, menu.TargetHotspot())) return;
    if ((runtime.*move)(menu, ActiveHotspot())) return;
    if (!runtime.AreInteractionMenusOn()) return;
    if (PlayerInteraction* interaction = KickStarter::playerInteraction())
        (runtime.*move)(menu, interaction->GetLastOrActiveHotspot());
}

} // namespace

void PlayerMenus::UpdateMenuPosition(Menu& menu, Ostra::Vector2 invertedMouse, bool force) {
    if (!menu.IsEnabled() && !force) return;
    // A speech menu that is not a copy keeps its place while the latest line may not be shown in
    // it. Without any line it is positioned as usual.
    if (menu.appearType == AppearType::WhenSpeechPlays && !menu.isDuplicate) {
        const Dialog* dialog = KickStarter::dialog();
        const Speech* latest = dialog != nullptr ? dialog->GetLatestSpeech() : nullptr;
        if (latest != nullptr && !latest->MenuCanShow(&menu)) return;
    }
    if (menu.IsOstraUI())
        PositionUIMenu(menu, invertedMouse);
    else
        PositionKelMenu(menu, invertedMouse);
}

// Gives the centre of the slot that shows the menu's stack, with y counted from the opposite edge
// to the one SetCentre uses for canvas menus. On false, centre is left untouched and must not be
// used.
bool PlayerMenus::HoveredSlotCentre(Menu& menu, Ostra::Vector2& centre) const {
    if (menu.TargetHotspot() != nullptr && !InvInstance::IsValid(menu.forInvInstance)) return false;
    // The stack the menu was opened for wins over the hovered one, so the menu keeps to its slot
    // when the pointer moves to another.
    std::shared_ptr<InvInstance> stack =
        InvInstance::IsValid(menu.forInvInstance) ? menu.forInvInstance : HoverStack();
    const auto boxMenu = activeInventoryBoxMenu.lock();
    if (!stack || !boxMenu) return false;
    std::optional<int> slot;
    const MenuElement* element = nullptr;
    // An active crafting element is asked first; the inventory box is looked at only when there is
    // none, even if the crafting element does not show the stack.
    if (const auto crafting = std::dynamic_pointer_cast<MenuCrafting>(activeCrafting.lock())) {
        slot = crafting->GetItemSlot(stack.get());
        element = crafting.get();
    } else if (const auto box = std::dynamic_pointer_cast<MenuInventoryBox>(activeInventoryBox.lock())) {
        slot = box->GetItemSlot(stack.get());
        element = box.get();
    }
    // A stack the element does not show gives no place to follow.
    if (!slot) return false;
    centre = boxMenu->GetSlotCentre(element, *slot);
    return true;
}

void PlayerMenus::PositionUIMenu(Menu& menu, Ostra::Vector2 point) {
    const float screenHeight = MenuScreen::Height();
    Ostra::UI::Canvas* ui = menu.RuntimeCanvas();
    const bool worldCanvas = ui != nullptr && ui->renderMode() == Ostra::UI::RenderMode::WorldSpace;
    switch (menu.uiPositionType) {
    case UIPositionType::FollowCursor: {
        // The incoming y is inverted, so it is turned back here: at a height of 1080, a point.y of
        // 200 becomes 1080 + 1 - 200 = 881.
        const Ostra::Vector2 screen(point.x, screenHeight + 1.0f - point.y);
        if (worldCanvas) {
            const Ostra::Camera* camera = ui->worldCamera();
            if (camera != nullptr)
                menu.SetCentre3D(camera->ScreenToWorldPoint(Ostra::Vector3(screen.x, screen.y, 10.0f)));
        } else {
            menu.SetCentre(screen, false);
        }
        break;
    }
    case UIPositionType::OnHotspot:
        if (!isMouseOverMenu && !canKeyboardControl) {
            MoveToHotspot(*this, menu, &PlayerMenus::MoveUIMenuToHotspot);
        } else {
            // While the pointer is over a menu or the keyboard has control, the menu follows an
            // inventory slot instead of a hotspot. The slot's y needs flipping: at a height of
            // 1080, 300 becomes 780.
            Ostra::Vector2 centre;
            if (HoveredSlotCentre(menu, centre))
                menu.SetCentre(Ostra::Vector2(centre.x, screenHeight - centre.y), false);
        }
        break;
    case UIPositionType::AboveSpeakingCharacter:
    case UIPositionType::AbovePlayer:
        if (const Char* character =
                CharacterAbove(menu, menu.uiPositionType == UIPositionType::AbovePlayer)) {
            // A world-space canvas takes the character's world position directly. For other
            // canvases the speech position is relative to the screen and has to be converted to
            // canvas coordinates first.
            if (worldCanvas)
                menu.SetCentre3D(character->GetSpeechWorldPosition());
            else
                menu.SetCentre(ScreenGeometry::Main().ConvertRelativeScreenSpaceToUI(
                                   character->GetSpeechScreenPosition(menu.fitWithinScreen)),
                               false);
        }
        break;
    default:
        break;
    }
}

void PlayerMenus::PositionKelMenu(Menu& menu, Ostra::Vector2 point) {
    // Sizing comes before placing, so the centre set below applies to this frame's size.
    if (menu.sizeType == Kel_SizeType::Automatic && menu.autoSizeEveryFrame) menu.Recalculate();
    // A point of exactly (0, 0) stands for no point given, and the current inverted mouse position
    // takes its place.
    if (point.x == 0.0f && point.y == 0.0f) {
        if (const PlayerInput* input = KickStarter::playerInput()) point = input->GetInvertedMouse();
    }
    // manualPosition is a percentage with 50 as neutral: 50 gives an offset of 0, 60 gives 0.1 and
    // 0 gives -0.5.
    const Ostra::Vector2 offset(menu.manualPosition.x / 100.0f - 0.5f, menu.manualPosition.y / 100.0f - 0.5f);
    switch (menu.positionType) {
    case Kel_PositionType::FollowCursor: {
        const Ostra::Vector2 q = MenuScreen::ConvertToMenuSpace(point);
        menu.SetCentre(Ostra::Vector2(q.x + offset.x, q.y + offset.y), false);
        break;
    }
    case Kel_PositionType::OnHotspot:
        if (!isMouseOverInventory) {
            MoveToHotspot(*this, menu, &PlayerMenus::MoveMenuToHotspot);
        } else {
            Ostra::Vector2 centre;
            const float width = MenuScreen::Width();
            const float height = MenuScreen::Height();
            // The pixel centre becomes a fraction of the screen, hence the guard against dividing
            // by zero. With a width of 1920, a centre.x of 480 and a manualPosition.x of 60, the
            // result is 0.25 + 0.1 = 0.35.
            if (HoveredSlotCentre(menu, centre) && width > 0.0f && height > 0.0f)
                menu.SetCentre(Ostra::Vector2(centre.x / width + offset.x, centre.y / height + offset.y),
                               false);
        }
        break;
    case Kel_PositionType::AboveSpeakingCharacter:
    case Kel_PositionType::AbovePlayer:
        if (const Char* character =
                CharacterAbove(menu, menu.positionType == Kel_PositionType::AbovePlayer)) {
            // This position is already relative to the screen, so the offset is added without
            // dividing by the size.
            const Ostra::Vector2 s = character->GetSpeechScreenPosition(menu.fitWithinScreen);
            menu.SetCentre(Ostra::Vector2(s.x + offset.x, s.y + offset.y), true);
        }
        break;
    default:
        break;
    }
}

// Returns null when the menu should stay where it is. A copy follows the speaker of its own line,
// so copies for different lines can sit above different characters; other menus follow the speaker
// the dialog reports.
Char* PlayerMenus::CharacterAbove(const Menu& menu, bool abovePlayer) const {
    // A per-line copy that does not move with its character is placed once.
    if (menu.isDuplicate && !menu.moveWithCharacter && menu.HasMoved()) return nullptr;
    if (abovePlayer) return KickStarter::player();
    if (menu.isDuplicate) return menu.speech != nullptr ? menu.speech->GetSpeakingCharacter() : nullptr;
    const Dialog* dialog = KickStarter::dialog();
    return dialog != nullptr ? dialog->GetSpeakingCharacter() : nullptr;
}

bool PlayerMenus::MoveMenuToHotspot(Menu& menu, Hotspot* hotspot) {
    if (hotspot == nullptr) return false;
    const float width = MenuScreen::Width();
    const float height = MenuScreen::Height();
    // True means the hotspot was there, not that the menu moved; returning false would send
    // MoveToHotspot on to another hotspot.
    if (width <= 0.0f || height <= 0.0f) return true;
    const Ostra::Vector2 icon = hotspot->GetIconScreenPosition();
    // The icon's y runs the other way from the menu's, hence the 1 minus: at a height of 1080, an
    // icon.y of 270 with a neutral manualPosition gives 0.75.
    menu.SetCentre(Ostra::Vector2(icon.x / width + menu.manualPosition.x / 100.0f - 0.5f,
                                  1.0f - icon.y / height + menu.manualPosition.y / 100.0f - 0.5f),
                   false);
    return true;
}

bool PlayerMenus::MoveUIMenuToHotspot(Menu& menu, Hotspot* hotspot) {
    if (hotspot == nullptr) return false;
    Ostra::UI::Canvas* ui = menu.RuntimeCanvas();
    // Returning true also stops MoveToHotspot from trying its other hotspots, which would log the
    // same warning again.
    if (ui == nullptr) {
        KelDebug::LogWarning("Cannot move UI menu " + menu.title + " as no Canvas is assigned!");
        return true;
    }
    if (ui->renderMode() == Ostra::UI::RenderMode::WorldSpace)
        menu.SetCentre3D(hotspot->GetIconPosition(false));
    else
        menu.SetCentre(hotspot->GetIconScreenPosition(), false);
    return true;
}

// The routine gets a weak pointer, so a pending move does not keep the menu alive.
void PlayerMenus::RequestRepositionUpdate(Menu& menu, Ostra::Vector2 screenPosition) {
    StartRoutine(RepositionAfterAFrame(menu.weak_from_this(), screenPosition));
}

Ostra::Routine PlayerMenus::RepositionAfterAFrame(std::weak_ptr<Menu> weak, Ostra::Vector2 screenPosition) {
    // Marks the menu as about to move, which UpdateInteractionMenu checks before closing it for a
    // pointer outside.
    repositionMenu = weak;
    // Without a transition the menu would show for one frame in its old place, so its alpha is 0
    // until the move is done. Menus with a transition keep their alpha untouched.
    if (const auto menu = weak.lock();
        menu && menu->canvasGroup && menu->uiTransitionType == UITransition::None)
        menu->canvasGroup->alpha = 0.0f;
    co_await Ostra::NextFrame{};
    if (const auto menu = weak.lock()) {
        menu->SetCentre(screenPosition, false);
        if (menu->canvasGroup && menu->uiTransitionType == UITransition::None)
            menu->canvasGroup->alpha = 1.0f;
    }
    // The mark is cleared even if the menu was destroyed during the wait.
    repositionMenu.reset();
}

} // namespace Kel
