#pragma once

#include "core/KelEnums.h"
#include "menus/Menu.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/GUIStyle.h"
#include "platform/Input.h"
#include "platform/Vector.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Ostra {
class Texture;
} // namespace Ostra

namespace Kel {

class Action;
class Char;
class Hotspot;
class InvItem;
class InvInstance;
class MenuInput;
class MenuManager;
class PlayerInput;
class Speech;
struct MainData;
enum class MouseState;

// The lists a walk over all menus visits, and in which order.
enum class MenuOrder {
    Listed,        // menus, dupSpeechMenus, customMenus, each first to last (the drawing order)
    TopFirst,      // customMenus, dupSpeechMenus, menus, each last to first (the input order)
    CopiesFirst,   // dupSpeechMenus, menus, customMenus, each first to last
    ManagerMenus,  // menus only
    WithoutCopies, // menus, customMenus
};

// The menu runtime, on the persistent engine object. It makes the run-time menus from the menu
// manager and, once per frame, turns each on or off by its appear rule, places it, advances its
// transition and finds what lies under the pointer; it takes clicks, draws the framework's
// menus, opens interaction and subtitle menus, and keeps the record of pausing menus.
class PlayerMenus : public Ostra::ScriptBehaviour {
public:
    PlayerMenus();
    std::string_view TypeName() const override { return "Kel.PlayerMenus"; }

    void OnEnable() override;
    void OnDisable() override;
    // Graphic elements drop the frames they cut from their textures.
    void OnApplicationQuit() override;

    // Building the menus.
    void OnInitPersistentEngine() { RebuildMenus(nullptr); }
    // From the given manager, or the registry's when none is given.
    void RebuildMenus(std::shared_ptr<MenuManager> menuManager);
    void CreateEventSystem();
    void CycleMouseOverUIs();
    void ClearParents();
    void ShowEnabledOnStartMenus();

    // The frame.
    void UpdateLoadingMenus();
    void UpdateAllMenus();
    void UpdateMenu(Menu& menu, int languageNumber, bool justPosition, bool updateElements);
    // The point is the pointer with y measured from the top of the screen.
    void UpdateMenuPosition(Menu& menu, Ostra::Vector2 invertedMouse, bool force);
    bool MoveMenuToHotspot(Menu& menu, Hotspot* hotspot);
    bool MoveUIMenuToHotspot(Menu& menu, Hotspot* hotspot);
    // Places the menu one frame later, hidden meanwhile.
    void RequestRepositionUpdate(Menu& menu, Ostra::Vector2 screenPosition);
    std::string GetHotspotLabel() const;

    // Interaction menus.
    void SetInteractionMenus(bool turnOn, Hotspot* hotspotFor,
                             const std::shared_ptr<InvInstance>& invInstanceFor);
    void EnableInteractionMenus(Hotspot* hotspot);
    void EnableInteractionMenus(InvItem* invItem);
    void EnableInteractionMenus(const std::shared_ptr<InvInstance>& invInstance);
    void CloseInteractionMenus();
    void DisableHotspotMenus();
    bool AreInteractionMenusOn() const;
    bool IsInteractionMenuOn() const { return interactionMenuIsOn; }
    bool IsPausingInteractionMenuOn() const { return interactionMenuIsOn && interactionMenuPauses; }
    bool IsCyclingInteractionMenu() const;
    bool ShouldCloseInteractionMenu() const;

    // Subtitle menus.
    void AssignSpeechToMenu(Speech* speech);
    void RemoveSpeechFromMenu(Speech* speech);
    std::vector<Menu*> GetMenusAssignedToSpeech(const Speech* speech) const;
    void ForceOffSubtitles(SpeechMenuLimit speechMenuLimit);

    // Cross-fades: the menus that are on fade out, then the menu turns on.
    void CrossFade(Menu& menuTo);
    void CheckCrossfade(const Menu& menu);

    // Pausing menus.
    // With no menu, the record; with one, whether another enabled menu is blocking.
    bool ArePauseMenusOn(const Menu* excludingMenu = nullptr) const;
    void UpdatePauseMenusRecord();
    float PauseTextureAlpha() const { return pauseAlpha; }
    void UpdatePauseBackground(bool fadeIn);

