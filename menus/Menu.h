#pragma once

#include "core/KelEnums.h"
#include "menus/MenuElement.h"
#include "menus/MenuEnums.h"
#include "menus/MenuRuntimeState.h"
#include "platform/AnimationCurve.h"
#include "platform/Canvas.h"
#include "platform/Geometry.h"
#include "platform/RectTransform.h"
#include "platform/TextAnchor.h"
#include "platform/Vector.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Template;
class Texture;
} // namespace Ostra

namespace Kel {

class ActionListAsset;
class Button;
class Hotspot;
class InvInstance;
class Speech;

// One menu: a titled container of elements with a rule for when it appears, where it stands,
// how big it is and how it turns on and off. The runtime works on copies of the authored menus.
// A menu is drawn by the framework in the immediate-mode pass, or bound to an engine UI canvas.
// Its fields below are the authored settings; its run-time state is the MenuRuntimeState base.
class Menu : public std::enable_shared_from_this<Menu>, public MenuRuntimeState {
public:
    Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    virtual ~Menu() = default;

    // Building and copying.
    // The values of a menu newly added to the manager, with the first ID no other menu takes.
    void Declare(const std::vector<int>& idArray);
    void Copy(const Menu& menu, bool fromEditor, bool forceUIFields);
    void CreateDuplicate(const Menu& menuToCopy);
    // A per-line subtitle copy.
    void DuplicateInGame(const Menu& otherMenu);
    void Initalise();
    void Recalculate();
    void EnableOnStart();

    // Turning on and off. TurnOn is false for a menu already on and for a locked menu.
    bool TurnOn(bool doFade = true);
    bool TurnOff(bool doFade = true);
    void ForceOff(bool ignoreActionList = false);
    // Advances a running transition, in real time so that it runs while the game is paused.
    void HandleTransition();
    void UpdateTransition();
    void EndTransitionOn();
    void EndTransitionOff();
    void SetAnimState();
    // A blocking menu makes the interaction drop its hotspot.
    void ChangeGameState();

    // Predicates.
    bool IsEnabled() const;
    bool IsOn() const;
    bool IsOff() const;
    bool IsVisible() const;
    bool IsFading() const { return isFading; }
    bool IsFadingIn() const { return isFading && fadeType == FadeType::fadeIn; }
    bool IsFadingOut() const { return isFading && fadeType == FadeType::fadeOut; }
    bool HasTransition() const;
    // 0 when fully shown, 1 when fully hidden.
    float GetFadeProgress() const;
    float GetZoom() const;
    bool IsBlocking() const { return pauseWhenEnabled && CanPause(); }
    bool CanPause() const;
    bool IsManualControlled() const;
    bool CanClickInCutscenes() const;
    bool ShowClickInCutscenesOption() const;
    bool IsClickable() const;
    bool CanCurrentlyKeyboardControl(GameState gameState) const;
    static bool IsInGameplay(GameState gameState);
    bool GetsDuplicated() const;
    bool ShouldTurnOffWhenLoading() const;
    bool IsOstraUI() const { return menuSource != MenuSource::Kel; }
    bool CanDoSmoothing(bool forGUI) const;

    // Layout and geometry: framework menus in pixels from the top left.
    void ResetVisibleElements();
    void PositionElements();
    void AutoResize(const MenuElement* elementToSkip = nullptr);
    void SetManualSize(Ostra::Vector2 size);
    void Align(Ostra::TextAnchor anchor);
    void SetCentre(Ostra::Vector2 position, bool useAspectRatio = false);
    void SetCentre3D(Ostra::Vector3 position);
    void Centre() { SetCentre(Ostra::Vector2(0.5f, 0.5f), false); }
    Ostra::Vector2 GetCentre() const { return rect.center(); }
    void FitMenuInsideScreen();
    Ostra::Rect GetRect() const { return rect; }
    Ostra::Rect GetRectAbsolute(const Ostra::Rect& rectRelative) const;
    Ostra::Vector2 GetSlotCentre(const MenuElement* element, int slot) const;
    // The point is the pointer with y measured from the top of the screen.
    bool IsPointInside(Ostra::Vector2 point);
    bool IsPointerOverSlot(const MenuElement* element, int slot, Ostra::Vector2 point);
    int NumElements();

    // Drawing of a framework menu: the elements draw between the two.
    void StartDisplay();
    void EndDisplay();

    // Interaction menus.
    void MatchInteractions(Hotspot* hotspot, bool includeInventory);
    void MatchInteractions(const std::shared_ptr<InvInstance>& invInstance, bool includeInventory);
    void MatchLookInteraction();
    void MatchUseInteraction(const Button& button);
    void HideInteractions();
    void SetHotspot(Hotspot* hotspot, const std::shared_ptr<InvInstance>& invInstance);
    Hotspot* TargetHotspot() const;
    const std::shared_ptr<InvInstance>& TargetInvInstance() const { return forInvInstance; }

    // Subtitles.
    void SetSpeech(Speech* newSpeech);
    void ClearSpeechText();

    // Dragging.
    void SetDragOffset(Ostra::Vector2 position, const Ostra::Rect& dragRect);
    Ostra::Vector2 GetDragStart() const { return dragOffset; }

    // Elements.
    MenuElement* GetElementWithName(const std::string& menuElementName) const;
    MenuElement* GetFirstVisibleElement() const;
    void RefreshDialogueOptions();
    // The element's object an engine UI selection starts on; none otherwise.
    Ostra::SceneObject* GetObjectToSelect() const;

