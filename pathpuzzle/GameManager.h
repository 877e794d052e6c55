#pragma once

#include "platform/Engine.h"
#include "platform/Object.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {
class AudioSource;
}

namespace Zarnet_Varrows {

// The game's services: one start-up from the preference store, music and sound effects through
// the persistent "music" object, and the leaderboard.
class GameManager : public Ostra::EngineModule {
public:
    static GameManager& GetInstance();

    // Once per run: language table 0, solved levels, progress and the sound switches.
    void Init();
    // Plays "sound/" + name looping; unless forced, nothing when it is already the music.
    void PlayMusic(const std::string& name, bool isForce);
    Ostra::AudioSource* PlaySfx(const std::string& name);
    void StopBGMusic();
    void StopAllSFX();
    void ShowLeaderboard();

    const std::string& musicName() const { return currentMusic; }

private:
    Ostra::SceneObject* Music();

    Ostra::Ref<Ostra::SceneObject> music;
    std::vector<Ostra::Ref<Ostra::AudioSource>> currentSFX;
    std::map<std::string, int, std::less<>> sfxdic;
    Ostra::Ref<Ostra::AudioSource> bgMusic;
    std::string currentMusic;
    bool inited = false;
};

} // namespace Zarnet_Varrows
