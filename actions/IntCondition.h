#pragma once

namespace Kel {

// How a condition compares the tested number (on the left) with the one it is given.
enum class IntCondition { EqualTo = 0, NotEqualTo = 1, LessThan = 2, MoreThan = 3 };

bool IntConditionHolds(IntCondition condition, int tested, int compared);

} // namespace Kel
