/*
 * Passes presses and label changes on to plain view data. Handlers run only if set, and setting
 * text on a missing object, or one without a text, does nothing.
 */
#include "pathpuzzle/Views.h"

namespace Zarnet_Varrows {

void SetTextOf(Ostra::SceneObject* object, const std::string& value) {
    if (object == nullptr) return;
    if (TextView* text = object->GetComponentInChildren<TextView>(true)) text->text = value;
}

void SetTextOf(std::string_view objectName, const std::string& value) {
    SetTextOf(Ostra::SceneObject::Find(objectName), value);
}

void ButtonView::Click() {
    if (interactable && sceneObject().activeInHierarchy() && onClick) onClick();
}

void ToggleView::Toggle() {
    if (!sceneObject().activeInHierarchy()) return;
    // Flipped before the callback, so the handler already reads the new isOn.
    isOn = !isOn;
    if (onValueChanged) onValueChanged();
}

} // namespace Zarnet_Varrows
