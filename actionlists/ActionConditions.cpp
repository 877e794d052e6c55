/*
 * Evaluates the comparisons chosen in condition actions, with one function for integers and one
 * for floats that share the same set of conditions.
 */
#include "actionlists/ActionConditions.h"

#include "platform/Mathf.h"

namespace Kel {

bool TestIntCondition(IntCondition condition, int value, int comparedWith) {
    switch (condition) {
    case IntCondition::EqualTo:
        return value == comparedWith;
    case IntCondition::NotEqualTo:
        return value != comparedWith;
    case IntCondition::LessThan:
        return value < comparedWith;
    case IntCondition::MoreThan:
        return value > comparedWith;
    }
    // Reached only by a value outside the enumeration, which then counts as a failed test.
    return false;
}

// Only equality is approximate, so two nearly equal floats can satisfy both EqualTo and LessThan.
bool TestFloatCondition(IntCondition condition, float value, float comparedWith) {
    switch (condition) {
    case IntCondition::EqualTo:
        return Ostra::Mathf::Approximately(value, comparedWith);
    case IntCondition::NotEqualTo:
        return !Ostra::Mathf::Approximately(value, comparedWith);
    case IntCondition::LessThan:
        return value < comparedWith;
    case IntCondition::MoreThan:
        return value > comparedWith;
    }
    return false;
}

} // namespace Kel
