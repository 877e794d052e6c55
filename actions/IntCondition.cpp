/*
 * Compares two integers with the tested one on the left: LessThan holds for 3 and 5, but not for 5
 * and 5.
 */
#include "actions/IntCondition.h"

namespace Kel {

bool IntConditionHolds(IntCondition condition, int tested, int compared) {
    switch (condition) {
    case IntCondition::EqualTo:
        return tested == compared;
    case IntCondition::NotEqualTo:
        return tested != compared;
    case IntCondition::LessThan:
        return tested < compared;
    case IntCondition::MoreThan:
        return tested > compared;
    }
    // A value outside the four enumerators never holds.
    return false;
}

} // namespace Kel