    // The pointer, clicks and drawing.
    void UpdateElements(Menu& menu, int languageNumber, bool justDisplay);
    bool SlotIsInteractive(Menu& menu, int elementIndex, int slotIndex, GameState gameState);
    static bool IsInGameplay(GameState gameState) { return Menu::IsInGameplay(gameState); }
    void CheckForInput();
    bool CheckForInput(Menu& menu);
    // Whether the pointer lies inside the menu, so that a menu on top takes it first.
    bool CheckClicks(Menu& menu);
    void CheckClick(Menu* menu, MenuElement* element, int slot, MouseState mouseState);
    void CheckContinuousClick(Menu* menu, MenuElement* element, int slot, MouseState mouseState);
    static bool CanElementBeDroppedOnto(const MenuElement* element);
    void SimulateClick(const std::string& menuName, const std::string& elementName, int slot);
    void SimulateClick(const std::string& menuName, MenuElement* element, int slot);
    void CheckForDirectNav();
    void CheckForDirectNav(Menu& menu, GameState gameState);
    void OnMouseOverMenu(Menu* menu, MenuElement* element, int slot);
    virtual void SelectInputBox(MenuInput* input);
    virtual void DeselectInputBox();
    virtual int GetElementOverCursorID() const { return elementOverCursorID; }
    virtual void PreScreenshotBackup();
    virtual void PostScreenshotBackup();
    void DeselectInputBox(const MenuElement* menuElement);
    void OnTurnOffMenu(const Menu& menu);
    void FindFirstSelectedElement(const Menu* menuToIgnore);
    void SelectUIElement(Ostra::SceneObject* objectToSelect);
    bool IsEventSystemSelectingObject(const Ostra::SceneObject* sceneObject) const;
    bool IsEventSystemSelectingObject() const;
    bool DeselectEventSystemMenu(const Menu& menu);
    Ostra::UI::EventSystem* EventSystem() const { return eventSystem.Get(); }
    void DrawMenus();
    void DrawLoadingMenus();
    void DrawMenu(Menu& menu, int languageNumber);
    void SetStyles(const MenuElement& element);
    bool IsMouseOverMenu() const { return isMouseOverMenu; }
    bool IsMouseOverInventory() const { return isMouseOverInventory; }
    bool IsMouseOverInteractionMenu() const { return isMouseOverInteractionMenu; }

    // Look-ups, registered menus and operations over all menus.
    // Calls f on every menu of the lists in the order, on a snapshot of them, so that f may change
    // the lists; a bool f ends the walk by returning true, and the menu it ended on is returned.
    template <typename F> Menu* ForEachMenu(MenuOrder order, F&& f) const {
        return WalkMenus(order, [&f](Menu& menu) {
            if constexpr (std::is_same_v<std::invoke_result_t<F&, Menu&>, bool>)
                return f(menu);
            else {
                f(menu);
                return false;
            }
        });
    }
    static std::vector<Menu*> GetMenus(bool includeDuplicatesAndCustom = false);
    static Menu* GetMenuWithName(const std::string& menuName);
    static MenuElement* GetElementWithName(const std::string& menuName, const std::string& menuElementName);
    Menu* GetMenuWithCanvas(const Ostra::UI::Canvas* canvas) const;
    Menu* GetMenuWithElement(const MenuElement* element) const;
    // A menu of a script's own, updated like the others. Its ID becomes negative, apart from
    // the manager's IDs.
    void RegisterCustomMenu(const std::shared_ptr<Menu>& menu, bool deleteWhenTurnOff = false);
    void UnregisterCustomMenu(const Menu& menu);
    std::vector<std::shared_ptr<Menu>> GetRegisteredCustomMenus() const { return customMenus; }
    void DestroyCustomMenus();
    void ForceOffAllMenus(bool onlyPausing = false);
    static void ResetInventoryBoxes();
    static void RecalculateAll();
    static void RefreshDialogueOptions();
    static void CreateRecipe();
    static bool IsSavingLocked(const Action* actionToIgnore = nullptr, bool showDebug = false);
    void SetManualSaveLock(bool state) { lockSave = state; }

    // The menus' saved state.
    MainData& SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);

