#pragma once

#include "core/KelDebug.h"
#include "core/KelEnums.h"
#include "menus/MenuEnums.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/SceneObject.h"
#include "platform/UIControls.h"
#include "platform/Vector.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class AudioClip;
class Font;
class GUIStyle;
class Sprite;
class Texture;
class Texture2D;
} // namespace Ostra

namespace Kel {

class Menu;
class Speech;
class SpeechLine;
class UISlot;
enum class MouseState;

// Base of the menu element kinds: identity, the slot grid, size and position rules, font and
// colours, textures and sounds, the scroll offset, visibility and the link to an engine UI control.
// A menu holds copies of its authored elements, made through DuplicateSelf.
class MenuElement : public std::enable_shared_from_this<MenuElement> {
public:
    MenuElement() = default;
    virtual ~MenuElement() = default;

    // The values of an element newly added to a menu.
    virtual void Declare();
    // A copy of the same kind; none for the base.
    virtual std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI);
    // Copies the fields every kind shares.
    virtual void Copy(const MenuElement& element);
    virtual void Initialise(Menu* menu);
    virtual void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners);
    // A click from an engine UI button: the input's pending click is cleared first.
    virtual void ProcessClickUI(Menu* menu, int slot, MouseState mouseState);
    // Plays the click sound and announces the click; false when a kind ignores it.
    virtual bool ProcessClick(Menu* menu, int slot, MouseState mouseState);
    virtual bool ProcessContinuousClick(Menu* menu, MouseState mouseState);
    virtual Ostra::SceneObject* GetObjectToSelect(int slotIndex);
    virtual Ostra::UI::RectTransform* GetRectTransform(int slot);
    virtual void SetSpeech(Speech* speech);
    virtual void ClearSpeech();
    virtual std::string GetLabel(int slot, int languageNumber);
    virtual bool IsSelectedByEventSystem(int slotIndex);
    virtual bool IsVisible() const { return isVisible; }
    // Announces a change of visibility; setting the same value does nothing.
    virtual void SetIsVisible(bool value);
    virtual bool ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id);
    virtual void HideAllUISlots();
    virtual std::string GetHotspotLabelOverride(int slot, int language);
    virtual void PreDisplay(int slot, int languageNumber, bool isActive);
    // Draws one slot in the immediate-mode pass; the base draws the background.
    virtual void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive);
    // A debug outline around each slot: yellow (red when selected) for the first, blue for the others.
    virtual void DrawOutline(bool isSelected, Menu* menu);
    virtual int MaxSlotsForOffset() const { return numSlots; }
    virtual void Shift(Kel_ShiftInventory shiftType, int amount);
    virtual bool CanBeShifted(Kel_ShiftInventory shiftType);
    // Works out the element's rectangle size; only for menus drawn by the framework.
    virtual void RecalculateSize(MenuSource source);
    virtual void AutoSize();
    virtual void SetUIInteractableState(bool state);
    virtual std::shared_ptr<Ostra::AudioClip> GetHoverSound(int slot);
    virtual void OnMenuTurnOn(Menu* menu);
    // A keyboard or controller push along a screen direction; true when the element used it, so
    // the selection stays on it.
    virtual bool KeyboardControl(Ostra::Vector2 direction);

    // Slot geometry, relative to the menu's top-left corner.
    Ostra::Rect GetSlotRectRelative(int slot) const;
    Ostra::Rect ZoomRect(const Ostra::Rect& rect, float zoom) const;
    // The absolute centre of each slot of a clickable element; empty otherwise.
    std::vector<Ostra::Vector2> GetSlotCentres(const Menu& menu) const;
    void SetAbsoluteSize(Ostra::Vector2 size);
    void SetSize(Ostra::Vector2 size) { slotSize = size; }
    int GetFontSize() const;
    Ostra::Vector2 GetSize() const { return {relativeRect.width, relativeRect.height}; }
    Ostra::Vector2 GetSizeFromCorner() const {
        return {relativeRect.x + relativeRect.width, relativeRect.y + relativeRect.height};
    }
    void SetPosition(Ostra::Vector2 position);
    void SetRelativePosition(Ostra::Vector2 size);
    int GetNumSlots() const { return numSlots; }

    void SetDragOffset(Ostra::Vector2 position, const Ostra::Rect& dragRect);
    Ostra::Vector2 GetDragStart() const { return dragOffset; }
    void ResetDragOffset() { dragOffset = Ostra::Vector2(); }

    void LimitOffset();
    int GetOffset() const { return offset; }
    void SetOffset(int value);

    void AutoSetVisibility() { SetIsVisible(numSlots != 0); }
    // "ID=True+" or "ID=False+".
    std::string GetVisibilitySaveData() const;
    std::string TranslateLabel(const std::string& label, int languageNumber);
    // The first ID at or above its own that no element in the list takes.
    void UpdateID(const std::vector<int>& idArray);
    Menu* ParentMenu() const;
    // The object inside the canvas whose persistent identifier is the given one; none without.
    static Ostra::SceneObject* FindLinkedObject(Ostra::UI::Canvas* canvas, int constantID);

    int ID = 0;
    std::string title = "Element";
    Ostra::Vector2 slotSize;
    Kel_SizeType sizeType = Kel_SizeType::Automatic;
    Kel_PositionType2 positionType = Kel_PositionType2::Aligned;
    float slotSpacing = 0.0f;
    int lineID = -1;
    const SpeechLine* speechLine = nullptr;
    std::string alternativeInputButton;
    std::shared_ptr<Ostra::Font> font;
    float fontScaleFactor = 60.0f;
    Ostra::Color fontColor = Ostra::Color::white();
    Ostra::Color fontHighlightColor = Ostra::Color::white();
    bool isClickable = false;
    ElementOrientation orientation = ElementOrientation::Vertical;
    int gridWidth = 3;
    std::shared_ptr<Ostra::Texture> backgroundTexture;
    bool singleSlotBackgrounds = false;
    std::shared_ptr<Ostra::Texture> highlightTexture;
    std::shared_ptr<Ostra::AudioClip> hoverSound;
    std::shared_ptr<Ostra::AudioClip> clickSound;
    bool changeCursor = false;
    int cursorID = 0;
    int linkedUiID = 0;
    int offset = 0;
    Ostra::Vector2 dragOffset;
    float maxAutoWidthFactor = 0.5f;
    Ostra::Rect relativeRect;
    Ostra::Vector2 relativePosition;
    int numSlots = 0;

