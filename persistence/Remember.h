#pragma once

#include "core/ConstantID.h"

namespace Kel {

// Base of every remembered-object component.
class Remember : public ConstantID {
public:
    std::string_view TypeName() const override { return "Kel.Remember"; }
};

} // namespace Kel
