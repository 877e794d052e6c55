/*
 * Runs timed changes of transforms and plain values. The factories all go through Start, which
 * fills a shared TweenDescription and hands it to the engine's TweenRunner; the caller gets the
 * same object back and can still adjust it. Each AfterUpdate steps the running tweens: Step uses
 * up the delay, takes the start value, advances time through the loops, then writes the transform
 * and calls the callbacks. Every kind of value travels as a Vector4. The cancelled flag is the one
 * mark of a tween that is over, and flagged entries leave the list at the end of AfterUpdate.
 */
#include "platform/Tween.h"

#include "platform/Debug.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Ostra {

namespace {

using Kind = TweenDescription::Kind;
// Bit i selects component i of the Vector4, so x, y and z are 1, 2 and 4, and 15 adds the fourth
// component, which colours use.
constexpr int maskX = 1, maskY = 2, maskZ = 4, maskXYZ = 7, maskAll = 15;

TweenRunner& Runner() {
    return Engine::Instance().Module<TweenRunner>();
}

Vector4 Read(Kind kind, SceneObject& object) {
    const Transform& t = object.transform();
    switch (kind) {
    case Kind::Position:
        return {t.position().x, t.position().y, t.position().z, 0.0f};
    case Kind::LocalPosition:
        return {t.localPosition().x, t.localPosition().y, t.localPosition().z, 0.0f};
    case Kind::LocalScale:
        return {t.localScale().x, t.localScale().y, t.localScale().z, 0.0f};
    case Kind::LocalEuler: {
        // The angles are later blended one by one as plain numbers, so a start angle read as 350
        // reaches 10 by going down through 180, not up through 360.
        const Vector3 e = t.localEulerAngles();
        return {e.x, e.y, e.z, 0.0f};
    }
    case Kind::Value:
        break;
    }
    return {};
}

void Write(Kind kind, SceneObject& object, Vector4 v) {
    Transform& t = object.transform();
    const Vector3 xyz{v.x, v.y, v.z};
    switch (kind) {
    case Kind::Position:
        t.SetPosition(xyz);
        break;
    case Kind::LocalPosition:
        t.SetLocalPosition(xyz);
        break;
    case Kind::LocalScale:
        t.SetLocalScale(xyz);
        break;
    case Kind::LocalEuler:
        t.SetLocalEulerAngles(xyz);
        break;
    case Kind::Value:
        break;
    }
}

} // namespace

TweenDescription& TweenDescription::SetEase(Ease value) {
    ease = value;
    return *this;
}

TweenDescription& TweenDescription::SetDelay(float value) {
    delay = std::max(0.0f, value);
    return *this;
}

TweenDescription& TweenDescription::SetUseRealTime(bool value) {
    realTime = value;
    return *this;
}

TweenDescription& TweenDescription::SetLoops(int count, LoopType type) {
    // Step ends a tween when loops is 1 and counts down only above 1, so a stored 0 would repeat
    // for ever just like -1.
    loops = count == 0 ? 1 : count;
    loopType = type;
    return *this;
}

TweenDescription& TweenDescription::SetOnUpdate(std::function<void(float)> callback) {
    onUpdate = std::move(callback);
    return *this;
}

TweenDescription& TweenDescription::SetOnUpdateVector2(std::function<void(Vector2)> callback) {
    onUpdateVector2 = std::move(callback);
    return *this;
}

TweenDescription& TweenDescription::SetOnUpdateVector3(std::function<void(Vector3)> callback) {
    onUpdateVector3 = std::move(callback);
    return *this;
}

TweenDescription& TweenDescription::SetOnUpdateColor(std::function<void(Color)> callback) {
    onUpdateColor = std::move(callback);
    return *this;
}

TweenDescription& TweenDescription::SetOnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}

Tween::Handle Tween::Start(SceneObject* object, Kind kind, Vector4 to, int mask, float seconds) {
    auto tween = std::make_shared<TweenDescription>();
    tween->kind = kind;
    tween->to = to;
    tween->mask = mask;
    // A negative duration becomes 0, which finishes on the first step after the delay.
    tween->seconds = std::max(0.0f, seconds);
    tween->targetObject = object;
    // An empty reference alone can't tell a tween that never had an object from one whose object
    // is gone; this flag lets Step stop only the second.
    tween->hasTarget = object != nullptr;
    // Value tweens may run without an owner. A refused tween is still returned, so chained setters
    // work on a real object, but it keeps id 0 and is not in the runner.
    if (kind != Kind::Value && (object == nullptr || !object->IsAlive())) {
        Debug::LogError("Tween: no scene object to move, scale or rotate; the tween does not run.");
        return tween;
    }
    Runner().Add(tween);
    return tween;
}

