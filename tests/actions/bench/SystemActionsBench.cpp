/*
 * Measures how the cost of three actions grows with the number of objects in the scene. Each
 * benchmark starts a bench world, fills it with as many objects as its argument says, and prepares
 * the action before the loop, so that the timing covers little more than Run. Afterwards it
 * reports the objects as items and resets the world, which leaves nothing behind for the next
 * size.
 */
#include "actions/ActionNavMesh.h"
#include "actions/ActionSound.h"
#include "actions/ActionSpeechWait.h"
#include "characters/NPC.h"
#include "characters/NavigationMesh.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "speech/Dialog.h"
#include "speech/Sound.h"
#include "tests/support/kel/BenchWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// "Play" of a music sound ends the music of every other sound object in the scene.
void BM_SoundPlayEndsOtherMusic(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    KelTest::StartBenchWorld();
    // Ends up as the last sound created, so the count must be at least 1 or the action would be
    // built on null.
    Kel::Sound* played = nullptr;
    for (int i = 0; i < count; ++i) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create("Sound " + std::to_string(i));
        object->AddComponent<Ostra::AudioSource>();
        played = object->AddComponent<Kel::Sound>();
        played->soundType = Kel::SoundType::Music;
    }
    auto play =
        Kel::ActionSound::CreateNew_Play(played, Ostra::AudioClip::Create("Theme", 44100, 1, 44100, false));
    play->AssignValues(nullptr);
    for (auto _ : state) {
        // Clearing the flag makes each iteration begin as a first call instead of continuing the
        // previous one.
        play->isRunning = false;
        play->Run();
    }
    // Items are sounds rather than runs: one iteration over 64 sounds counts as 64, so rates can
    // be compared between sizes.
    state.SetItemsProcessed(state.iterations() * count);
    KelTest::ResetBenchWorld();
}

// A new navigation mesh has every character recalculate its path.
void BM_NavMeshChangeRecalculatesCharacters(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    KelTest::StartBenchWorld();
    for (int i = 0; i < count; ++i)
        Ostra::SceneObject::Create("NPC " + std::to_string(i))->AddComponent<Kel::NPC>();
    auto* mesh = Ostra::SceneObject::Create("Floor")->AddComponent<Kel::NavigationMesh>();
    auto change = Kel::ActionNavMesh::CreateNew_ChangeDefaultNavMesh(mesh);
    change->AssignParentList(nullptr);
    change->AssignValues(nullptr);
    for (auto _ : state)
        change->Run();
    state.SetItemsProcessed(state.iterations() * count);
    KelTest::ResetBenchWorld();
}

// "Wait for speech" looks for its speaker among the lines that play.
void BM_SpeechWaitAmongLines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    KelTest::StartBenchWorld();
    Kel::Dialog* dialog = Kel::KickStarter::dialog();
    for (int i = 0; i < count; ++i) {
        auto* speaker = Ostra::SceneObject::Create("Speaker " + std::to_string(i))->AddComponent<Kel::NPC>();
        dialog->StartDialog(speaker, "Line " + std::to_string(i), true, -1, false);
    }
    // Has no line of its own, so the search finds no match that could end it early.
    auto* silent = Ostra::SceneObject::Create("Silent")->AddComponent<Kel::NPC>();
    auto wait = Kel::ActionSpeechWait::CreateNew(silent);
    wait->AssignValues(nullptr);
    for (auto _ : state) {
        wait->isRunning = false;
        // Keeps the compiler from discarding the otherwise unused result, and with it the work
        // being timed.
        benchmark::DoNotOptimize(wait->Run());
    }
    state.SetItemsProcessed(state.iterations() * count);
    KelTest::ResetBenchWorld();
}

BENCHMARK(BM_SoundPlayEndsOtherMusic)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavMeshChangeRecalculatesCharacters)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpeechWaitAmongLines)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace
