/*
 * Keeps one music object alive across scenes, hands out audio sources and steps back through the
 * scenes on Escape. The first Start sets the mark in the shared MusicStarted module, opens the
 * main menu and starts Recycle; a later instance stops at that mark. PlayAudioClip appends
 * one-shot sources to asgroups, and Recycle trims that list from its old end.
 */
#include "pathpuzzle/MusicScript.h"

#include "pathpuzzle/GameManager.h"
#include "platform/AudioSource.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace Zarnet_Varrows {

namespace {

// Whether the first music object of this world has started.
struct MusicStarted : Ostra::EngineModule {
    // Held by the engine rather than by the object, so a second music object sees the mark left by
    // the first.
    bool loaded = false;
};

} // namespace

void MusicScript::Start() {
    MusicStarted& started = Ostra::Engine::Instance().Module<MusicStarted>();
    if (started.loaded) return;
    Ostra::DontDestroyOnLoad(&sceneObject());
    Ostra::SceneManager::LoadSceneAsync("MainMenu");
    started.loaded = true;
    asgroups.clear();
    StartRoutine(Recycle());
}

void MusicScript::Update() {
    if (Ostra::Input::GetKeyDown(Ostra::KeyCode::Escape)) Back();
}

Ostra::Routine MusicScript::Recycle() {
    for (;;) {
        co_await Ostra::WaitForSeconds(0.1f);
        // At 30 entries nothing happens; at 31 the oldest 15 go and 16 stay. As poolLimit is
        // larger than poolTrim, the indexes below are in range.
        if (static_cast<int>(asgroups.size()) <= poolLimit) continue;
        for (int i = 0; i < poolTrim; ++i)
            if (asgroups[static_cast<std::size_t>(i)])
                Ostra::Destroy(asgroups[static_cast<std::size_t>(i)].Get());
        asgroups.erase(asgroups.begin(), asgroups.begin() + poolTrim);
    }
}

Ostra::AudioSource* MusicScript::PlayAudioClip(const std::shared_ptr<Ostra::AudioClip>& clip, bool isLoop) {
    if (!clip) return nullptr;
    if (isLoop) {
        // The match is by clip name, so asking again for the same music restarts its source
        // instead of layering a second one over it.
        for (Ostra::AudioSource* source : sceneObject().GetComponentsInChildren<Ostra::AudioSource>(true)) {
            if (source->clip() && source->clip()->name() == clip->name()) {
                source->Play();
                return source;
            }
        }
    }
    Ostra::AudioSource* source = sceneObject().AddComponent<Ostra::AudioSource>();
    source->SetClip(clip);
    source->minDistance = 1.0f;
    source->maxDistance = 50.0f;
    source->rolloffMode = Ostra::AudioRolloffMode::Linear;
    source->loop = isLoop;
    source->Play();
    // A looping source created here stays out of the list, so a trim cannot cut off the music.
    if (!isLoop) asgroups.emplace_back(source);
    return source;
}

void MusicScript::Back() {
    Ostra::Time::SetTimeScale(1.0f);
    const std::string scene = Ostra::SceneManager::GetActiveScene().name();
    Ostra::Debug::Log(scene, this);
    if (scene == "Game") {
        GameManager::GetInstance().StopAllSFX();
        Ostra::SceneManager::LoadScene("LevelMenu");
    } else if (scene == "LevelMenu") {
        GameManager::GetInstance().StopAllSFX();
        Ostra::SceneManager::LoadScene("MainMenu");
    } else if (scene == "MainMenu") {
        if (Ostra::SceneObject* fade = Ostra::SceneObject::Find("PanelFade")) fade->SendMessage("exit");
    }
}

} // namespace Zarnet_Varrows
