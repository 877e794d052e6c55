/*
 * Small helpers for level names, saved progress, sounds and star images. Those that work on scene
 * objects do nothing when the object or its component is absent, so callers need not check first.
 */
#include "game/BallKit.h"

#include "platform/AudioSource.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/UIControls.h"

#include <charconv>
#include <string>

namespace BallKit {

std::optional<int> LevelNumber(std::string_view name) {
    int value = 0;
    const char* end = name.data() + name.size();
    const auto [last, error] = std::from_chars(name.data(), end, value);
    // Parsing stops at the first character that does not fit, so the end must be reached: "12"
    // gives 12, while "12a", an empty name or a number too large for int gives none.
    if (name.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

int UnlockedLevel() {
    return Ostra::Prefs::GetInt("levelUnlock", 1);
}

int StoredStars(int level) {
    // Level 3 is read from the key "level3Stars", so whatever stores the stars must build the same
    // key.
    return Ostra::Prefs::GetInt("level" + std::to_string(level) + "Stars", 0);
}

void PlaySoundOf(std::string_view objectName) {
    if (Ostra::SceneObject* object = Ostra::SceneObject::Find(objectName))
        if (auto* source = object->GetComponent<Ostra::AudioSource>()) source->Play();
}

void Light(Ostra::SceneObject* star) {
    if (star == nullptr) return;
    if (auto* image = star->GetComponent<Ostra::UI::Image>()) image->color = Ostra::Color::white();
}

void SetShown(Ostra::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

} // namespace BallKit
