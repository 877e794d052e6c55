#pragma once

#include "platform/Object.h"

namespace Kel {

// The authored asset that organises a scene's framework objects.
class SceneManager : public Ostra::Object {
public:
    SceneManager() : Ostra::Object("SceneManager") {}
    std::string_view TypeName() const override { return "Kel.SceneManager"; }
};

} // namespace Kel
