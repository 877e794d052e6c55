// The persistent music object: the back key between the scenes and the pool of sound sources.

#include "pathpuzzle/GameManager.h"
#include "pathpuzzle/MusicScript.h"
#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "tests/pathpuzzle/GameFixture.h"

namespace Zarnet_Varrows {
namespace {

// Counts the "exit" messages it receives.
class ExitHeard : public Ostra::ScriptBehaviour {
public:
    // Only "exit" is counted and reported as handled. Other names go on to the base class, whose
    // answer is passed back unchanged.
    bool OnMessage(std::string_view name, const std::any& arg) override {
        if (name != "exit") return ScriptBehaviour::OnMessage(name, arg);
        ++heard;
        return true;
    }
    int heard = 0;
};

class MusicTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Ostra::SceneManager::LoadScene("Start");
        // The start scene is only a stop on the way: by the end of these frames the active scene
        // is MainMenu, which the tests below rely on.
        RunFrames(3);
    }
    static std::string Active() { return Ostra::SceneManager::GetActiveScene().name(); }
    // The press and the release each get a frame of their own, so a second call is a new press and
    // not the same key still held.
    void Back() {
        Ostra::InputDriver::PressKey(Ostra::KeyCode::Escape);
        RunFrames(1);
        Ostra::InputDriver::ReleaseKey(Ostra::KeyCode::Escape);
        RunFrames(1);
    }
};

TEST_F(MusicTest, TheBackKeyLeadsFromTheGameToTheLevelMenuToTheMainMenu) {
    ASSERT_EQ(Active(), "MainMenu") << "the music object opens the main menu";
    Ostra::SceneManager::LoadScene("Game");
    RunFrames(1);
    ASSERT_EQ(Active(), "Game");
    const struct {
        const char* from;
        const char* to;
    } steps[] = {{"Game", "LevelMenu"}, {"LevelMenu", "MainMenu"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.from);
        // Slowed on each round, so the 1.0 read after the key shows that going back restores the
        // time scale.
        Ostra::Time::SetTimeScale(0.5f);
        Back();
        EXPECT_EQ(Active(), step.to);
        EXPECT_EQ(Ostra::Time::timeScale(), 1.0f);
        EXPECT_TRUE(log.Contains(step.from)) << "the scene left is logged";
    }
    EXPECT_NE(Ostra::SceneObject::Find("music"), nullptr) << "the music object lives on";
}

TEST_F(MusicTest, TheBackKeyInTheMainMenuAsksThePanelFadeToExit) {
    ExitHeard* fade = Ostra::SceneObject::Create("PanelFade")->AddComponent<ExitHeard>();
    Back();
    EXPECT_EQ(fade->heard, 1);
    EXPECT_EQ(Active(), "MainMenu");
    RunFrames(5);
    EXPECT_EQ(fade->heard, 1) << "once per press";
}

TEST_F(MusicTest, ThirtyOneSoundsMakeTheNextTrimDestroyTheFifteenOldest) {
    Ostra::SceneObject* music = Ostra::SceneObject::Find("music");
    const auto sources = [music] { return music->GetComponents<Ostra::AudioSource>().size(); };
    for (int i = 0; i < 30; ++i)
        GameManager::GetInstance().PlaySfx("click");
    RunFrames(10);
    EXPECT_EQ(sources(), 30u) << "30 is not more than the limit";
    // The front of the list is taken as the oldest source, so it must be read before the next
    // sound sets off the trim.
    Ostra::AudioSource* oldest = music->GetComponents<Ostra::AudioSource>().front();
    // The Ref turns false once its source is destroyed, so it can be tested after the trim, when
    // the plain pointer may no longer be used.
    Ostra::Ref<Ostra::AudioSource> watched = oldest;
    GameManager::GetInstance().PlaySfx("click");
    RunFrames(10);
    // The 31st sound passes the limit of 30, and the trim takes 15: 31 - 15 = 16 are left, in the
    // object's components and in the pool's own count alike.
    EXPECT_EQ(sources(), 16u);
    EXPECT_FALSE(watched);
    EXPECT_EQ(music->GetComponent<MusicScript>()->pooled(), 16);
}

TEST_F(MusicTest, LoopingMusicReusesItsSourceAndStaysOutOfThePool) {
    MusicScript* player = Ostra::SceneObject::Find("music")->GetComponent<MusicScript>();
    auto clip = Ostra::Resources::Load<Ostra::AudioClip>("sound/bgmusic");
    Ostra::AudioSource* first = player->PlayAudioClip(clip, true);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->loop);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(first->rolloffMode, Ostra::AudioRolloffMode::Linear);
    EXPECT_EQ(first->maxDistance, 50.0f);
    // Stopped first, so that isPlaying() below can be true only if the second call starts the same
    // source again.
    first->Stop();
    EXPECT_EQ(player->PlayAudioClip(clip, true), first);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(player->pooled(), 0) << "looping sources stay out of the pool";
    EXPECT_EQ(player->PlayAudioClip(nullptr, false), nullptr);
}

} // namespace
} // namespace Zarnet_Varrows
