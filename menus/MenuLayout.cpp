/*
 * Sizes and places menus and their elements, tests points against them and opens the group they
 * are drawn in. For a directly drawn menu, Recalculate gathers the visible elements, places them,
 * sizes the menu and positions it last, since centring and aligning depend on the size. A canvas
 * menu only has its elements refreshed there; it is moved through SetCentre or SetCentre3D.
 * Element places are relative to rect, and dragOffset is kept apart and added when a rectangle is
 * made absolute.
 */
#include "menus/Menu.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "menus/MenuScreen.h"
#include "platform/Camera.h"
#include "platform/GUI.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Kel {

namespace {

// Missing settings count as enforced, so SetCentre then works from the playable area rather than
// the safe area.
bool AspectRatioEnforced() {
    const auto settings = KickStarter::settingsManager();
    return !settings || settings->AspectRatioEnforcementRule() != AspectRatioEnforcement::NoneEnforced;
}

// An overlay canvas is drawn straight to the screen, so no camera takes part in its hit test.
Ostra::Camera* CanvasCamera(Ostra::UI::Canvas& canvas) {
    return canvas.renderMode() == Ostra::UI::RenderMode::ScreenSpaceOverlay ? nullptr : canvas.worldCamera();
}

} // namespace

// Layout and geometry

void Menu::Recalculate() {
    if (IsOstraUI()) {
        AutoResize();
        return;
    }
    // The order matters: PositionElements walks the list built here, and AutoResize needs the
    // elements in place because it measures out to their far corners.
    ResetVisibleElements();
    PositionElements();
    switch (sizeType) {
    // The same field has two units. A manualSize of 50 by 20 means pixels here, but under Manual
    // it means half the playable width and a fifth of its height.
    case Kel_SizeType::AbsolutePixels:
        rect.width = manualSize.x;
        rect.height = manualSize.y;
        break;
    case Kel_SizeType::Manual:
        SetManualSize(Ostra::Vector2(manualSize.x / 100.0f, manualSize.y / 100.0f));
        break;
    case Kel_SizeType::Automatic:
        AutoResize();
        break;
    }
    switch (positionType) {
    case Kel_PositionType::Manual:
        SetCentre(Ostra::Vector2(manualPosition.x / 100.0f, manualPosition.y / 100.0f), true);
        break;
    case Kel_PositionType::Aligned:
        Align(alignment);
        // Overwrites manualPosition with the place just worked out, so a value set by hand is lost
        // under this type and under Centred.
        manualPosition = GetCentre();
        break;
    case Kel_PositionType::Centred:
        SetCentre(Ostra::Vector2(0.5f, 0.5f), false);
        manualPosition = GetCentre();
        break;
    default:
        break;
    }
}

void Menu::ResetVisibleElements() {
    visibleElements.clear();
    for (const auto& element : elements) {
        // A missing element is kept, so that the layout reports it.
        if (!element) {
            visibleElements.push_back(nullptr);
            continue;
        }
        // The size is refreshed first because PositionElements advances by it.
        element->RecalculateSize(menuSource);
        if (element->IsVisible()) visibleElements.push_back(element.get());
    }
}

// With a playable width of 1000 and a spacing of 2, the gap g is 20. In a horizontal menu, aligned
// elements 100 and 50 wide land at x = 20 and x = 140: the cursor stands at 120 after the first,
// and the second adds its own gap.
void Menu::PositionElements() {
    const float g = MenuScreen::PlayableArea().width * spacing / 100.0f;
    float cursor = 0.0f;
    for (MenuElement* element : visibleElements) {
        if (element == nullptr) {
            KelDebug::Log("Null element found");
            // Elements after the missing one are not placed in this pass.
            return;
        }
        if (element->positionType == Kel_PositionType2::RelativeToMenuSize) {
            // An automatic size is measured from where the elements lie, so an element placed by
            // the menu's size would make the two depend on each other.
            if (sizeType == Kel_SizeType::Automatic) {
                KelDebug::LogError("Menu " + title +
                                   " cannot display because its size is Automatic, while its Element " +
                                   element->title + "'s Position is set to Relative");
                return;
            }
            // Passes one percent of the menu's size, for example 4 for a width of 400. The element
            // takes no room in the row, because the cursor is not advanced.
            element->SetRelativePosition(Ostra::Vector2(rect.width / 100.0f, rect.height / 100.0f));
            continue;
        }
        if (element->positionType == Kel_PositionType2::Aligned)
            element->SetPosition(orientation == MenuOrientation::Horizontal ? Ostra::Vector2(cursor + g, g)
                                                                            : Ostra::Vector2(g, cursor + g));
        // Also reached by elements that are neither aligned nor relative: they are not moved, but
        // the aligned ones after them still leave room.
        cursor +=
            (orientation == MenuOrientation::Horizontal ? element->GetSize().x : element->GetSize().y) + g;
    }
}

