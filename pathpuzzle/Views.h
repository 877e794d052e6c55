#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

#include <functional>
#include <string>
#include <string_view>

// What the game's screens show, kept as plain data a test or the runner can read: a sprite or
// UI image (colour, sorting order, width of its bounds), a text, a button, a toggle and the
// rectangle of a panel. The engine's renderers and retained UI draw the same data.
namespace Zarnet_Varrows {

class SpriteView : public Ostra::Component {
public:
    Ostra::Color color = Ostra::Color::white();
    int sortingOrder = 0;
    float width = 1.0f; // local bounds, before the object's scale
};

class TextView : public Ostra::Component {
public:
    std::string text;
    int fontSize = 14;
};

class ButtonView : public Ostra::Component {
public:
    bool interactable = true;
    std::function<void()> onClick;
    // A press: runs onClick when the button is interactable and active in its hierarchy.
    void Click();
};

class ToggleView : public Ostra::Component {
public:
    bool isOn = false;
    std::function<void()> onValueChanged;
    // A press: flips isOn and reports it.
    void Toggle();
};

// Sets the first text found on the object or below it; nothing when there is none.
void SetTextOf(Ostra::SceneObject* object, const std::string& value);
// The same on the first active object of that name.
void SetTextOf(std::string_view objectName, const std::string& value);

class RectView : public Ostra::Component {
public:
    float width = 0.0f;
    float height = 0.0f;
};

} // namespace Zarnet_Varrows
