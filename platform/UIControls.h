#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/GUIStyle.h"
#include "platform/Geometry.h"
#include "platform/MulticastEvent.h"
#include "platform/ObjectRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {

class Font;
class Sprite;
class Texture;

namespace UI {

class Canvas;
class RectTransform;

// Something a canvas shows; raycast targets can be hit by pointers. An enabled graphic is in
// the GraphicRegistry, so a class that overrides OnEnable, OnDisable or OnDestroy calls these.
class Graphic : public ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Ostra.Graphic"; }

    Color color = Color::white();
    bool raycastTarget = true;

    // The nearest canvas at or above the object.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    mutable Ref<RectTransform> rectFound; // the first on the object; components are only appended
};

// The enabled graphics, in the order they were enabled: what pointers are tested against.
class GraphicRegistry : public EngineModule {
public:
    ObjectRegistry<Graphic> graphics;
};

class Text : public Graphic {
public:
    std::string_view TypeName() const override { return "Ostra.Text"; }

    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

class Image : public Graphic {
public:
    std::string_view TypeName() const override { return "Ostra.Image"; }

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;

    float fillAmount() const { return fill; }
    // Clamped to 0..1.
    void SetFillAmount(float value);

private:
    float fill = 1.0f;
};

class RawImage : public Graphic {
public:
    std::string_view TypeName() const override { return "Ostra.RawImage"; }

    std::shared_ptr<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

class Selectable;

// The tints of a control's target graphic in each of its states.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

// A control that can be selected and used.
class Selectable : public ScriptBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    std::string_view TypeName() const override { return "Ostra.Selectable"; }

    bool interactable() const { return canInteract; }
    void SetInteractable(bool value) { canInteract = value; }
    // Interactable and not switched off by a canvas group above it.
    bool IsInteractable() const;
    Navigation navigation;
    ColorBlock colors;
    // The graphic the state colours tint; none draws no tint.
    Ref<Graphic> targetGraphic;
    // The tint of the current state: disabled, pressed, highlighted, selected, else normal.
    Color CurrentStateColor() const;

    // Makes this the event system's selection.
    void Select();
    bool isSelected() const { return hasSelection; }
    bool isPointerInside() const { return pointerInside; }
    bool isPointerDown() const { return pointerDown; }

    // The neighbour for arrow navigation; none when there is none.
    Selectable* FindSelectableOnUp();
    Selectable* FindSelectableOnDown();
    Selectable* FindSelectableOnLeft();
    Selectable* FindSelectableOnRight();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

private:
    Selectable* FindSelectable(Vector3 direction);

    bool canInteract = true;
    bool hasSelection = false;
    bool pointerInside = false;
    bool pointerDown = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    std::string_view TypeName() const override { return "Ostra.Button"; }

    MulticastEvent<void()> onClick;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
};

class Slider : public Selectable {
public:
    std::string_view TypeName() const override { return "Ostra.Slider"; }

    float minValue() const { return low; }
    void SetMinValue(float value);
    float maxValue() const { return high; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return whole; }
    void SetWholeNumbers(bool value);
    float value() const { return current; }
    // Clamped to the range (and rounded for whole numbers); listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    MulticastEvent<void(float)> onValueChanged;

private:
    void Set(float value, bool notify);

    float low = 0.0f;
    float high = 1.0f;
    bool whole = false;
    float current = 0.0f;
};

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Ostra.ToggleGroup"; }

    bool allowSwitchOff = false;

    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();
    // Turns the group's other toggles off.
    void NotifyToggleOn(Toggle& toggle);
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    std::string_view TypeName() const override { return "Ostra.Toggle"; }

    bool isOn() const { return on; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return toggleGroup.Get(); }
    void SetGroup(ToggleGroup* value);

    MulticastEvent<void(bool)> onValueChanged;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);

    bool on = true;
    Ref<ToggleGroup> toggleGroup;
};

class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::string_view TypeName() const override { return "Ostra.Dropdown"; }

    const std::vector<OptionData>& options() const { return list; }
    void SetOptions(std::vector<OptionData> value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int value() const { return chosen; }
    // Clamped to the options; listeners hear of a change.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // Shows the chosen option's text in the caption.
    Ref<Text> captionText;
    void RefreshShownValue();

    MulticastEvent<void(int)> onValueChanged;

private:
    void Set(int value, bool notify);

    std::vector<OptionData> list;
    int chosen = 0;
};

enum class InputContentType {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
};

// A text box. While focused it takes the characters typed each frame; return ends the edit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    std::string_view TypeName() const override { return "Ostra.InputField"; }

    const std::string& text() const { return value; }
    // Cut to the character limit; listeners hear of a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int characterLimit() const { return limit; }
    void SetCharacterLimit(int value);
    InputContentType contentType = InputContentType::Standard;
    // Shows the text; kept up to date.
    Ref<Text> textComponent;

    bool isFocused() const { return focused; }
    void ActivateInputField();
    // Ends the edit: onEndEdit hears the text.
    void DeactivateInputField();

    MulticastEvent<void(const std::string&)> onValueChanged;
    MulticastEvent<void(const std::string&)> onEndEdit;

    void Update() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

private:
    bool Accepts(const std::string& current, char c) const;
    void Set(std::string text, bool notify);

    std::string value;
    int limit = 0;
    bool focused = false;
};

} // namespace UI
} // namespace Ostra
