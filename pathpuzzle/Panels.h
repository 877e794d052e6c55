#pragma once

#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <string>
#include <string_view>

// Small look-ups and effects that the game's screens share.
namespace Zarnet_Varrows {

// The child of that name directly under `parent`, or none.
Ostra::SceneObject* ChildNamed(Ostra::SceneObject* parent, std::string_view name);

// A component of the first active object of that name, or none.
template <class T> T* ComponentOf(std::string_view objectName) {
    Ostra::SceneObject* object = Ostra::SceneObject::Find(objectName);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// A component of a child directly under `parent`, or none.
template <class T> T* ComponentUnder(Ostra::SceneObject* parent, std::string_view name) {
    Ostra::SceneObject* child = ChildNamed(parent, name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// The component T on the parent of the first active object of that name, or none: the screens
// reach each other's controllers through their panels ("all_game", "all_level").
template <class T> T* ControllerOfPanel(std::string_view panelName) {
    Ostra::SceneObject* panel = Ostra::SceneObject::Find(panelName);
    Ostra::Transform* parent = panel != nullptr ? panel->transform().parent() : nullptr;
    return parent != nullptr ? parent->sceneObject().GetComponent<T>() : nullptr;
}

// Sets the first UI text found on the object or below it; nothing when there is none.
void SetTextOf(Ostra::SceneObject* object, const std::string& value);
// The same on the first active object of that name.
void SetTextOf(std::string_view objectName, const std::string& value);

// The width and the height of the rectangle of a panel's parent (corner 3 minus corner 0 in x,
// corner 1 minus corner 3 in y); 0 without one.
float ParentWidth(const Ostra::SceneObject& panel);
float ParentHeight(const Ostra::SceneObject& panel);

// Fades a full-screen UI image to black and back, on a value tween.
namespace Fade {
// Ignored while the mask is showing; otherwise darkens it over a second, then loads the scene.
void ToScene(Ostra::SceneObject* mask, const std::string& sceneName, bool realTime);
// Shows the mask black and clears it over a second, then hides it.
void FromBlack(Ostra::SceneObject* mask, bool realTime);
} // namespace Fade

} // namespace Zarnet_Varrows
