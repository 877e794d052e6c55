#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Vector.h"

#include <memory>

namespace Ostra {
class Texture;
class Texture2D;
} // namespace Ostra

namespace Kel {

class CursorIcon;
class CursorIconBase;
class InvItem;
class Menu;

// The cursor: which interaction icon is selected, and (each frame) what is shown.
class PlayerCursor : public Ostra::ScriptBehaviour {
public:
    // Positions of selectedCursor below the icons.
    static constexpr int walkMode = -1;
    static constexpr int itemOnCursor = -2;

    std::string_view TypeName() const override { return "Kel.PlayerCursor"; }

    void Start() override;
    void OnApplicationQuit() override;

    void UpdateCursor();
    void DrawCursor();
    void CycleCursors();
    void CycleCursorsBack();

    // A position in the cursor manager's icons, walkMode or itemOnCursor.
    int GetSelectedCursor() const { return selectedCursor; }
    // The selected icon's ID, or -1.
    int GetSelectedCursorID() const;
    // Selects a position; any position but the item drops the selected item.
    void SetSelectedCursor(int value);
    void ResetSelectedCursor() { SetSelectedCursor(walkMode); }
    void SetCursor(const CursorIcon& icon);
    void SetCursorFromID(int id);
    // Only under the custom-script interaction method.
    void SetSelectedCursorID(int id);
    bool IsInWalkMode() const { return selectedCursor == walkMode; }
    // The system cursor's visibility.
    void SetCursorVisibility(bool state);
    void SetForceOffCursor(bool value) { forceOffCursor = value; }
    bool ForceOffCursor() const { return forceOffCursor; }
    bool IsShowingCursor() const { return showCursor; }
    std::shared_ptr<Menu> LimitCursorToMenu() const { return limitCursorToMenu.lock(); }
    void SetLimitCursorToMenu(const std::shared_ptr<Menu>& menu) { limitCursorToMenu = menu; }
    // The point (pixels from the bottom left) kept inside the menu the cursor is limited to.
    Ostra::Vector2 LimitToMenu(Ostra::Vector2 point) const;
    // The texture drawn last.
    std::shared_ptr<Ostra::Texture2D> GetCurrentCursorTexture() const { return currentCursorTexture2D; }
    bool CanCurrentlyCycleCursor() const;
    // Draws the icon with an ID (or, with an item selected, the item) and selects it.
    void ShowCycleCursor(int useCursorID);

    // Under right-click cycling, examine rather than use.
    bool contextCycleExamine = false;
    int manualCursorID = -1;
    float pulse = 0.0f;
    // 0 idle, 1 rising, -1 falling.
    int pulseDirection = 0;

private:
    bool ComputeShowCursor() const;
    void UpdateSystemCursor() const;
    void UpdateCycling();
    void DrawWithoutItem();
    void DrawItemCursor();
    void DrawMainCursor();
    void ShowContextIcons();
    void ShowContextIcons(const InvItem& item);
    void ShowContextIcons(CursorIconBase* useIcon, CursorIconBase* lookIcon, bool hasUse, bool hasLook);
    bool CanDisplayIconsSideBySide() const;
    void DrawInventoryCursor();
    void DrawActiveInventoryCursor();
    bool UseActiveInventoryCursor() const;
    void DrawIcon(Ostra::Vector2 offset, CursorIconBase* icon, bool isLook, bool canAnimate);
    void DrawIcon(const Ostra::Rect& rect, const std::shared_ptr<Ostra::Texture2D>& texture);
    void SetHardwareCursor(const std::shared_ptr<Ostra::Texture2D>& texture, Ostra::Vector2 clickOffset);

    int selectedCursor = walkMode;
    bool showCursor = false;
    bool canShowHardwareCursor = false;
    bool isDrawingHiddenCursor = false;
    bool forceOffCursor = false;
    CursorIconBase* activeIcon = nullptr;
    CursorIconBase* activeLookIcon = nullptr;
    std::string lastCursorName;
    std::shared_ptr<Ostra::Texture2D> currentCursorTexture2D;
    std::weak_ptr<Menu> limitCursorToMenu;
};

} // namespace Kel
