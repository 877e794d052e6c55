#include "characters/LipSyncTexture.h"
#include "characters/NPC.h"
#include "core/KickStarter.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "speech/Dialog.h"
#include "speech/SpeechManager.h"
#include "tests/support/kel/BenchWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A character whose face shows its lip-sync frame on a texture.
Kel::NPC* MakeSpeaker(int index) {
    Ostra::SceneObject* root = Ostra::SceneObject::Create("Speaker " + std::to_string(index));
    Ostra::SceneObject* face = Ostra::SceneObject::Create("Face");
    face->transform().SetParent(&root->transform());
    auto* renderer = face->AddComponent<Ostra::SkinnedMeshRenderer>();
    renderer->SetMaterials({std::make_shared<Ostra::Material>("Mouth")});
    auto* texture = face->AddComponent<Kel::LipSyncTexture>();
    texture->skinnedMeshRenderer = renderer;
    for (int frame = 0; frame < 4; ++frame)
        texture->textures.push_back(std::make_shared<Ostra::Texture2D>(2, 2));
    return root->AddComponent<Kel::NPC>();
}

// One frame of N characters who each speak a line, lip-synced from its text: the speech runtime
// moves every line on, and each speaker works out whether it talks and shows its mouth's frame.
void BM_FrameOfSpeakingCharacters(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    KelTest::StartBenchWorld();
    Kel::SpeechManager& speech = *Kel::KickStarter::speechManager();
    speech.lipSyncMode = Kel::LipSyncMode::FromSpeechText;
    speech.lipSyncOutput = Kel::LipSyncOutput::SceneObjectTexture;
    speech.phonemes = {"rest", "a/e/i", "o/u", "m/b/p"};
    speech.displayForever = true;
    std::string text;
    for (int words = 0; words < 60; ++words)
        text += "Amazing, but of course you knew. [wait:0.2]";
    Kel::Dialog* dialog = Kel::KickStarter::dialog();
    for (int i = 0; i < count; ++i)
        dialog->StartDialog(MakeSpeaker(i), text, false, -1, false);
    for (auto _ : state)
        Ostra::Engine::Instance().RunFrame(0.02f);
    state.SetItemsProcessed(state.iterations() * count);
    KelTest::ResetBenchWorld();
}

BENCHMARK(BM_FrameOfSpeakingCharacters)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
