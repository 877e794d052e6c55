#pragma once

namespace Ostra {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic
};

// The classic easing curves on progress 0..1, each giving exactly 0 at 0 and 1 at 1.
// Back overshoots with s = 1.70158 (InOut: s x 1.525). Elastic has amplitude 1 and period 0.3
// (InOut: 0.45). Expo is 2^(10(t - 1)), pinned to 0 at t = 0. Bounce is four parabolas with
// 7.5625 and 2.75.
class Easing {
public:
    Easing() = delete;
    static float Evaluate(Ease ease, float t);
};

} // namespace Ostra