Tween::Handle Tween::Move(SceneObject* o, Vector3 to, float s) {
    return Start(o, Kind::Position, {to.x, to.y, to.z, 0}, maskXYZ, s);
}
Tween::Handle Tween::MoveX(SceneObject* o, float to, float s) {
    return Start(o, Kind::Position, {to, 0, 0, 0}, maskX, s);
}
Tween::Handle Tween::MoveY(SceneObject* o, float to, float s) {
    return Start(o, Kind::Position, {0, to, 0, 0}, maskY, s);
}
Tween::Handle Tween::MoveZ(SceneObject* o, float to, float s) {
    return Start(o, Kind::Position, {0, 0, to, 0}, maskZ, s);
}
Tween::Handle Tween::MoveLocal(SceneObject* o, Vector3 to, float s) {
    return Start(o, Kind::LocalPosition, {to.x, to.y, to.z, 0}, maskXYZ, s);
}
Tween::Handle Tween::MoveLocalX(SceneObject* o, float to, float s) {
    return Start(o, Kind::LocalPosition, {to, 0, 0, 0}, maskX, s);
}
Tween::Handle Tween::MoveLocalY(SceneObject* o, float to, float s) {
    return Start(o, Kind::LocalPosition, {0, to, 0, 0}, maskY, s);
}
Tween::Handle Tween::MoveLocalZ(SceneObject* o, float to, float s) {
    return Start(o, Kind::LocalPosition, {0, 0, to, 0}, maskZ, s);
}
Tween::Handle Tween::Scale(SceneObject* o, Vector3 to, float s) {
    return Start(o, Kind::LocalScale, {to.x, to.y, to.z, 0}, maskXYZ, s);
}
Tween::Handle Tween::ScaleX(SceneObject* o, float to, float s) {
    return Start(o, Kind::LocalScale, {to, 0, 0, 0}, maskX, s);
}
Tween::Handle Tween::ScaleY(SceneObject* o, float to, float s) {
    return Start(o, Kind::LocalScale, {0, to, 0, 0}, maskY, s);
}
Tween::Handle Tween::ScaleZ(SceneObject* o, float to, float s) {
    return Start(o, Kind::LocalScale, {0, 0, to, 0}, maskZ, s);
}
Tween::Handle Tween::Rotate(SceneObject* o, Vector3 to, float s) {
    return Start(o, Kind::LocalEuler, {to.x, to.y, to.z, 0}, maskXYZ, s);
}

Tween::Handle Tween::Value(SceneObject* owner, float from, float to, float seconds) {
    auto tween = Start(owner, Kind::Value, {to, 0, 0, 0}, maskAll, seconds);
    // The tween is already in the runner here, but it is stepped only in AfterUpdate, and Step
    // doesn't read a start value for this kind, so the one set now holds.
    tween->from = {from, 0, 0, 0};
    return tween;
}

Tween::Handle Tween::Value(SceneObject* owner, Vector2 from, Vector2 to, float seconds) {
    auto tween = Start(owner, Kind::Value, {to.x, to.y, 0, 0}, maskAll, seconds);
    tween->from = {from.x, from.y, 0, 0};
    return tween;
}

Tween::Handle Tween::Value(SceneObject* owner, Vector3 from, Vector3 to, float seconds) {
    auto tween = Start(owner, Kind::Value, {to.x, to.y, to.z, 0}, maskAll, seconds);
    tween->from = {from.x, from.y, from.z, 0};
    return tween;
}

Tween::Handle Tween::Value(SceneObject* owner, Color from, Color to, float seconds) {
    auto tween = Start(owner, Kind::Value, {to.r, to.g, to.b, to.a}, maskAll, seconds);
    // Red, green, blue and alpha travel as x, y, z and w, the order in which Step rebuilds the
    // colour.
    tween->from = {from.r, from.g, from.b, from.a};
    return tween;
}

void Tween::Cancel(int id) {
    // Only flags the tween and leaves the list alone, so a callback can cancel while the runner is
    // stepping. Ids start at 1, so the 0 of a refused tween matches nothing.
    for (const auto& t : Runner().tweens())
        if (t->tweenId == id) t->cancelled = true;
}

void Tween::Cancel(SceneObject* object) {
    if (object == nullptr) return;
    // Also reaches value tweens that name this object as their owner.
    for (const auto& t : Runner().tweens())
        if (t->hasTarget && t->targetObject == object) t->cancelled = true;
}

