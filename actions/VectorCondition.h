#pragma once

namespace Kel {

// How a vector is tested: approximately equal to another, or longer than a length.
enum class VectorCondition { EqualTo = 0, MagnitudeGreaterThan = 1 };

} // namespace Kel
