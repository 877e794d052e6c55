/*
 * Starts the game's saved state once and routes sound to the MusicScript on the "music" object.
 * GetInstance runs Init on every call, and the inited flag turns all calls but the first into
 * no-ops. Playing checks the matching GameData switch first; music is remembered as one source
 * with its name, effects as a list with a name index, so that each kind can be stopped separately.
 */
#include "pathpuzzle/GameManager.h"

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/Localization.h"
#include "pathpuzzle/MusicScript.h"
#include "platform/AudioSource.h"
#include "platform/Debug.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"

namespace Zarnet_Varrows {

GameManager& GameManager::GetInstance() {
    GameManager& manager = Ostra::Engine::Instance().Module<GameManager>();
    if (!manager.music) manager.music = Ostra::SceneObject::Find("music");
    manager.Init();
    return manager;
}

Ostra::SceneObject* GameManager::Music() {
    // Looked up again whenever the reference is empty, so a "music" object that appears after
    // start-up is still found.
    if (!music) music = Ostra::SceneObject::Find("music");
    return music.Get();
}

void GameManager::Init() {
    if (inited) return;
    // Set before the work, so a GetInstance call made during start-up returns instead of running
    // it again.
    inited = true;
    // The device language is not used: the game always shows table 0.
    if (Localization* localization = Ostra::FindObjectOfType<Localization>()) {
        localization->SetLanguage(0);
        Ostra::Debug::Log("initLocalization");
    }
    GameData& data = GameData::GetInstance();
    // Has to come before CountSolved, which counts the flags that ResetData loads.
    data.ResetData();
    data.bestScore = data.CountSolved();
    Ostra::Debug::Log("bestScore is:" + std::to_string(data.bestScore));
    for (int d = 0; d < GameData::difficulties; ++d)
        data.levelPass[static_cast<std::size_t>(d)] = Ostra::Prefs::GetInt(GameData::LevelPassedKey(d), 0);
    // An absent key reads as 0, which leaves music and effects on.
    data.isSoundOn = Ostra::Prefs::GetInt("sound", 0);
    data.isSfxOn = Ostra::Prefs::GetInt("sfx", 0);
}

void GameManager::PlayMusic(const std::string& name, bool isForce) {
    // Needs both a live source and the same name, so music whose source was destroyed can be
    // started again without force.
    if (!isForce && bgMusic && currentMusic == name) return;
    Ostra::SceneObject* holder = Music();
    if (holder == nullptr || GameData::GetInstance().isSoundOn != 0) return;
    MusicScript* player = holder->GetComponent<MusicScript>();
    if (player == nullptr) return;
    const auto clip = Ostra::Resources::Load<Ostra::AudioClip>("sound/" + name);
    if (bgMusic) bgMusic->Stop();
    Ostra::AudioSource* source = player->PlayAudioClip(clip, true);
    // Only names beginning with "bg" become the current music; other clips played here are not
    // remembered for StopBGMusic.
    if (source != nullptr && name.starts_with("bg")) {
        bgMusic = source;
        currentMusic = name;
    }
}

Ostra::AudioSource* GameManager::PlaySfx(const std::string& name) {
    Ostra::SceneObject* holder = Music();
    if (holder == nullptr || GameData::GetInstance().isSfxOn != 0) return nullptr;
    MusicScript* player = holder->GetComponent<MusicScript>();
    if (player == nullptr) return nullptr;
    Ostra::AudioSource* source =
        player->PlayAudioClip(Ostra::Resources::Load<Ostra::AudioClip>("sound/" + name), false);
    if (source != nullptr && !sfxdic.contains(name)) {
        currentSFX.emplace_back(source);
        sfxdic[name] = 1;
    }
    return source;
}

void GameManager::StopBGMusic() {
    if (bgMusic) bgMusic->Stop();
    // With the name cleared, an unforced PlayMusic of the same piece starts it again.
    currentMusic.clear();
}

void GameManager::StopAllSFX() {
    for (const auto& source : currentSFX)
        if (source) source->Stop();
    // Both are emptied together: a name left in sfxdic would keep its next source out of
    // currentSFX.
    currentSFX.clear();
    sfxdic.clear();
}

void GameManager::ShowLeaderboard() {
    // The game never signs in to the score service, so there is no leaderboard to show.
    Ostra::Debug::Log("showLeaderboard");
}

} // namespace Zarnet_Varrows