// Rebuilds visibleElements without elementToSkip and without missing elements. For a canvas menu
// that is all it does; otherwise it also fits rect around the furthest corner of the visible
// elements.
void Menu::AutoResize(const MenuElement* elementToSkip) {
    visibleElements.clear();
    biggestElementSize = Ostra::Vector2();
    for (const auto& element : elements) {
        if (!element || element.get() == elementToSkip) continue;
        element->RecalculateSize(menuSource);
        if (!element->IsVisible()) continue;
        visibleElements.push_back(element.get());
        if (IsOstraUI()) continue;
        // Only the largest corner counts, so overlapping elements do not add up.
        const Ostra::Vector2 corner = element->GetSizeFromCorner();
        biggestElementSize.x = std::max(biggestElementSize.x, corner.x);
        biggestElementSize.y = std::max(biggestElementSize.y, corner.y);
    }
    if (IsOstraUI()) return;
    const Ostra::Rect area = MenuScreen::PlayableArea();
    // The playable width spaces both axes.
    rect.width = biggestElementSize.x + spacing / 100.0f * area.width;
    rect.height = biggestElementSize.y + spacing / 100.0f * area.width;
    // Keeps the percentage in step with the pixels: 210 out of a playable width of 1000 becomes
    // 21. An empty area is skipped because it would divide by zero.
    if (area.width > 0.0f && area.height > 0.0f)
        manualSize = Ostra::Vector2(rect.width * 100.0f / area.width, rect.height * 100.0f / area.height);
}

// Takes fractions, not percentages: 0.5 of a playable width of 800 gives 400.
void Menu::SetManualSize(Ostra::Vector2 size) {
    const Ostra::Rect area = MenuScreen::PlayableArea();
    rect.width = size.x * area.width;
    rect.height = size.y * area.height;
}

// Shares out the space left beside the menu, so the size has to be final. With 1000 playable and a
// width of 200, fractions of 0, 0.5 and 1 give 0, 400 and 800 from the view's offset.
void Menu::Align(Ostra::TextAnchor anchor) {
    const Ostra::Rect area = MenuScreen::PlayableArea();
    const Ostra::Vector2 o = MenuScreen::GameViewOffset();
    const Ostra::Vector2 along = Ostra::AnchorFraction(anchor);
    rect.x = o.x + (area.width - rect.width) * along.x;
    rect.y = o.y + (area.height - rect.height) * along.y;
}

void Menu::SetCentre(Ostra::Vector2 position, bool useAspectRatio) {
    const bool aspect = useAspectRatio && AspectRatioEnforced();
    if (IsOstraUI()) {
        SetCentreOnCanvas(position, aspect);
        return;
    }
    if (aspect) {
        const Ostra::Rect area = MenuScreen::PlayableArea();
        const Ostra::Vector2 o = MenuScreen::GameViewOffset();
        rect.x = o.x + position.x * area.width - rect.width / 2.0f;
        rect.y = o.y + position.y * area.height - rect.height / 2.0f;
    } else {
        const Ostra::Rect s = MenuScreen::SafeArea();
        rect.x = position.x * s.width - rect.width / 2.0f + s.x;
        // The safe area's y counts from the bottom while rect counts from the top, so the inset
        // above it is needed. With a height of 1000 and a safe area 900 high starting at 30, that
        // inset is 70.
        rect.y = position.y * s.height - rect.height / 2.0f + (MenuScreen::Height() - s.height - s.y);
    }
    FitMenuInsideScreen();
}

