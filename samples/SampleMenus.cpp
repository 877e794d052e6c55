#include "samples/SampleMenus.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"
#include "platform/Component.h"
#include "platform/GUI.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"

#include <string>

namespace Samples {

namespace {

// A caption drawn by the framework; it says so the first time it is drawn after its menu opens.
class SampleCaption : public Kel::MenuElement {
public:
    std::shared_ptr<Kel::MenuElement> DuplicateSelf(bool, bool) override {
        auto copy = std::make_shared<SampleCaption>();
        copy->Copy(*this);
        copy->caption = caption;
        return copy;
    }
    void OnMenuTurnOn(Kel::Menu* menu) override {
        MenuElement::OnMenuTurnOn(menu);
        reported = false;
    }
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override {
        MenuElement::Display(style, slot, zoom, isActive);
        Ostra::GUI::Label(ZoomRect(GetSlotRectRelative(slot), zoom), Ostra::GUIContent(caption), style);
        if (reported || Ostra::Event::current().type != Ostra::EventType::Repaint) return;
        reported = true;
        Kel::KelDebug::Log("The menu draws '" + caption + "'.");
    }

    std::string caption;

private:
    bool reported = false;
};

// An interaction icon of the sample: a click runs the use interaction of that icon on the
// hotspot the menu was opened for.
class SampleIcon : public SampleCaption {
public:
    std::shared_ptr<Kel::MenuElement> DuplicateSelf(bool, bool) override {
        auto copy = std::make_shared<SampleIcon>();
        copy->Copy(*this);
        copy->caption = caption;
        copy->iconID = iconID;
        return copy;
    }
    bool ProcessClick(Kel::Menu* menu, int slot, Kel::MouseState mouseState) override {
        if (mouseState != Kel::MouseState::SingleClick || menu == nullptr) return false;
        MenuElement::ProcessClick(menu, slot, mouseState);
        if (Kel::Hotspot* hotspot = menu->TargetHotspot()) hotspot->RunUseInteraction(iconID);
        return true;
    }

    int iconID = 0;
};

// Reports the menus turning on and off.
class MenuReporter : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override {
        Kel::EventManager::OnMenuTurnOn.Add(
            [](Kel::Menu* menu, bool) { Kel::KelDebug::Log("Menu '" + menu->title + "' turns on."); }, this);
        Kel::EventManager::OnMenuTurnOff.Add(
            [](Kel::Menu* menu, bool) { Kel::KelDebug::Log("Menu '" + menu->title + "' turns off."); }, this);
    }
    void OnDisable() override {
        Kel::EventManager::OnMenuTurnOn.RemoveOwner(this);
        Kel::EventManager::OnMenuTurnOff.RemoveOwner(this);
    }
};

// Slots in pixels, placed by hand in their menu.
template <class T> std::shared_ptr<T> Slot(const std::string& caption, Ostra::Rect rect, bool clickable) {
    auto element = std::make_shared<T>();
    element->title = caption;
    element->caption = caption;
    element->numSlots = 1;
    element->isClickable = clickable;
    element->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    element->slotSize = Ostra::Vector2(rect.width, rect.height);
    element->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    element->relativeRect = rect;
    element->fontScaleFactor = 3.0f;
    return element;
}

std::shared_ptr<Ostra::Texture2D> Plain(Ostra::Color colour) {
    auto texture = std::make_shared<Ostra::Texture2D>(1, 1);
    texture->SetPixel(0, 0, colour);
    texture->Apply();
    return texture;
}

} // namespace

std::vector<std::shared_ptr<Kel::Menu>> MakeSampleMenus() {
    // Centred over the room, dimmed, and fading in a fifth of a second of real time.
    auto pause = std::make_shared<Kel::Menu>();
    pause->id = 0;
    pause->title = "Pause";
    pause->appearType = Kel::AppearType::OnInputKey;
    pause->toggleKey = "Menu";
    pause->pauseWhenEnabled = true;
    pause->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    pause->manualSize = Ostra::Vector2(600.0f, 300.0f);
    pause->positionType = Kel::Kel_PositionType::Centred;
    pause->fadeSpeed = 0.2f;
    pause->transitionType = Kel::MenuTransition::Fade;
    pause->backgroundTexture = Plain(Ostra::Color(0.0f, 0.0f, 0.0f, 0.8f));
    pause->elements = {Slot<SampleCaption>("Paused", Ostra::Rect(0.0f, 0.0f, 600.0f, 300.0f), false)};

    // Low in the view, under the bookcase's interactions: "Read" runs icon 0, "Search" icon 1.
    auto interaction = std::make_shared<Kel::Menu>();
    interaction->id = 1;
    interaction->title = "Interaction";
    interaction->appearType = Kel::AppearType::OnInteraction;
    interaction->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    interaction->manualSize = Ostra::Vector2(440.0f, 80.0f);
    interaction->positionType = Kel::Kel_PositionType::Manual;
    interaction->manualPosition = Ostra::Vector2(50.0f, 80.0f);
    interaction->backgroundTexture = Plain(Ostra::Color(0.1f, 0.1f, 0.2f, 0.9f));
    auto read = Slot<SampleIcon>("Read", Ostra::Rect(10.0f, 10.0f, 200.0f, 60.0f), true);
    read->iconID = 0;
    auto search = Slot<SampleIcon>("Search", Ostra::Rect(230.0f, 10.0f, 200.0f, 60.0f), true);
    search->iconID = 1;
    interaction->elements = {read, search};
    return {pause, interaction};
}

void MakeMenuReporter() {
    Ostra::SceneObject::Create("MenuReporter")->AddComponent<MenuReporter>();
}

} // namespace Samples
