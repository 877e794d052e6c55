/*
 * Sets up a benchmark's world in a fixed order: the reset comes first, then the references are
 * registered, and last the scene loads, its builder making the scene engine object.
 */
#include "tests/support/kel/BenchWorld.h"

#include "core/References.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "tests/support/kel/KelFixture.h"

#include <utility>

namespace KelTest {

void ResetBenchWorld() {
    Ostra::Engine::Reset();
    Kel::ResetStatics();
}

void LoadBenchScene(std::shared_ptr<Kel::References> references) {
    Ostra::Resources::Add("References", std::move(references));
    Ostra::SceneManager::AddToBuild("Bench", [](Ostra::Scene) { MakeSceneEngine(); });
    Ostra::SceneManager::LoadScene("Bench");
    // Two steps of 0.02 seconds, so measuring starts 0.04 seconds in.
    Ostra::Engine::Instance().RunFrames(2, 0.02f);
}

void StartBenchWorld() {
    ResetBenchWorld();
    LoadBenchScene(MakeReferences(std::make_shared<Kel::SettingsManager>()));
}

} // namespace KelTest