void Menu::SetCentreOnCanvas(Ostra::Vector2 position, bool aspect) {
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    Ostra::UI::RectTransform* boundary = rectTransform.Get();
    if (ui == nullptr || boundary == nullptr) return;
    Ostra::Transform& target = boundary->transform();
    // Each call covers part of the remaining distance: 0.2 of it at 60 frames a second. The clamp
    // stops an overshoot on frames longer than a twelfth of a second, and a fading menu jumps
    // straight to its place.
    const float smoothing = canDoSmoothing && !isFading
                                ? Ostra::Mathf::Clamp(Ostra::Time::deltaTime() * 12.0f, 0.0f, 1.0f)
                                : 1.0f;

    // In world space the position is used as world coordinates and the depth is kept. Neither the
    // aspect correction nor the screen fit below applies.
    if (ui->renderMode() == Ostra::UI::RenderMode::WorldSpace) {
        const Ostra::Vector3 current = target.position();
        const Ostra::Vector3 wanted(position.x, position.y, current.z);
        target.SetPosition(current + (wanted - current) * smoothing);
        UpdateDefaultRectTransformLocalPosition();
        return;
    }

    if (aspect) position = MenuScreen::CorrectScreenPositionForOstraUI(position);

    const Ostra::Rect s = MenuScreen::SafeArea();
    float x = position.x;
    float y = position.y;
    // The pivot splits the size unevenly. A menu 200 wide with a pivot of 0.25 reaches 50 to the
    // left and 150 to the right at scale 1, so in a safe width of 1000 its x is held between 50
    // and 850.
    if (fitWithinScreen) {
        const Ostra::Rect size = boundary->rect();
        const Ostra::Vector2 pivot = boundary->pivot();
        const float k0 = ui->scaleFactor();
        const Ostra::Vector3 scale = target.localScale();
        const float left = size.width * pivot.x * k0 * scale.x;
        const float right = size.width * (1.0f - pivot.x) * k0 * scale.x;
        const float bottom = size.height * pivot.y * k0 * scale.y;
        const float top = size.height * (1.0f - pivot.y) * k0 * scale.y;
        x = s.x + Ostra::Mathf::Clamp(position.x - s.x, left, s.width - right);
        y = s.y + Ostra::Mathf::Clamp(position.y - s.y, bottom, s.height - top);
    }

    const float w = MenuScreen::Width();
    const float h = MenuScreen::Height();
    float k = 1.0f;
    const Ostra::UI::CanvasScaler* scaler = canvasScaler.Get();
    // Without an enabled scaler of this mode k stays 1. The resolution tests keep the divisions
    // below from dividing by zero.
    if (scaler != nullptr && scaler->enabled() &&
        scaler->uiScaleMode == Ostra::UI::ScaleMode::ScaleWithScreenSize &&
        scaler->referenceResolution.x > 0.0f && scaler->referenceResolution.y > 0.0f) {
        const float kx = w / scaler->referenceResolution.x;
        const float ky = h / scaler->referenceResolution.y;
        switch (scaler->screenMatchMode) {
        case Ostra::UI::ScreenMatchMode::Expand:
            k = std::min(kx, ky);
            break;
        case Ostra::UI::ScreenMatchMode::Shrink:
            k = std::max(kx, ky);
            break;
        case Ostra::UI::ScreenMatchMode::MatchWidthOrHeight:
            // With kx = 2, ky = 1 and a match of 0.25, this gives 0.25 + 1.5 = 1.75.
            k = scaler->matchWidthOrHeight * ky + (1.0f - scaler->matchWidthOrHeight) * kx;
            break;
        }
    }
    // A scale of nothing would place the menu at infinity.
    if (k <= 0.0f) k = 1.0f;
    const Ostra::Vector3 current = target.localPosition();
    // The screen size cancels out, leaving the distance from the safe area's centre in canvas
    // units. With a safe area 1000 wide from 0, x = 600 and k = 2 give 50.
    const Ostra::Vector3 wanted((x + (w - 2.0f * s.x - s.width) / 2.0f - w / 2.0f) / k,
                                (y + (h - 2.0f * s.y - s.height) / 2.0f - h / 2.0f) / k, current.z);
    target.SetLocalPosition(current + (wanted - current) * smoothing);
    UpdateDefaultRectTransformLocalPosition();
}

void Menu::SetCentre3D(Ostra::Vector3 position) {
    if (!IsOstraUI()) {
        SetCentre(Ostra::Vector2(position.x, position.y));
        return;
    }
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    Ostra::UI::RectTransform* boundary = rectTransform.Get();
    // A canvas menu that is not in world space ignores the call and stays where it is.
    if (ui == nullptr || boundary == nullptr || ui->renderMode() != Ostra::UI::RenderMode::WorldSpace) return;
    boundary->transform().SetPosition(position);
    UpdateDefaultRectTransformLocalPosition();
}

void Menu::FitMenuInsideScreen() {
    if (!fitWithinScreen || positionType == Kel_PositionType::Centred ||
        positionType == Kel_PositionType::Aligned)
        return;
    const Ostra::Rect area = MenuScreen::PlayableArea();
    const Ostra::Vector2 o = MenuScreen::GameViewOffset();
    // std::clamp needs its upper bound to be no lower than the lower one, which the max ensures. A
    // menu 1200 wide in an area of 1000 is therefore held at the left edge.
    rect.x = std::clamp(rect.x, o.x, std::max(o.x, o.x + area.width - rect.width));
    rect.y = std::clamp(rect.y, o.y, std::max(o.y, o.y + area.height - rect.height));
}

