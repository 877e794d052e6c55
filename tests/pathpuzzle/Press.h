#pragma once

#include "platform/EventSystem.h"
#include "platform/SceneObject.h"
#include "platform/UIControls.h"

#include <gtest/gtest.h>

namespace Zarnet_Varrows {

// What a click on a button or toggle does once it reaches the control: nothing unless the
// control is active and interactable.
inline void Press(Ostra::SceneObject* object) {
    ASSERT_NE(object, nullptr);
    Ostra::UI::BaseEventData event;
    if (auto* button = object->GetComponent<Ostra::UI::Button>()) button->OnSubmit(event);
    if (auto* toggle = object->GetComponent<Ostra::UI::Toggle>()) toggle->OnSubmit(event);
}

inline void Press(std::string_view objectName) {
    Press(Ostra::SceneObject::Find(objectName));
}

} // namespace Zarnet_Varrows
