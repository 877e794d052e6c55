#pragma once

namespace Kel {

// Whether an action switches something on or off.
enum class ChangeType { Enable = 0, Disable = 1 };

} // namespace Kel