Ostra::Rect Menu::GetRectAbsolute(const Ostra::Rect& rectRelative) const {
    return {rectRelative.x + dragOffset.x + rect.x, rectRelative.y + dragOffset.y + rect.y,
            rectRelative.width, rectRelative.height};
}

// Takes out the dragOffset that GetRectAbsolute added, giving the slot's place before any drag.
// IsPointerOverSlot tests the dragged place instead.
Ostra::Rect Menu::SlotRect(const MenuElement& element, int slot) const {
    Ostra::Rect absolute = GetRectAbsolute(element.GetSlotRectRelative(slot));
    absolute.x -= dragOffset.x;
    absolute.y -= dragOffset.y;
    return absolute;
}

// Matches by identity. A null argument is turned away first, since elements may hold empty entries
// that would match it.
bool Menu::ContainsElement(const MenuElement* element) const {
    return element != nullptr && std::any_of(elements.begin(), elements.end(),
                                             [element](const auto& own) { return own.get() == element; });
}

Ostra::Vector2 Menu::GetSlotCentre(const MenuElement* element, int slot) const {
    // Failures return (0, 0), which a caller cannot tell from a real point there.
    if (!ContainsElement(element)) return {};
    if (!IsOstraUI()) return SlotRect(*element, slot).center();
    Ostra::UI::RectTransform* slotRect = const_cast<MenuElement*>(element)->GetRectTransform(slot);
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (slotRect == nullptr || ui == nullptr) return {};
    const Ostra::Vector3 world = slotRect->transform().position();
    if (ui->renderMode() == Ostra::UI::RenderMode::WorldSpace) {
        const Ostra::Camera* camera = Ostra::Camera::main();
        if (camera == nullptr) return {};
        const Ostra::Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    return {world.x, MenuScreen::Height() - world.y};
}

bool Menu::UIRectContainsPoint(Ostra::UI::RectTransform* rectangle, Ostra::Vector2 point) {
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (rectangle == nullptr || ui == nullptr) return false;
    // With ignoreMouseClicks set, a canvas group that is not interactable makes every point miss.
    if (ignoreMouseClicks && canvasGroup && !canvasGroup->interactable) return false;
    Ostra::SceneObject& object = ui->sceneObject();
    const bool wasInactive = !object.activeSelf();
    // The canvas is switched on just for the test, so nothing may return before it is switched off
    // again.
    if (wasInactive) object.SetActive(true);
    const bool inside = Ostra::UI::RectTransformUtility::RectangleContainsScreenPoint(
        *rectangle, Ostra::Vector2(point.x, MenuScreen::Height() - point.y), CanvasCamera(*ui));
    if (wasInactive) object.SetActive(false);
    return inside;
}

bool Menu::IsPointInside(Ostra::Vector2 point) {
    if (!IsOstraUI()) return GetRect().Contains(point);
    return UIRectContainsPoint(rectTransform.Get(), point);
}

bool Menu::IsPointerOverSlot(const MenuElement* element, int slot, Ostra::Vector2 point) {
    if (element == nullptr) return false;
    if (!IsOstraUI()) return GetRectAbsolute(element->GetSlotRectRelative(slot)).Contains(point);
    if (!runtimeCanvas) return false;
    return UIRectContainsPoint(const_cast<MenuElement*>(element)->GetRectTransform(slot), point);
}

int Menu::NumElements() {
    // A positive count is cached, so later changes to elements do not show until elementCount is
    // reset. Zero is counted afresh at each call.
    if (elementCount > 0) return elementCount;
    elementCount = static_cast<int>(elements.size());
    return elementCount;
}

// Drawing

void Menu::StartDisplay() {
    Ostra::Rect group(rect.x + dragOffset.x, rect.y + dragOffset.y, rect.width * zoomAmount,
                      rect.height * zoomAmount);
    // The pan shifts the menu only while it fades and is not stored in rect.
    if (isFading) {
        group.x += panOffset.x;
        group.y += panOffset.y;
    }
    // Drawing is relative to the group from here on, and EndDisplay has to follow to close it.
    Ostra::GUI::BeginGroup(group);
    if (backgroundTexture)
        Ostra::GUI::DrawTexture(Ostra::Rect(0.0f, 0.0f, rect.width, rect.height), backgroundTexture);
}

void Menu::EndDisplay() {
    Ostra::GUI::EndGroup();
}

// Dragging

void Menu::SetDragOffset(Ostra::Vector2 position, const Ostra::Rect& dragRect) {
    // Stored apart from rect, so a new layout does not undo a drag.
    dragOffset = dragRect.KeepBoxInside(position, rect.size());
}

} // namespace Kel
