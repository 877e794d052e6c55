#pragma once

#include "platform/Color.h"
#include "platform/Easing.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Vector.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ostra {

class SceneObject;
class TweenRunner;

enum class LoopType { Restart = 0, PingPong = 1 };

// One running tween. Setters chain: Tween::Move(o, p, 1)->SetEase(Ease::OutBack).SetDelay(0.5f).
class TweenDescription {
public:
    TweenDescription() = default;
    // Held through its handle only; a copy would not run.
    TweenDescription(const TweenDescription&) = delete;
    TweenDescription& operator=(const TweenDescription&) = delete;

    int id() const { return tweenId; }
    SceneObject* target() const;
    float duration() const { return seconds; }

    TweenDescription& SetEase(Ease value);
    // Seconds before the tween starts; its start value is taken when the delay is over.
    TweenDescription& SetDelay(float value);
    // Unscaled frame time, so the tween runs at time scale 0.
    TweenDescription& SetUseRealTime(bool value);
    // Plays `count` times in all (-1: for ever); ping-pong plays every second time backwards.
    TweenDescription& SetLoops(int count, LoopType type = LoopType::Restart);
    // Each update: value tweens give their float value, the others the eased progress.
    TweenDescription& SetOnUpdate(std::function<void(float)> callback);
    TweenDescription& SetOnUpdateVector2(std::function<void(Vector2)> callback);
    TweenDescription& SetOnUpdateVector3(std::function<void(Vector3)> callback);
    TweenDescription& SetOnUpdateColor(std::function<void(Color)> callback);
    TweenDescription& SetOnComplete(std::function<void()> callback);

    enum class Kind { Value, Position, LocalPosition, LocalScale, LocalEuler };

private:
    friend class Tween;
    friend class TweenRunner;

    int tweenId = 0;
    Kind kind = Kind::Value;
    Ref<SceneObject> targetObject;
    bool hasTarget = false;
    int mask = 0xF; // which components move; the others keep their start value
    Vector4 from;
    Vector4 to;
    float seconds = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::Linear;
    bool realTime = false;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool backwards = false;
    bool started = false;
    bool cancelled = false;
    std::function<void(float)> onUpdate;
    std::function<void(Vector2)> onUpdateVector2;
    std::function<void(Vector3)> onUpdateVector3;
    std::function<void(Color)> onUpdateColor;
    std::function<void()> onComplete;
};

// Starts tweens; the runner advances them after the frame callbacks. A tween whose object is
// destroyed stops silently. A missing object is refused with an error (the tween never runs).
class Tween {
public:
    Tween() = delete;
    using Handle = std::shared_ptr<TweenDescription>;

    static Handle Move(SceneObject* object, Vector3 to, float seconds);
    static Handle MoveX(SceneObject* object, float to, float seconds);
    static Handle MoveY(SceneObject* object, float to, float seconds);
    static Handle MoveZ(SceneObject* object, float to, float seconds);
    static Handle MoveLocal(SceneObject* object, Vector3 to, float seconds);
    static Handle MoveLocalX(SceneObject* object, float to, float seconds);
    static Handle MoveLocalY(SceneObject* object, float to, float seconds);
    static Handle MoveLocalZ(SceneObject* object, float to, float seconds);
    static Handle Scale(SceneObject* object, Vector3 to, float seconds);
    static Handle ScaleX(SceneObject* object, float to, float seconds);
    static Handle ScaleY(SceneObject* object, float to, float seconds);
    static Handle ScaleZ(SceneObject* object, float to, float seconds);
    // To local euler angles, each angle moving linearly in degrees.
    static Handle Rotate(SceneObject* object, Vector3 toEuler, float seconds);

    // Values reported through the update callbacks; `owner` (may be none) ties the tween to an
    // object for Cancel and IsTweening and stops it when the object is destroyed.
    static Handle Value(SceneObject* owner, float from, float to, float seconds);
    static Handle Value(SceneObject* owner, Vector2 from, Vector2 to, float seconds);
    static Handle Value(SceneObject* owner, Vector3 from, Vector3 to, float seconds);
    static Handle Value(SceneObject* owner, Color from, Color to, float seconds);

    // Cancelled tweens call nothing more.
    static void Cancel(int id);
    static void Cancel(SceneObject* object);
    static bool IsTweening(int id);
    static bool IsTweening(SceneObject* object);
    static int activeCount();

private:
    static Handle Start(SceneObject* object, TweenDescription::Kind kind, Vector4 to, int mask,
                        float seconds);
};

class TweenRunner : public EngineModule {
public:
    void AfterUpdate() override;
    void Add(const Tween::Handle& tween);
    const std::vector<Tween::Handle>& tweens() const { return running; }

private:
    bool Step(TweenDescription& tween);
    int nextId = 0;
    std::vector<Tween::Handle> running;
};

} // namespace Ostra