protected:
    // Scrolls by `amount` within a page of maxSlots over arraySize items.
    void Shift(Kel_ShiftInventory shiftType, int maxSlots, int arraySize, int amount);
    // Sizes the element to a text or an image.
    void AutoSize(const Ostra::GUIContent& content);
    // The click sound, when asked for, and the announcement of the click.
    void ReportClick(Menu* menu, int slot, MouseState mouseState, bool playSound);
    // For a one-slot element bound to one engine UI control (none when it is not bound): the
    // control's object, its rectangle, whether the event system selects it, and whether it is
    // the given object or `id` is the element's linked UI ID.
    static Ostra::SceneObject* ControlObject(Ostra::Component* control);
    static Ostra::UI::RectTransform* ControlRect(Ostra::Component* control);
    static bool ControlIsSelected(Ostra::Component* control);
    bool ReferencesControl(const Ostra::Component* control, const Ostra::SceneObject* sceneObject,
                           int id) const;
    // A drawn text wraps its words, and its font shrinks with a zoom below 1.
    static void PrepareTextStyle(Ostra::GUIStyle& style, float zoom);
    // A text drawn plain, or with its outline and/or shadow in black.
    static void DrawText(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                         TextEffects textEffects, float outlineSize);

    // The engine UI component of type T linked by linkedUiID inside the canvas.
    template <class T> T* LinkUIElement(Ostra::UI::Canvas* canvas) const;
    // A control about to stop being usable gives up the event system's selection.
    static void DeselectIfSelected(Ostra::SceneObject& object);
    template <class T> void UpdateUIElement(T* component) const;
    template <class T> void UpdateUISelectable(T* component, UISelectableHideStyle hideStyle) const;
    void CreateUIEvent(Ostra::UI::Button* button, Menu* menu, UIPointerState pointerState, int slotIndex);
    void CreateHoverSoundHandler(Ostra::UI::Selectable* selectable, Menu* menu, int slotIndex);
    // A click of a slot's button reaches the element with the input's current mouse state.
    void CreateSlotClickEvent(Ostra::UI::Button* button, Menu* menu, int slotIndex);