    std::vector<std::shared_ptr<Menu>> menus;
    std::vector<std::shared_ptr<Menu>> dupSpeechMenus;
    std::vector<std::shared_ptr<Menu>> customMenus;
    std::shared_ptr<Ostra::Texture> pauseTexture;
    float pauseAlpha = 0.0f;
    bool areAnyPauseMenusOn = false;
    bool interactionMenuIsOn = false;
    bool interactionMenuPauses = false;
    bool isMouseOverMenu = false;
    bool isMouseOverInteractionMenu = false;
    bool isMouseOverInventory = false;
    bool canKeyboardControl = false;
    bool foundMouseOverMenu = false;
    bool foundMouseOverInteractionMenu = false;
    bool foundMouseOverInventory = false;
    bool foundCanKeyboardControl = false;
    int menuIdentifier = -1;
    int lastMenuIdentifier = -1;
    int elementIdentifier = -1;
    // The hovered (menu, element, slot): the code above collides once a slot or element ID
    // reaches 100, so a change of hover is told by this.
    std::array<int, 3> elementHover{-1, -1, -1};
    std::array<int, 3> lastElementHover{-1, -1, -1};
    std::weak_ptr<Menu> mouseOverMenu;
    std::weak_ptr<MenuElement> mouseOverElement;
    int mouseOverElementSlot = 0;
    std::string hotspotLabelOverride;
    std::shared_ptr<InvInstance> oldHoverInstance;
    std::weak_ptr<MenuElement> activeInventoryBox;
    std::weak_ptr<MenuElement> activeCrafting;
    std::weak_ptr<Menu> activeInventoryBoxMenu;
    std::weak_ptr<MenuElement> selectedInputBox;
    std::string selectedInputBoxMenuName;
    std::shared_ptr<Ostra::TouchScreenKeyboard> keyboard;
    std::weak_ptr<Menu> crossFadeFrom;
    std::weak_ptr<Menu> crossFadeTo;
    std::weak_ptr<Menu> repositionMenu;
    Ostra::Ref<Ostra::UI::EventSystem> eventSystem;
    int elementOverCursorID = -1;
    Ostra::GUIStyle normalStyle;
    Ostra::GUIStyle highlightedStyle;
    bool lockSave = false;

private:
    // The three lists as they stood at the last walk; kept while they do not change, so a frame
    // copies them once, and dropped when the runtime removes a menu, so none is kept alive.
    struct MenuSnapshot {
        std::vector<std::shared_ptr<Menu>> menus;
        std::vector<std::shared_ptr<Menu>> dupSpeechMenus;
        std::vector<std::shared_ptr<Menu>> customMenus;
    };
    // Each appear type's rule, over what they all read of the menu and the game.
    struct AppearRules;
    // What the slot test reads of the game for one menu, worked out once for all its slots.
    struct SlotTest {
        GameState gameState = GameState::Normal;
        bool keyboardMode = false;
        const PlayerInput* input = nullptr;
        Ostra::Vector2 pointer;
    };

    std::shared_ptr<const MenuSnapshot> Snapshot() const;
    Menu* WalkMenus(MenuOrder order, const std::function<bool(Menu&)>& f) const;
    SlotTest MakeSlotTest(const Menu& menu, GameState gameState) const;
    bool SlotIsInteractive(Menu& menu, const SlotTest& test, int elementIndex, int slotIndex) const;
    bool IsOnInputKeyToggled(Menu& menu);
    void UpdateAppearRule(Menu& menu, Ostra::Vector2 point, bool& updateElements);
    // The OnInteraction rule; false when the menu closed because the player left the hotspot.
    bool UpdateInteractionMenu(Menu& menu, const std::function<bool()>& inside);
    void PositionUIMenu(Menu& menu, Ostra::Vector2 point);
    void PositionKelMenu(Menu& menu, Ostra::Vector2 point);
    // The character an above-character menu follows now; none when it stays where it is.
    Char* CharacterAbove(const Menu& menu, bool abovePlayer) const;
    // The slot's centre of the stack in the last hovered inventory element; false without one.
    bool HoveredSlotCentre(Menu& menu, Ostra::Vector2& centre) const;
    bool SubtitlesAllowed(const Menu& menu) const;
    // The stack of an inventory box or crafting slot under the pointer becomes the hovered one.
    void UpdateInventoryHover(Menu& menu, MenuElement& element, int slot, GameState state);
    void DrawSlot(Menu& menu, MenuElement& element, int slot, bool highlighted, bool isActive);
    Ostra::Routine SwapInteractionMenu(std::weak_ptr<Menu> menu, Ostra::Ref<Hotspot> hotspotFor,
                                       std::shared_ptr<InvInstance> invInstanceFor);
    Ostra::Routine RepositionAfterAFrame(std::weak_ptr<Menu> menu, Ostra::Vector2 screenPosition);
    Ostra::Routine CycleMouseOverUIsRoutine(std::vector<std::weak_ptr<Menu>> mouseOverMenus);
    Ostra::Routine SelectAfterAFrame(Ostra::Ref<Ostra::SceneObject> objectToSelect);

    std::vector<Ostra::RoutineHandle> swapRoutines;
    std::vector<std::shared_ptr<Menu>> releasedCustomMenus;
    mutable std::shared_ptr<const MenuSnapshot> snapshot;
};

} // namespace Kel
