#pragma once

#include "tests/characters/CharactersFixture.h"

#include <functional>
#include <memory>
#include <string>

namespace Ostra {
class AnimationClip;
}

namespace KelTest {

// A started 3D scene (X-Z movement, world-space turning); the "NavMesh" layer is 8.
class Characters3DTest : public CharactersTest {
protected:
    void Start3D(std::function<void()> build = {});
    static std::shared_ptr<Ostra::AnimationClip> Clip(const std::string& name, float length = 1.0f);
};

} // namespace KelTest
