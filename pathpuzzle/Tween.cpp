/*
 * Runs timed changes of transforms and plain values. Each starter packs its target, options and a
 * begin closure into a Running record, which Add appends to the list held by the engine's Tween
 * module. AfterUpdate walks that list once a frame: it waits out the delay, lets begin capture the
 * start value, then feeds the returned step with eased progress until the duration has passed. Two
 * tweens on the same property both run, and the one later in the list has the last word in each
 * frame.
 */
#include "pathpuzzle/Tween.h"

#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <cmath>

namespace Zarnet_Varrows {

float Tween::Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::OutBounce: {
        constexpr float n = 7.5625f, d = 2.75f;
        if (t < 1.0f / d) return n * t * t;
        // Each later arc is the same parabola, shifted sideways and raised. For t = 0.5, u is
        // about -0.0455, so the result is 0.0156 + 0.75 = 0.7656.
        if (t < 2.0f / d) {
            const float u = t - 1.5f / d;
            return n * u * u + 0.75f;
        }
        if (t < 2.5f / d) {
            const float u = t - 2.25f / d;
            return n * u * u + 0.9375f;
        }
        const float u = t - 2.625f / d;
        return n * u * u + 0.984375f;
    }
    case Ease::OutElastic:
        // The ends are pinned because the formula gives about 1.0005 at t = 1. In between it
        // overshoots 1, which is why the movers interpolate unclamped.
        if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * Ostra::Mathf::PI / 3.0f)) + 1.0f;
    case Ease::OutExpo:
        // Without the pin the curve would stop at 1 - 2^-10, about 0.999, just short of the
        // target.
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    }
    return t;
}

void Tween::Add(Running tween) { Ostra::Engine::Instance().Module<Tween>().tweens.push_back(std::move(tween)); }

void Tween::MoveLocal(Ostra::Transform& target, const Ostra::Vector3& to, float duration, Options options) {
    Ostra::Transform* t = &target;
    // The closures hold a bare pointer, so they rely on AfterUpdate testing the owner before it
    // calls them.
    Add({&target, duration, std::move(options), [t, to]() -> std::function<void(float)> {
             const Ostra::Vector3 from = t->localPosition();
             return [t, from, to](float v) { t->SetLocalPosition(Ostra::Vector3::LerpUnclamped(from, to, v)); };
         },
         {}});
}

void Tween::MoveLocalY(Ostra::Transform& target, float to, float duration, Options options) {
    Ostra::Transform* t = &target;
    Add({&target, duration, std::move(options), [t, to]() -> std::function<void(float)> {
             const float from = t->localPosition().y;
             return [t, from, to](float v) {
                 // The position is read afresh on each step and only y is replaced, so something
                 // else can move x and z meanwhile.
                 Ostra::Vector3 p = t->localPosition();
                 p.y = Ostra::Mathf::LerpUnclamped(from, to, v);
                 t->SetLocalPosition(p);
             };
         },
         {}});
}

void Tween::MoveX(Ostra::Transform& target, float worldX, float duration, Options options) {
    Ostra::Transform* t = &target;
    Add({&target, duration, std::move(options), [t, worldX]() -> std::function<void(float)> {
             const float from = t->position().x;
             return [t, from, worldX](float v) {
                 Ostra::Vector3 p = t->position();
                 p.x = Ostra::Mathf::LerpUnclamped(from, worldX, v);
                 t->SetPosition(p);
             };
         },
         {}});
}

void Tween::Scale(Ostra::Transform& target, const Ostra::Vector3& to, float duration, Options options) {
    Ostra::Transform* t = &target;
    Add({&target, duration, std::move(options), [t, to]() -> std::function<void(float)> {
             const Ostra::Vector3 from = t->localScale();
             return [t, from, to](float v) { t->SetLocalScale(Ostra::Vector3::LerpUnclamped(from, to, v)); };
         },
         {}});
}

void Tween::Value(const Ostra::Object& owner, float from, float to, float duration,
                  std::function<void(float)> onUpdate, Options options) {
    Add({const_cast<Ostra::Object*>(&owner), duration, std::move(options),
         [from, to, onUpdate = std::move(onUpdate)]() -> std::function<void(float)> {
             return [from, to, onUpdate](float v) { onUpdate(Ostra::Mathf::LerpUnclamped(from, to, v)); };
         },
         {}});
}

void Tween::AfterUpdate() {
    // The list is moved out first, so a step or completion that starts a tween appends to the
    // emptied member and does not disturb this loop.
    std::vector<Running> current = std::move(tweens);
    tweens.clear();
    std::vector<Running> kept;
    for (Running& tween : current) {
        if (!tween.owner) continue;
        float dt = tween.options.realTime ? Ostra::Time::unscaledDeltaTime() : Ostra::Time::deltaTime();
        if (tween.options.delay > 0.0f) {
            tween.options.delay -= dt;
            if (tween.options.delay > 0.0f) {
                kept.push_back(std::move(tween));
                continue;
            }
            // The time left over after the delay counts towards the tween: with 0.02 s of delay
            // left and a frame of 0.05 s, it starts 0.03 s in.
            dt = -tween.options.delay;
            tween.options.delay = 0.0f;
        }
        if (!tween.step) tween.step = tween.begin();
        tween.elapsed += dt;
        // A duration of zero or less jumps to the end value on the first step, without a division.
        const float progress = tween.duration <= 0.0f ? 1.0f : std::min(1.0f, tween.elapsed / tween.duration);
        tween.step(Evaluate(tween.options.ease, progress));
        // The owner is tested again before the completion because the step just run may have
        // destroyed it.
        if (progress < 1.0f) {
            kept.push_back(std::move(tween));
        } else if (tween.owner && tween.options.onComplete) {
            tween.options.onComplete();
        }
    }
    // Tweens started by completions run from the next frame.
    for (Running& added : tweens) kept.push_back(std::move(added));
    tweens = std::move(kept);
}

} // namespace Zarnet_Varrows