bool Tween::IsTweening(int id) {
    const auto& all = Runner().tweens();
    return std::any_of(all.begin(), all.end(),
                       [id](const auto& t) { return !t->cancelled && t->tweenId == id; });
}

bool Tween::IsTweening(SceneObject* object) {
    if (object == nullptr) return false;
    const auto& all = Runner().tweens();
    return std::any_of(all.begin(), all.end(), [object](const auto& t) {
        return !t->cancelled && t->hasTarget && t->targetObject == object;
    });
}

int Tween::activeCount() {
    const auto& all = Runner().tweens();
    // Tweens still waiting out their delay count; cancelled ones not yet removed from the list
    // don't.
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [](const auto& t) { return !t->cancelled; }));
}

void TweenRunner::Add(const Tween::Handle& tween) {
    tween->tweenId = ++nextId;
    running.push_back(tween);
}

// False once the tween is over.
bool TweenRunner::Step(TweenDescription& t) {
    if (t.cancelled) return false;
    SceneObject* object = t.targetObject.Get();
    if (t.hasTarget && object == nullptr) return false;
    float dt = t.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Time left over after the delay goes into the tween: with 0.1 s of delay and a 0.25 s frame,
    // delay falls to -0.15 and the tween starts 0.15 s in.
    if (t.delay > 0.0f) {
        t.delay -= dt;
        if (t.delay > 0.0f) return true;
        dt = -t.delay;
        t.delay = 0.0f;
    }
    if (!t.started) {
        t.started = true;
        if (t.kind != Kind::Value) {
            // Read on the first step after the delay, so moves made while waiting are taken into
            // account.
            t.from = Read(t.kind, *object);
            // Components outside the mask get their start as their target. MoveX to 4 from (1, 5,
            // 2) turns (4, 0, 0) into (4, 5, 2). Write sets all three axes, so y and z are put
            // back to their start values on each step.
            for (int i = 0; i < 4; ++i)
                if ((t.mask & (1 << i)) == 0) t.to[i] = t.from[i];
        }
    }
    t.elapsed += dt;
    bool finished = false;
    // One long frame can pass several plays: with 1 s per play, 3 loops and 2.5 s elapsed, two
    // rounds leave loops at 1 and elapsed at 0.5, halfway through the third. A zero duration
    // finishes at once whatever the loop count, as subtracting 0 would never end the loop and
    // progress would divide by 0.
    while (t.seconds <= 0.0f || t.elapsed >= t.seconds) {
        if (t.loops == 1 || t.seconds <= 0.0f) {
            finished = true;
            break;
        }
        // A negative count is left alone and so never reaches 1.
        if (t.loops > 1) --t.loops;
        t.elapsed -= t.seconds;
        if (t.loopType == LoopType::PingPong) t.backwards = !t.backwards;
    }
    const float progress = finished ? 1.0f : t.elapsed / t.seconds;
    const float eased = Easing::Evaluate(t.ease, t.backwards ? 1.0f - progress : progress);
    // The last step uses the exact end value, not the blend, so rounding or the easing curve can't
    // leave it slightly off. A play running backwards ends at the start value.
    const Vector4 value = finished ? (t.backwards ? t.from : t.to) : t.from + (t.to - t.from) * eased;
    if (t.kind != Kind::Value) Write(t.kind, *object, value);
    if (t.onUpdate) t.onUpdate(t.kind == Kind::Value ? value.x : eased);
    // Checked again before each further callback, because the one before may have cancelled the
    // tween.
    if (t.onUpdateVector2 && !t.cancelled) t.onUpdateVector2({value.x, value.y});
    if (t.onUpdateVector3 && !t.cancelled) t.onUpdateVector3({value.x, value.y, value.z});
    if (t.onUpdateColor && !t.cancelled) t.onUpdateColor({value.x, value.y, value.z, value.w});
    if (!finished || t.cancelled) return !t.cancelled;
    // Set before onComplete, so IsTweening already says no inside the callback.
    t.cancelled = true;
    if (t.onComplete) t.onComplete();
    return false;
}

void TweenRunner::AfterUpdate() {
    // Callbacks may start tweens, which grows running and would break a loop over it. The copy
    // also keeps each tween alive while it is stepped, and new ones get their first step in the
    // next AfterUpdate.
    const auto batch = running;
    for (const auto& t : batch)
        if (!Step(*t)) t->cancelled = true;
    std::erase_if(running, [](const auto& t) { return t->cancelled; });
}

SceneObject* TweenDescription::target() const {
    return targetObject.Get();
}

} // namespace Ostra
