#pragma once

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Vector.h"

#include <functional>
#include <vector>

namespace Ostra {
class Transform;
}

namespace Zarnet_Varrows {

enum class Ease { Linear, OutQuad, OutBounce, OutElastic, OutExpo };

// Timed moves, scales and values for the game's panels and dots, stepped once a frame after
// the frame callbacks. A tween ends without its completion when its owner dies.
class Tween : public Ostra::EngineModule {
public:
    struct Options {
        float delay = 0.0f;
        Ease ease = Ease::OutQuad;
        bool realTime = false;
        std::function<void()> onComplete;
    };

    static float Evaluate(Ease ease, float t);

    static void MoveLocal(Ostra::Transform& target, const Ostra::Vector3& to, float duration, Options options);
    static void MoveLocalY(Ostra::Transform& target, float to, float duration, Options options);
    static void MoveX(Ostra::Transform& target, float worldX, float duration, Options options);
    static void Scale(Ostra::Transform& target, const Ostra::Vector3& to, float duration, Options options);
    // onUpdate receives the value on every step, from `from` to `to`.
    static void Value(const Ostra::Object& owner, float from, float to, float duration,
                      std::function<void(float)> onUpdate, Options options);

    // Tweens still running (for tests and the runner's checks).
    int running() const { return static_cast<int>(tweens.size()); }

    void AfterUpdate() override;

private:
    struct Running {
        Ostra::Ref<Ostra::Object> owner;
        float duration;
        Options options;
        // Called once when the delay is over, to read the start value; returns the step.
        std::function<std::function<void(float)>()> begin;
        std::function<void(float)> step;
        float elapsed = 0.0f;
    };
    static void Add(Running tween);

    std::vector<Running> tweens;
};

} // namespace Zarnet_Varrows
