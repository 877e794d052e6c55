/*
 * Runs the menus of a ball game: button handlers play a sound, switch menu objects on or off, set
 * the time scale or load a scene. Level scenes are named by number, and ActiveLevel turns that
 * name into the number used to find the next level and to save progress. LevelCompleted schedules
 * ShowLevelCompleteDialog by name, which comes back through OnMessage and stores the unlock and
 * the stars.
 */
#include "game/GameMenus.h"

#include "game/BallKit.h"
#include "game/LevelRotate.h"
#include "game/Vars.h"
#include "platform/Application.h"
#include "platform/AudioListener.h"
#include "platform/Debug.h"
#include "platform/EventSystem.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

#include <limits>
#include <optional>
#include <string>

namespace {
constexpr std::string_view mainMenuScene = "mainMenu";

// The active scene's level number, when it has one and the level after it has one too; otherwise
// none, with a warning naming the scene that ends in `nothing`.
std::optional<int> ActiveLevel(std::string_view nothing, const Ostra::Object* context) {
    const std::string current = Ostra::SceneManager::GetActiveScene().name();
    const std::optional<int> level = BallKit::LevelNumber(current);
    if (!level) {
        Ostra::Debug::LogWarning("The scene '" + current + "' is not a level: " + std::string(nothing) + ".",
                                 context);
        return std::nullopt;
    }
    // Completing it unlocks the next number, and the next level is loaded by it.
    if (*level == std::numeric_limits<int>::max()) {
        Ostra::Debug::LogWarning("The scene '" + current +
                                     "' is past the last level number: " + std::string(nothing) + ".",
                                 context);
        return std::nullopt;
    }
    return level;
}
} // namespace

void GameMenus::Start() {
    Ostra::Application::SetTargetFrameRate(300);
    // The score is shared through Vars, so it would carry over from the last scene without this.
    Vars::levelScore = 0;
    if (Ostra::SceneObject* click = Ostra::SceneObject::Find("buttonClickSound"))
        buttonClickSound = click->GetComponent<Ostra::AudioSource>();
    if (Ostra::SceneManager::GetActiveScene().name() == mainMenuScene)
        BallKit::SetShown(SoundOffImage.Get(), Ostra::AudioListener::volume() != 1.0f);
}

bool GameMenus::OnMessage(std::string_view name, const std::any& arg) {
    // Must match the string LevelCompleted passes to Invoke.
    if (name == "ShowLevelCompleteDialog") {
        ShowLevelCompleteDialog();
        return true;
    }
    return ScriptBehaviour::OnMessage(name, arg);
}

void GameMenus::PlayClick() const {
    if (buttonClickSound) buttonClickSound->Play();
}

void GameMenus::ShowMainMenu() {
    PlayClick();
    BallKit::SetShown(MainMenu.Get(), true);
    BallKit::SetShown(LevelSelectMenu.Get(), false);
}

void GameMenus::ShowLevelSelectMenu() {
    PlayClick();
    BallKit::SetShown(MainMenu.Get(), false);
    BallKit::SetShown(LevelSelectMenu.Get(), true);
}

void GameMenus::SoundOnOff() {
    // Any volume but exactly 1 counts as off, so 0.5 goes up to 1 and only 1 goes to 0.
    const bool unmute = Ostra::AudioListener::volume() != 1.0f;
    Ostra::AudioListener::SetVolume(unmute ? 1.0f : 0.0f);
    BallKit::SetShown(SoundOffImage.Get(), !unmute);
    PlayClick();
}

void GameMenus::LoadLevel() {
    PlayClick();
    Ostra::UI::EventSystem* events = Ostra::UI::EventSystem::current();
    Ostra::SceneObject* selected = events != nullptr ? events->currentSelectedSceneObject() : nullptr;
    // The selected object's name is the scene name: a button object named "3" loads scene "3".
    if (selected != nullptr) Ostra::SceneManager::LoadScene(selected->name());
}

void GameMenus::NextLevel() {
    PlayClick();
    const std::optional<int> level = ActiveLevel("there is no next level", this);
    if (!level) return;
    const std::string next = std::to_string(*level + 1);
    // A negative index means there is no such scene; after the last level the player stays here
    // and a warning is logged.
    if (Ostra::SceneManager::GetBuildIndexByName(next) < 0) {
        Ostra::Debug::LogWarning("The game has no level '" + next + "'.", this);
        return;
    }
    Ostra::SceneManager::LoadScene(next);
}

void GameMenus::ExitToMainMenu() {
    PlayClick();
    // Undoes the pause, whose zero time scale would otherwise carry over into the loaded scene.
    Ostra::Time::SetTimeScale(1.0f);
    Ostra::SceneManager::LoadScene(mainMenuScene);
}

void GameMenus::LevelCompleted(float timer) {
    Invoke("ShowLevelCompleteDialog", timer);
}

void GameMenus::ShowLevelCompleteDialog() {
    const std::optional<int> level = ActiveLevel("nothing to complete", this);
    // Outside a numbered level nothing changes, and the dialog stays as it was.
    if (!level) return;
    BallKit::SetShown(LevelCompletedDialog.Get(), true);
    BallKit::SetShown(PauseButton.Get(), false);
    BallKit::PlaySoundOf("levelCompleteSound");
    if (Ostra::SceneObject* levelObject = Ostra::SceneObject::Find("Level"))
        if (auto* rotate = levelObject->GetComponent<LevelRotate>()) rotate->SetEnabled(false);
    if (Ostra::SceneObject* balls = Ostra::SceneObject::Find("Balls")) Ostra::Destroy(balls);

    const int n = *level;
    // With 3 unlocked, completing level 3 stores 4; with 5 unlocked it stores nothing, so
    // replaying an early level does not lock later ones. The sum cannot overflow, as ActiveLevel
    // refuses the largest int.
    if (BallKit::UnlockedLevel() <= n) Ostra::Prefs::SetInt("levelUnlock", n + 1);
    const std::string starsKey = "level" + std::to_string(n) + "Stars";
    const int stored = BallKit::StoredStars(n);
    int stars = stored;
    // Stars only rise. With none stored, 650 passes the first two tests and gives 2; 900 also
    // gives 2 and 901 gives 3. With 3 stored, a score of 300 changes nothing.
    if (Vars::levelScore >= 200 && stars == 0) stars = 1;
    if (Vars::levelScore >= 500 && stars < 2) stars = 2;
    if (Vars::levelScore > 900) stars = 3;
    if (stars != stored) Ostra::Prefs::SetInt(starsKey, stars);
}

void GameMenus::ShowPauseMenu() {
    BallKit::PlaySoundOf("pauseSound");
    BallKit::SetShown(PauseMenu.Get(), true);
    BallKit::SetShown(PauseButton.Get(), false);
    // A zero scale stops scaled game time; HidePauseMenu, Reply and ExitToMainMenu each set it
    // back to 1.
    Ostra::Time::SetTimeScale(0.0f);
}

void GameMenus::HidePauseMenu() {
    PlayClick();
    BallKit::SetShown(PauseMenu.Get(), false);
    BallKit::SetShown(PauseButton.Get(), true);
    Ostra::Time::SetTimeScale(1.0f);
}

void GameMenus::Reply() {
    PlayClick();
    Ostra::Time::SetTimeScale(1.0f);
    Ostra::SceneManager::LoadScene(Ostra::SceneManager::GetActiveScene().name());
}

void GameMenus::Exit() {
    PlayClick();
    Ostra::Application::Quit();
}
