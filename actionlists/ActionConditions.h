#pragma once

namespace Kel {

// The tests of the condition actions. The tested value is on the left: LessThan means that it is
// smaller than the value compared with. Floats compare approximately for EqualTo and NotEqualTo.
enum class IntCondition { EqualTo = 0, NotEqualTo = 1, LessThan = 2, MoreThan = 3 };
enum class BoolCondition { EqualTo = 0, NotEqualTo = 1 };

// An on/off setting that can also be left as it is.
enum class LockType { Enabled = 0, Disabled = 1, NoChange = 2 };

// Whether the integer test holds for the value against the one compared with.
bool TestIntCondition(IntCondition condition, int value, int comparedWith);
bool TestFloatCondition(IntCondition condition, float value, float comparedWith);

} // namespace Kel
