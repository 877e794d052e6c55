/*
 * Turns the math value types into text, so that a failed assertion shows components a reader can
 * compare. Color hands the work to its own ToString, while the others stream their fields
 * directly; the Q prefix tells a quaternion from a Vector4, which has the same four fields.
 */
#pragma once

#include "platform/Color.h"
#include "platform/Matrix4x4.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

#include <ostream>

// Readable failure messages for the value types (found by GoogleTest through ADL).
namespace Ostra {

inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << c.ToString();
}
// The casts to int make the channels print as numbers; a character-sized integer would reach the
// stream as a character.
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "C32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
// Goes through m(row, column), so the text reads by rows although storage is by columns. The
// identity begins "[1, 0, 0, 0; 0, 1, 0, 0;".
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    for (int row = 0; row < 4; ++row) {
        *os << (row == 0 ? "[" : " ");
        for (int column = 0; column < 4; ++column)
            *os << m(row, column) << (column < 3 ? ", " : "");
        *os << (row == 3 ? "]" : ";");
    }
}

} // namespace Ostra
