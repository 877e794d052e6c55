/*
 * Gives the screens null-tolerant look-ups, the size of a panel's parent, and fades to and from
 * black. The sizes tell the sliding panels how far off-screen lies. Both fades run on one mask
 * object, whose active state doubles as the sign that a fade is under way.
 */
#include "pathpuzzle/Panels.h"

#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"
#include "platform/UIControls.h"

namespace Zarnet_Varrows {

namespace {

Ostra::UI::RectTransform* ParentRect(const Ostra::SceneObject& panel) {
    const Ostra::Transform* parent = panel.transform().parent();
    return parent != nullptr ? parent->sceneObject().GetComponent<Ostra::UI::RectTransform>() : nullptr;
}

// The mask must not be null; both fades check that before calling here.
void SetMaskAlpha(Ostra::SceneObject* mask, float alpha) {
    if (auto* image = mask->GetComponent<Ostra::UI::Image>()) image->color = {0.0f, 0.0f, 0.0f, alpha};
}

} // namespace

Ostra::SceneObject* ChildNamed(Ostra::SceneObject* parent, std::string_view name) {
    Ostra::Transform* found = parent != nullptr ? parent->transform().Find(name) : nullptr;
    return found != nullptr ? &found->sceneObject() : nullptr;
}

void SetTextOf(Ostra::SceneObject* object, const std::string& value) {
    if (object == nullptr) return;
    if (auto* text = object->GetComponentInChildren<Ostra::UI::Text>(true)) text->text = value;
}

void SetTextOf(std::string_view objectName, const std::string& value) {
    SetTextOf(Ostra::SceneObject::Find(objectName), value);
}

// Corners at x = -360 and x = 360 give 720. A result of 0 means no rectangle was found, and a
// slide by that distance goes nowhere.
float ParentWidth(const Ostra::SceneObject& panel) {
    Ostra::UI::RectTransform* rect = ParentRect(panel);
    if (rect == nullptr) return 0.0f;
    const auto corners = rect->GetLocalCorners();
    return corners[3].x - corners[0].x;
}

float ParentHeight(const Ostra::SceneObject& panel) {
    Ostra::UI::RectTransform* rect = ParentRect(panel);
    if (rect == nullptr) return 0.0f;
    const auto corners = rect->GetLocalCorners();
    return corners[1].y - corners[3].y;
}

namespace Fade {

void ToScene(Ostra::SceneObject* mask, const std::string& sceneName, bool realTime) {
    // FromBlack keeps the mask active until it ends, so a request made during the opening fade is
    // dropped, as is a second press while darkening.
    if (mask == nullptr || mask->activeSelf()) return;
    mask->SetActive(true);
    SetMaskAlpha(mask, 0.0f);
    // The scene name is captured by value because the caller's string may be gone when the fade
    // ends a second later.
    Ostra::Tween::Value(mask, 0.0f, 1.0f, 1.0f)
        ->SetUseRealTime(realTime)
        .SetOnUpdate([mask](float alpha) { SetMaskAlpha(mask, alpha); })
        .SetOnComplete([sceneName] { Ostra::SceneManager::LoadScene(sceneName); });
}

void FromBlack(Ostra::SceneObject* mask, bool realTime) {
    if (mask == nullptr) return;
    mask->SetActive(true);
    SetMaskAlpha(mask, 1.0f);
    Ostra::Tween::Value(mask, 1.0f, 0.0f, 1.0f)
        ->SetUseRealTime(realTime)
        .SetOnUpdate([mask](float alpha) { SetMaskAlpha(mask, alpha); })
        .SetOnComplete([mask] { mask->SetActive(false); });
}

} // namespace Fade

} // namespace Zarnet_Varrows