private:
    bool isVisible = true;
    std::weak_ptr<Menu> parentMenu;
};

// One slot of a multi-slot element bound to an engine UI button.
class UISlot {
public:
    UISlot() = default;
    // Takes the button and the cached sprite; the image links are made again.
    UISlot(const UISlot& other);
    UISlot& operator=(const UISlot& other);

    void LinkUIElements(Ostra::UI::Canvas* canvas, LinkUIGraphic linkUIGraphic,
                        const std::shared_ptr<Ostra::Texture2D>& emptySlotTexture);
    Ostra::UI::RectTransform* GetRectTransform() const;
    void SetText(const std::string& text);
    void SetImage(const std::shared_ptr<Ostra::Texture>& texture);
    void SetImageAsSprite(const std::shared_ptr<Ostra::Sprite>& newSprite);
    void ShowUIElement(UIHideStyle hideStyle);
    void HideUIElement(UIHideStyle hideStyle);
    void ShowUIElement(UISelectableHideStyle hideStyle);
    void HideUIElement(UISelectableHideStyle hideStyle);
    void AddClickHandler(Menu* menu, MenuElement* element, int slot);
    // The button's normal and highlighted colours; its other colours are kept.
    void SetColours(Ostra::Color normal, Ostra::Color highlighted);
    // The normal and highlighted colours the button had when it was linked.
    void RestoreColour();
    bool CanOverrideHotspotLabel() const;
    std::shared_ptr<Ostra::Sprite> EmptySprite();

    Ostra::Ref<Ostra::UI::Button> uiButton;
    int uiButtonID = 0;
    std::shared_ptr<Ostra::Sprite> sprite;
    Ostra::Ref<Ostra::UI::Text> uiText;
    Ostra::Ref<Ostra::UI::Image> uiImage;
    Ostra::Ref<Ostra::UI::RawImage> uiRawImage;
    Ostra::Color originalNormalColour = Ostra::Color::white();
    Ostra::Color originalHighlightedColour = Ostra::Color::white();
    std::shared_ptr<Ostra::Sprite> emptySprite;
    std::shared_ptr<Ostra::Texture> cacheTexture;
};

// Put on an engine UI button to report keyboard selection of its element slot.
class UISlotClick : public Ostra::ScriptBehaviour, public Ostra::UI::ISelectHandler {
public:
    std::string_view TypeName() const override { return "Kel.UISlotClick"; }

    void Setup(Menu* menu, MenuElement* element, int slot);
    void OnSelect(Ostra::UI::BaseEventData& data) override;

protected:
    std::weak_ptr<Menu> menu;
    std::weak_ptr<MenuElement> menuElement;
    int slot = 0;
};

// Also reports right clicks, by the pointer or by the "InteractionB" input on the selection.
class UISlotClickRight : public UISlotClick, public Ostra::UI::IPointerClickHandler {
public:
    std::string_view TypeName() const override { return "Kel.UISlotClickRight"; }

    void Update() override;
    void OnPointerClick(Ostra::UI::PointerEventData& data) override;
};

template <class T> T* MenuElement::LinkUIElement(Ostra::UI::Canvas* canvas) const {
    if (canvas == nullptr) return nullptr;
    Ostra::SceneObject* linked = FindLinkedObject(canvas, linkedUiID);
    T* component = linked != nullptr ? linked->GetComponent<T>() : nullptr;
    if (component == nullptr) KelDebug::LogWarning("Cannot find linked UI Element for " + title, canvas);
    return component;
}

template <class T> void MenuElement::UpdateUIElement(T* component) const {
    if (component == nullptr) return;
    Ostra::SceneObject& object = component->sceneObject();
    if (object.activeSelf() != IsVisible()) object.SetActive(IsVisible());
}

template <class T> void MenuElement::UpdateUISelectable(T* component, UISelectableHideStyle hideStyle) const {
    if (component == nullptr) return;
    if (hideStyle == UISelectableHideStyle::DisableInteractability) {
        if (!IsVisible()) DeselectIfSelected(component->sceneObject());
        component->SetInteractable(IsVisible());
    } else if (component->sceneObject().activeSelf() != IsVisible()) {
        component->sceneObject().SetActive(IsVisible());
    }
}

} // namespace Kel
