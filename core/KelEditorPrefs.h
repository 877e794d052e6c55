#pragma once

#include "platform/Color.h"

namespace Kel {

enum class CSVFormat { Standard = 0, Legacy = 1 };

// Editor preferences, fixed at run time.
class KelEditorPrefs {
public:
    static CSVFormat GetCSVFormat() { return CSVFormat::Legacy; }
    static Ostra::Color PathGizmoColor() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
};

} // namespace Kel
