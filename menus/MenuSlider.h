#pragma once

#include "core/KelEnums.h"
#include "gamedata/ITranslatable.h"
#include "menus/MenuElement.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <string>

namespace Kel {

class ActionListAsset;

// What a slider sets.
enum class Kel_SliderType { Speech = 0, Music = 1, SFX = 2, CustomScript = 3, FloatVariable = 4 };
enum class SliderDisplayType { FillBar = 0, MoveableBlock = 1 };
enum class SliderOrientation { Horizontal = 0, Vertical = 1 };

// A one-slot element that sets a number within a range by where the pointer presses it.
class MenuSlider : public MenuElement, public ITranslatable {
public:
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    // The pointer held on the bar moves the value without announcing a click.
    bool ProcessContinuousClick(Menu* menu, MouseState mouseState) override;
    Ostra::SceneObject* GetObjectToSelect(int slotIndex) override;
    Ostra::UI::RectTransform* GetRectTransform(int slot) override;
    std::string GetLabel(int slot, int languageNumber) override;
    bool IsSelectedByEventSystem(int slotIndex) override;
    bool ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    void AutoSize() override;
    void SetUIInteractableState(bool state) override;
    bool KeyboardControl(Ostra::Vector2 direction) override;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;

    void CopySlider(const MenuSlider& slider, bool ignoreOstraUI);
    // Reads the value back from what the slider sets.
    void CalculateValue();
    // The pointer's coordinate along the bar, relative to the menu's rectangle.
    void Change(float position);
    // Turns the bar position into the value and writes it where it belongs.
    void UpdateValue();

    Ostra::Ref<Ostra::UI::Slider> uiSlider;
    float amount = 1.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    std::string label = "Slider";
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2.0f;
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleLeft;
    std::shared_ptr<Ostra::Texture> sliderTexture;
    SliderDisplayType sliderDisplayType = SliderDisplayType::FillBar;
    SliderOrientation sliderOrientation = SliderOrientation::Horizontal;
    Kel_SliderType sliderType = Kel_SliderType::CustomScript;
    Ostra::Vector2 blockSize = Ostra::Vector2(0.05f, 1.0f);
    bool useFullWidth = false;
    int varID = 0;
    int numberOfSteps = 0;
    std::shared_ptr<ActionListAsset> actionListOnChange;
    UISelectableHideStyle uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    float visualAmount = 0.0f;
    std::string fullText;

private:
    // Moves the value to the pointer, unless the menus are under keyboard control.
    void ChangeByPointer(Menu* menu);
    void PlayChangeSound() const;
    Ostra::Rect BarRect(const Ostra::Rect& rect) const;
};

} // namespace Kel
