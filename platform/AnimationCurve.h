#pragma once

#include <initializer_list>
#include <vector>

namespace Ostra {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) arriving at and leaving the key; an infinite slope makes a step.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float timeValue, float valueValue) : time(timeValue), value(valueValue) {}
    constexpr Keyframe(float timeValue, float valueValue, float inTangentValue, float outTangentValue)
        : time(timeValue), value(valueValue), inTangent(inTangentValue), outTangent(outTangentValue) {}
};

// Keys sorted by time, at most one per time, evaluated as cubic Hermite segments and clamped
// to the first and last key outside their range.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys at a time already taken are dropped with a warning.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    const std::vector<Keyframe>& keys() const { return keyframes; }
    void SetKeys(const std::vector<Keyframe>& keys);
    int length() const { return static_cast<int>(keyframes.size()); }
    // A bad index logs an error and gives a default key.
    Keyframe operator[](int index) const;

    // Index of the new key (flat tangents), or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at index; if another key holds key.time, the old time is kept.
    // Returns the key's new index, or -1 (with an error logged) for a bad index.
    int MoveKey(int index, const Keyframe& key);
    // A bad index logs an error and changes nothing.
    void RemoveKey(int index);

    // 0 for an empty curve.
    float Evaluate(float time) const;

    // Straight line between two points (one key when the times are equal).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    bool IsIndex(int index) const { return index >= 0 && index < length(); }

    std::vector<Keyframe> keyframes;
};

} // namespace Ostra
