/*
 * Fills a table with two pictures for each clip and direction, under keys such as "walk_L", and
 * late in each frame puts one of them on the sprite renderer. The animator's state picks the key
 * and the clock picks the picture.
 */
#include "samples/CharacterFrames.h"

#include "platform/Animator.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "samples/SamplePictures.h"

#include <cmath>

namespace Samples {

namespace {

constexpr const char* clips[] = {"idle", "walk", "run", "talk"};
constexpr const char* directions[] = {"_D", "_L", "_R", "_U"};
// Steps of the two-frame cycles a second.
constexpr float stepsPerSecond = 6.0f;

} // namespace

void CharacterFrames::Start() {
    for (const char* clip : clips)
        for (const char* direction : directions) {
            const std::string state = std::string(clip) + direction;
            frames[state] = {CharacterPicture(who, state, 0), CharacterPicture(who, state, 1)};
        }
}

void CharacterFrames::LateUpdate() {
    auto* renderer = GetComponent<Ostra::SpriteRenderer>();
    const auto* animator = GetComponent<Ostra::Animator>();
    if (renderer == nullptr || frames.empty()) return;
    // Start has stored this key, so a missing animator or a state that matches no key still finds
    // a picture.
    std::string shown = "idle_D";
    if (animator != nullptr) {
        const Ostra::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        for (const auto& [name, pictures] : frames)
            if (state.IsName(name)) shown = name;
    }
    // At 0.75 seconds, 0.75 * 6 = 4.5 floors to 4, and 4 % 2 gives the first picture.
    const int step = static_cast<int>(std::floor(Ostra::Time::time() * stepsPerSecond)) % 2;
    renderer->sprite = frames[shown][static_cast<std::size_t>(step)];
}

} // namespace Samples
