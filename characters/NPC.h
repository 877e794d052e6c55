#pragma once

#include "characters/Char.h"

namespace Kel {

// A character that is not played.
class NPC : public Char {
public:
    std::string_view TypeName() const override { return "Kel.NPC"; }

    void _Update() override;
};

} // namespace Kel
