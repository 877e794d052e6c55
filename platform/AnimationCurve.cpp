/*
 * Stores keys sorted by time and evaluates a smooth cubic curve between them. Keys enter through
 * AddKey, which refuses NaN and duplicate times, so the binary searches and the division by a
 * segment's length can rely on strictly rising times. Evaluate first folds the time into the key
 * range according to the wrap modes, then interpolates or holds the end values. The record types
 * and CurveField carry a curve through a FieldVisitor and rebuild it by the same checked path.
 */
#include "platform/AnimationCurve.h"

#include "platform/Debug.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace Ostra {

namespace {

// First key whose time is not before `time`.
std::vector<Keyframe>::const_iterator LowerBound(const std::vector<Keyframe>& keys, float time) {
    return std::lower_bound(keys.begin(), keys.end(), time,
                            [](const Keyframe& key, float t) { return key.time < t; });
}

std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer gives the length.
    return std::string(buffer, result.ptr);
}

void LogBadIndex(const char* operation, int index, int length) {
    Debug::LogError(std::string("AnimationCurve.") + operation + ": index " + std::to_string(index) +
                    " out of range (" + std::to_string(length) + " keys)");
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
    SetKeys(keys);
}

// Input may be in any order. When two keys share a time the first one stays and the later one is
// dropped with a warning.
void AnimationCurve::SetKeys(const std::vector<Keyframe>& keys) {
    keyframes.clear();
    keyframes.reserve(keys.size());
    for (const Keyframe& key : keys) {
        if (AddKey(key) < 0)
            Debug::LogWarning("AnimationCurve: dropped a key at time " + FloatText(key.time) +
                              " (time taken by another key, or not a number)");
    }
}

Keyframe AnimationCurve::operator[](int index) const {
    if (!IsIndex(index)) {
        LogBadIndex("operator[]", index, length());
        // A bad index yields a default Keyframe after the error is logged. The result is a copy,
        // so changing it does not change the curve.
        return {};
    }
    return keyframes[static_cast<std::size_t>(index)];
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe(time, value));
}

// Returns the index where the key landed, or -1 if it was refused. Later keys shift up by one, so
// indices held from before may be stale.
int AnimationCurve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) return -1;
    auto at = LowerBound(keyframes, key.time);
    if (at != keyframes.end() && at->time == key.time) return -1;
    auto inserted = keyframes.insert(at, key);
    return static_cast<int>(inserted - keyframes.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (!IsIndex(index)) {
        LogBadIndex("MoveKey", index, length());
        return -1;
    }
    Keyframe moved = key;
    float oldTime = keyframes[static_cast<std::size_t>(index)].time;
    // Taken out before the search so that the key does not collide with its own old time.
    keyframes.erase(keyframes.begin() + index);
    auto at = LowerBound(keyframes, moved.time);
    // With a NaN or occupied time the key stays at its old time but still takes the new value and
    // tangents. The old time has just been freed, so AddKey accepts it.
    if (std::isnan(moved.time) || (at != keyframes.end() && at->time == moved.time)) moved.time = oldTime;
    return AddKey(moved);
}

void AnimationCurve::RemoveKey(int index) {
    if (!IsIndex(index)) {
        LogBadIndex("RemoveKey", index, length());
        return;
    }
    keyframes.erase(keyframes.begin() + index);
}

// Needs at least one key, which Evaluate checks. Modes other than Loop and PingPong return the
// time unchanged, and EvaluateInRange then holds the end value.
float AnimationCurve::Wrap(float time) const {
    const float first = keyframes.front().time;
    const float last = keyframes.back().time;
    const float span = last - first;
    if (time >= first && time <= last) return time;
    const WrapMode mode = time < first ? preWrapMode : postWrapMode;
    // A curve of one key has no span to repeat.
    if (!(span > 0.0f) || !std::isfinite(time) || (mode != WrapMode::Loop && mode != WrapMode::PingPong))
        return time;
    float offset = std::fmod(time - first, span);
    // fmod keeps the sign of its first argument. With keys from 1 to 3, time 0.5 gives -0.5,
    // lifted to 1.5, so Loop reads the curve at 2.5.
    if (offset < 0.0f) offset += span;
    if (mode == WrapMode::PingPong) {
        const float laps = std::floor((time - first) / span);
        // Odd laps run backwards. With keys from 1 to 3, time 3.5 is in lap 1 at offset 0.5, which
        // becomes 1.5 and reads the curve at 2.5. The abs is for laps before the first key, which
        // are negative.
        if (std::fmod(std::abs(laps), 2.0f) == 1.0f) offset = span - offset;
    }
    return first + offset;
}

