#pragma once

#include "platform/Serializable.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace Ostra {

// How playback (or a curve) continues past its end. Default defers to the owner (then means Once).
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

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

// Keys sorted by time, at most one per time, evaluated as cubic Hermite segments. Before the
// first key and after the last the wrap modes repeat the keys (Loop), mirror them (PingPong) or
// hold the end key (any other mode).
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

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    // Straight line between two points (one key when the times are equal).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    bool IsIndex(int index) const { return index >= 0 && index < length(); }
    // The time inside the keys' range that a time outside it stands for.
    float Wrap(float time) const;
    float EvaluateInRange(float time) const;

    std::vector<Keyframe> keyframes;
};

// A key of a curve as a record, for the serialisers.
struct KeyframeRecord : Record {
    static constexpr std::string_view recordClassName = "Ostra.Keyframe";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(FieldVisitor& visitor) override;
    float time = 0.0f, value = 0.0f, inTangent = 0.0f, outTangent = 0.0f;
};

// A curve as a record: its keys and its wrap modes.
struct AnimationCurveRecord : Record {
    static constexpr std::string_view recordClassName = "Ostra.AnimationCurve";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(FieldVisitor& visitor) override;
    NullableList<KeyframeRecord> keys;
    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;
};

// A curve member, visited as its record; a reader's keys and modes replace the curve's.
void CurveField(FieldVisitor& visitor, std::string_view name, AnimationCurve& curve);

} // namespace Ostra
