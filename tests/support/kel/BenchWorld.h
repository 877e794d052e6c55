#pragma once

#include <memory>

namespace Kel {
class References;
} // namespace Kel

namespace KelTest {

// A fresh engine and fresh framework statics, before and after a benchmark's world.
void ResetBenchWorld();

// Registers `references`, then loads a scene around the scene engine object and runs two frames.
void LoadBenchScene(std::shared_ptr<Kel::References> references);

// A fresh world with all eight managers and default settings, loaded as above.
void StartBenchWorld();

} // namespace KelTest