float AnimationCurve::Evaluate(float time) const {
    if (keyframes.empty()) return 0.0f;
    return EvaluateInRange(Wrap(time));
}

float AnimationCurve::EvaluateInRange(float time) const {
    const Keyframe& first = keyframes.front();
    const Keyframe& last = keyframes.back();
    // Written so that NaN lands on the first key.
    if (!(time > first.time)) return first.value;
    if (time >= last.time) return last.value;

    // The segment [k0, k1) holding time: k1 is the first key after it.
    auto next = std::upper_bound(keyframes.begin(), keyframes.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // An infinite tangent on either side makes a step: the earlier value holds until the next
    // key's time.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // Tangents are slopes per unit of time, while s runs from 0 to 1, so they are scaled by the
    // segment's length.
    float m0 = k0.outTangent * dt;
    float m1 = k1.inTangent * dt;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Cubic Hermite sum. Keys (0, 0) and (2, 10) with slopes of 5 give, at time 1, weights 0.5,
    // 0.125, 0.5 and -0.125, and so the value 5.
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so the curve is a single key and valueEnd is
    // ignored.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    // Using the straight slope as each tangent makes the cubic a line: 0 to 10 between times 1 and
    // 3 gives 5.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope),
                          Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    // Passes no tangents, so the shape depends on those a two-argument Keyframe starts with.
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

void KeyframeRecord::VisitFields(FieldVisitor& visitor) {
    visitor.Field("time", time);
    visitor.Field("value", value);
    visitor.Field("inTangent", inTangent);
    visitor.Field("outTangent", outTangent);
}

void AnimationCurveRecord::VisitFields(FieldVisitor& visitor) {
    // The numbers are not consecutive, so they are paired with their names explicitly.
    static constexpr EnumMember wrapModes[] = {
        {0, "Default"}, {1, "Once"}, {2, "Loop"}, {4, "PingPong"}, {8, "ClampForever"}};
    visitor.Field("keys", keys);
    visitor.Field("preWrapMode", "Ostra.WrapMode", preWrapMode, wrapModes);
    visitor.Field("postWrapMode", "Ostra.WrapMode", postWrapMode, wrapModes);
}

// Handles reading and writing in one pass: the curve is copied into a record, the visitor sees or
// changes it, and the curve is rebuilt from the result.
void CurveField(FieldVisitor& visitor, std::string_view name, AnimationCurve& curve) {
    AnimationCurveRecord record;
    record.keys.emplace();
    for (const Keyframe& key : curve.keys()) {
        KeyframeRecord& stored = record.keys->emplace_back();
        stored.time = key.time;
        stored.value = key.value;
        stored.inTangent = key.inTangent;
        stored.outTangent = key.outTangent;
    }
    record.preWrapMode = curve.preWrapMode;
    record.postWrapMode = curve.postWrapMode;
    visitor.Field(name, record);
    std::vector<Keyframe> read;
    // If the visitor leaves the keys absent, the curve ends up empty.
    if (record.keys)
        for (const KeyframeRecord& key : *record.keys)
            read.emplace_back(key.time, key.value, key.inTangent, key.outTangent);
    // Sorts the keys and drops unusable ones, so stored data cannot break the time order that
    // evaluation needs.
    curve.SetKeys(read);
    curve.preWrapMode = record.preWrapMode;
    curve.postWrapMode = record.postWrapMode;
}

} // namespace Ostra