    // Keyboard and controller selection of a slot.
    void Select(const std::string& elementName, int slotIndex);
    void Select(MenuElement* element, int slotIndex);
    // Framework menus: keeps a visible, clickable slot selected.
    void AutoSelect();
    // Selects the slot of a visible element nearest to the given slot.
    void GetNearestSlot(const MenuElement* currentElement, int currentSlotIndex);
    // Moves the selection by the input axes (h, v); false when no axis is pushed far enough.
    bool GetNextSlot(Ostra::Vector2 inputDirection, bool scrollingLocked);
    // Moves the selection one slot along a screen direction (y grows downward).
    void GetNextSlot(Ostra::Vector2 direction, bool scrollingLocked, MenuElement* currentElement,
                     int currentSlotIndex);

    // Engine UI binding.
    void LoadOstraUI(bool addEventListeners);
    void LocateLocalCanvas();
    void EnableUI();
    void DisableUI();
    void ClearParent();
    void AfterSceneChange();
    void InitUIElements();
    void MakeUIInteractive() { SetUIInteractableState(true); }
    void MakeUINonInteractive();
    void SetUIInteractableState(bool state);
    void PreScreenshotBackup();
    void PostScreenshotBackup();
    void UpdateDefaultRectTransformLocalPosition();
    MenuElement* GetElementWithSceneObject(const Ostra::SceneObject* sceneObject) const;
    bool IsElementSelectedByEventSystem(int elementIndex, int slotIndex) const;

    int ID() const { return id; }
    bool isLocked() const { return _isLocked; }
    void SetIsLocked(bool value) { _isLocked = value; }
    const std::shared_ptr<Ostra::Template>& TemplateCanvas() const { return canvas; }
    Ostra::UI::Canvas* RuntimeCanvas() const { return runtimeCanvas.Get(); }
    bool HasMoved() const { return hasMoved; }
    GameState GetGameStateWhenTurnedOn() const { return gameStateWhenTurnedOn; }

    MenuSource menuSource = MenuSource::Kel;
    std::shared_ptr<Ostra::Template> canvas;
    int canvasID = 0;
    Ostra::Ref<Ostra::UI::RectTransform> rectTransform;
    int rectTransformID = 0;
    UITransition uiTransitionType = UITransition::None;
    UIPositionType uiPositionType = UIPositionType::Manual;
    int id = 0;
    std::string title;
    Ostra::Vector2 manualSize;
    Kel_PositionType positionType = Kel_PositionType::Centred;
    Ostra::Vector2 manualPosition;
    bool positionSmoothing = false;
    Ostra::TextAnchor alignment = Ostra::TextAnchor::MiddleCenter;
    std::string toggleKey;
    bool ignoreMouseClicks = false;
    bool pauseWhenEnabled = false;
    bool showWhenPaused = false;
    bool canClickInCutscene = false;
    bool enabledOnStart = false;
    std::shared_ptr<ActionListAsset> actionListOnTurnOn;
    std::shared_ptr<ActionListAsset> actionListOnTurnOff;
    bool updateWhenFadeOut = true;
    bool hideDuringSaveScreenshots = true;
    bool fitWithinScreen = true;
    std::shared_ptr<Ostra::Texture> backgroundTexture;
    AppearType appearType = AppearType::Manual;
    SpeechMenuType speechMenuType = SpeechMenuType::All;
    SpeechMenuLimit speechMenuLimit = SpeechMenuLimit::All;
    std::string limitToCharacters;
    bool forceSubtitles = false;
    bool moveWithCharacter = true;
    bool autoSelectFirstVisibleElement = false;
    std::string firstSelectedElement;
    std::vector<std::shared_ptr<MenuElement>> elements;
    float spacing = 0.0f;
    Kel_SizeType sizeType = Kel_SizeType::Automatic;
    bool autoSizeEveryFrame = false;
    MenuOrientation orientation = MenuOrientation::Horizontal;
    MenuTransition transitionType = MenuTransition::None;
    PanDirection panDirection = PanDirection::Up;
    PanMovement panMovement = PanMovement::Linear;
    Ostra::AnimationCurve timeCurve{Ostra::Keyframe(0.0f, 0.0f), Ostra::Keyframe(1.0f, 1.0f)};
    float panDistance = 0.5f;
    float fadeSpeed = 0.0f;
    Ostra::TextAnchor zoomAnchor = Ostra::TextAnchor::MiddleCenter;
    bool zoomElements = false;
    bool oneMenuPerSpeech = false;
    SpeechProximityLimit speechProximityLimit = SpeechProximityLimit::NoLimit;
    float speechProximityDistance = 10.0f;
    bool deleteUIWhenTurnOff = false;

private:
    bool _isLocked = false;
    bool hasMoved = false;

    // The menu's rectangle of a slot, without the drag offset.
    Ostra::Rect SlotRect(const MenuElement& element, int slot) const;
    bool ContainsElement(const MenuElement* element) const;
    // The boundary rectangle of an engine UI menu is tested with the canvas shown.
    bool UIRectContainsPoint(Ostra::UI::RectTransform* rectangle, Ostra::Vector2 point);
    void SetCentreOnCanvas(Ostra::Vector2 position, bool useAspectRatio);
    // True for an authored subtitle menu that is only ever shown through its per-line copies.
    bool IsAuthoredPerLineMenu() const;
};

} // namespace Kel
