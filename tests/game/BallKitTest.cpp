/*
 * Plays the kit's menus, goal, countdown, steering wheel, score display and sound object in small
 * scenes assembled in code, and checks what they do to preferences, objects and the active scene.
 * A test asks the fixture for a scene by name; the builder registered under that name runs during
 * the load, creates the game manager and then calls the builder the test handed over. Those
 * builders store pointers to the fresh components in the fixture, so a load has to come before
 * their use. The test then calls a component directly or runs frames until the effect should show.
 */
#include "tests/game/GameFixture.h"

#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "game/BallLogic.h"
#include "game/GameMenus.h"
#include "game/LevelEnd.h"
#include "game/LevelEndTimer.h"
#include "game/LevelRotate.h"
#include "game/LevelSelectButtonStars.h"
#include "game/PlayButtonAnimation.h"
#include "game/ScoreCounting.h"
#include "game/Sound.h"
#include "game/StarFrame.h"
#include "game/UnlockLevel.h"
#include "game/Vars.h"
#include "platform/AudioListener.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/EventSystem.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace KelTest {
namespace {

// Global rather than a member of the action, because Clone copies the action and a count held
// inside it would be split between the copies.
int completions = 0;

// Counts the runs of the completion list.
class CountRun : public Kel::Action {
public:
    std::string_view TypeName() const override { return "Kel.CountRun"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<CountRun>(*this); }
    float Run() override {
        ++completions;
        return 0.0f;
    }
};

Ostra::SceneObject* Child(Ostra::SceneObject* parent, const std::string& name) {
    Ostra::SceneObject* child = Ostra::SceneObject::Create(name);
    child->transform().SetParent(&parent->transform());
    return child;
}

// Starts white at alpha 0.3, which differs from opaque white, so Lit is false until the code under
// test changes the colour.
Ostra::SceneObject* ImageObject(const std::string& name, Ostra::SceneObject* parent = nullptr) {
    Ostra::SceneObject* object = parent != nullptr ? Child(parent, name) : Ostra::SceneObject::Create(name);
    object->AddComponent<Ostra::UI::Image>()->color = Ostra::Color(1.0f, 1.0f, 1.0f, 0.3f);
    return object;
}

// The comparison is exact and includes alpha: a star still at 0.3, or part of the way through a
// fade, does not count. The star and its Image must both exist, as neither is checked.
bool Lit(const Ostra::Ref<Ostra::SceneObject>& star) {
    return star->GetComponent<Ostra::UI::Image>()->color == Ostra::Color::white();
}

// Holds the scene builders and the pointers they fill in. Scene sets menus on every load, while
// rotate and end are set only by the builder Level supplies, so a test that uses those two has to
// go through Level.
class BallKitTest : public GameTest {
protected:
    // The counter outlives a test, so it is put back to zero here; otherwise a test would start
    // with the runs of the one before it.
    void SetUp() override {
        GameTest::SetUp();
        completions = 0;
    }

    // Puts a kit scene of that name in the build list: the kit's game manager and whatever the
    // last scene asked for adds.
    void Register(const std::string& name) {
        // A name is registered once, yet its scene can differ from load to load, since the
        // registered builder looks at content when it runs and not when it is added. The button
        // test relies on this to load "mainMenu" once per case with another button each time.
        if (Ostra::SceneManager::GetBuildIndexByName(name) >= 0) return;
        AddGameScene(name, [this] {
            Ostra::SceneObject* manager = Ostra::SceneObject::Create("GameManager");
            menus = manager->AddComponent<GameMenus>();
            menus->LevelCompletedDialog = Ostra::SceneObject::Create("LevelCompletedDialog");
            menus->LevelCompletedDialog->SetActive(false);
            menus->PauseButton = Ostra::SceneObject::Create("PauseButton");
            menus->SoundOffImage = Ostra::SceneObject::Create("SoundOff");
            // Runs last, so that a test's builder finds the manager and its menu objects already
            // there.
            if (content) content();
        });
    }

    // Loads a kit scene of that name with what `build` adds.
    void Scene(const std::string& name, std::function<void()> build = {}) {
        Register(name);
        // Has to be set before the load, which is what calls it. It also stays set afterwards, so
        // a scene reached later through NextLevel or Reply is filled by the same builder.
        content = std::move(build);
        LoadAndRun(name);
    }

    // A level scene with its rotating level, a parent of balls and the goal.
    void Level(const std::string& name, int balls, std::function<void()> build = {}) {
        // Captures the ball count and the extra builder by value, because this function is kept in
        // content and may run again after Level has returned.
        Scene(name, [this, balls, build] {
            Ostra::SceneObject* level = Ostra::SceneObject::Create("Level");
            level->AddComponent<Ostra::Rigidbody2D>()->SetIsKinematic(true);
            rotate = level->AddComponent<LevelRotate>();
            rotate->steeringWheel = level;
            Ostra::SceneObject* parent = Ostra::SceneObject::Create("Balls");
            for (int i = 0; i < balls; ++i) {
                Ostra::SceneObject* ball = Child(parent, "Ball" + std::to_string(i + 1));
                ball->SetTag("ball");
                // The balls hang in a row at height 5 with gravity off, so none reaches the goal
                // by itself. Ball1 is at x = 0, straight above the goal, which is left at the
                // origin; a test that wants a real arrival only has to turn its gravity on.
                ball->transform().SetPosition({static_cast<float>(i), 5.0f, 0.0f});
                ball->AddComponent<Ostra::Rigidbody2D>()->SetGravityScale(0.0f);
                ball->AddComponent<Ostra::CircleCollider2D>();
                ball->AddComponent<BallLogic>();
            }
            Ostra::SceneObject* goal = Ostra::SceneObject::Create("LevelEndCollider");
            goal->AddComponent<Ostra::BoxCollider2D>()->SetIsTrigger(true);
            end = goal->AddComponent<LevelEnd>();
            auto* list = Ostra::SceneObject::Create("OnCompleted")->AddComponent<Kel::Cutscene>();
            list->actionListType = Kel::ActionListType::RunInBackground;
            // One counting action, so completions goes up by exactly one for each run of the list.
            list->actions = {std::make_shared<CountRun>()};
            end->actionListOnLevelCompleted = list;
            if (build) build();
        });
    }

    // Serves for any named object with a collider, and the crate test uses it that way. The object
    // must still exist, since the result of Find is dereferenced unchecked.
    static Ostra::Collider2D& BallCollider(const std::string& name) {
        return *Ostra::SceneObject::Find(name)->GetComponent<Ostra::Collider2D>();
    }

    std::function<void()> content;
    GameMenus* menus = nullptr;
    LevelRotate* rotate = nullptr;
    LevelEnd* end = nullptr;
};

// Completing level 3 must raise the stored unlock to 4 but never lower it: missing, 2 and 3 all
// become 4, while 7 stays 7.
TEST_F(BallKitTest, CompletingALevelUnlocksTheNext) {
    struct Case {
        std::optional<int> stored;
        int unlocked;
    };
    for (const Case c : {Case{std::nullopt, 4}, Case{2, 4}, Case{3, 4}, Case{7, 7}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        Ostra::Prefs::DeleteAll();
        if (c.stored) Ostra::Prefs::SetInt("levelUnlock", *c.stored);
        // Reloads the scene for each case, so menus and rotate point at fresh objects and the
        // dialog starts hidden again.
        Level("3", 1);
        menus->ShowLevelCompleteDialog();
        EXPECT_EQ(Ostra::Prefs::GetInt("levelUnlock"), c.unlocked);
        EXPECT_TRUE(menus->LevelCompletedDialog->activeSelf());
        EXPECT_FALSE(menus->PauseButton->activeSelf());
        EXPECT_FALSE(rotate->enabled());
        // The flags above are expected to change at once, but the balls' parent is looked for only
        // after a frame has run.
        RunFrames(1);
        EXPECT_EQ(Ostra::SceneObject::Find("Balls"), nullptr);
    }
}

// The expected count is the larger of the stars earned and the stars stored. The rows fix the
// limits: 199 earns none, 200 one, 500 two, 900 still two and 901 three. So 500 against a stored 1
// gives 2, and 199 against a stored 3 keeps 3.
TEST_F(BallKitTest, StarsFollowTheScoreAndNeverGoDown) {
    struct Case {
        int score;
        int stored;
        int stars;
    };
    const std::vector<Case> cases = {
        {199, 0, 0}, {200, 0, 1}, {500, 0, 2}, {900, 0, 2}, {901, 0, 3}, {199, 1, 1}, {200, 1, 1},
        {500, 1, 2}, {900, 1, 2}, {901, 1, 3}, {199, 3, 3}, {200, 3, 3}, {500, 3, 3}, {900, 3, 3},
    };
    Level("2", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " against " << c.stored);
        Ostra::Prefs::DeleteAll();
        if (c.stored != 0) Ostra::Prefs::SetInt("level2Stars", c.stored);
        // Set after the load, because starting a kit scene puts the score back to 0. The level is
        // loaded once for all cases, so the dialog has to read the score and the preference afresh
        // on each call.
        Vars::levelScore = c.score;
        menus->ShowLevelCompleteDialog();
        EXPECT_EQ(Ostra::Prefs::GetInt("level2Stars"), c.stars);
        // With no stars the key must stay absent. GetInt alone could not tell a missing key from a
        // stored 0.
        EXPECT_EQ(Ostra::Prefs::HasKey("level2Stars"), c.stars != 0);
    }
}

// The score is static and would carry 700 points from one level into the next if starting a scene
// did not clear it.
TEST_F(BallKitTest, KitScenesStartWithNoScore) {
    Vars::levelScore = 700;
    Level("1", 1);
    EXPECT_EQ(Vars::levelScore, 0);
}

// Each ball enters twice, as a collider can leave a trigger and come back. The count must go 2, 1,
// 1 for Ball1's entries and then 0, 0 for Ball2's; a repeat that counted would run the list before
// Ball2 arrives or take the count below zero.
TEST_F(BallKitTest, TheListRunsOnceWhenTheLastBallArrives) {
    Level("1", 2);
    EXPECT_EQ(end->numberOfBalls, 2);
    end->OnTriggerEnter2D(BallCollider("Ball1"));
    end->OnTriggerEnter2D(BallCollider("Ball1"));
    RunFrames(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(end->numberOfBalls, 1);
    end->OnTriggerEnter2D(BallCollider("Ball2"));
    end->OnTriggerEnter2D(BallCollider("Ball2"));
    RunFrames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(end->numberOfBalls, 0);
    // Arrived balls leave two seconds later.
    EXPECT_NE(Ostra::SceneObject::Find("Ball1"), nullptr);
    // Together with the three frames already run, this takes Ball1 past its two seconds. The list
    // is checked again afterwards, since the removal of the balls must not count as another
    // completion.
    RunFrames(101);
    EXPECT_EQ(Ostra::SceneObject::Find("Ball1"), nullptr);
    EXPECT_EQ(completions, 1);
}

// The crate has a collider but neither the "ball" tag nor a BallLogic, so the count must stay at
// the one ball of the level.
TEST_F(BallKitTest, OnlyBallsCountAtTheGoal) {
    Level("1", 1, [] { Ostra::SceneObject::Create("Crate")->AddComponent<Ostra::BoxCollider2D>(); });
    end->OnTriggerEnter2D(BallCollider("Crate"));
    EXPECT_EQ(end->numberOfBalls, 1);
    RunFrames(2);
    EXPECT_EQ(completions, 0);
}

TEST_F(BallKitTest, ABallRollingIntoTheGoalCompletesTheLevel) {
    Level("1", 1);
    Ostra::SceneObject* ball = Ostra::SceneObject::Find("Ball1");
    ball->GetComponent<Ostra::Rigidbody2D>()->SetGravityScale(1.0f);
    // Lets physics deliver the ball instead of calling the trigger handler. The loop stops at the
    // first completion; the limit of 200 frames turns a ball that never arrives into a failed
    // check rather than an endless test.
    for (int frame = 0; frame < 200 && completions == 0; ++frame)
        RunFrames(1);
    EXPECT_EQ(completions, 1);
    RunFrames(1);
    EXPECT_EQ(Ostra::SceneObject::Find("Ball1"), nullptr);
}

TEST_F(BallKitTest, TheCountdownCompletesTheLevelAndStopsTheBalls) {
    LevelEndTimer* countdown = nullptr;
    Level("1", 2, [&countdown] {
        Ostra::SceneObject* label = Ostra::SceneObject::Create("EndTimer");
        label->AddComponent<Ostra::UI::Text>();
        countdown = Ostra::SceneObject::Create("Countdown")->AddComponent<LevelEndTimer>();
        countdown->lEndTimer = label;
        // Kept disabled while the scene loads and runs, so that the countdown begins with the
        // frames counted below.
        countdown->SetEnabled(false);
    });
    Ostra::Rigidbody2D* ball = Ostra::SceneObject::Find("Ball1")->GetComponent<Ostra::Rigidbody2D>();
    // With gravity off the ball would keep this speed, so a velocity of zero at the end shows that
    // the countdown stopped it.
    ball->SetVelocity({1.0f, 0.0f});
    countdown->SetEnabled(true);
    RunFrames(1, 0.25f);
    EXPECT_FALSE(countdown->lEndTimer->activeSelf());
    EXPECT_EQ(countdown->levelEndTimerText->text, "5");
    // Eighteen quarter seconds are 4.5 s, so a timer at 1.25 here stood at 5.75 after the first
    // frame, which was shown as "5". The next frame brings it to 1.0, where it ends and shows "1".
    // Quarters have an exact binary form, so no rounding error builds up over the frames.
    RunFrames(18, 0.25f);
    EXPECT_FLOAT_EQ(countdown->timer, 1.25f);
    EXPECT_TRUE(countdown->enabled());
    EXPECT_GT(countdown->textAlpha, 0.0f);
    // A completed level removes the balls' parent; under another name they stay to show how the
    // countdown left them.
    Ostra::SceneObject::Find("Balls")->SetName("KeptBalls");
    RunFrames(1, 0.25f);
    EXPECT_FALSE(countdown->enabled());
    EXPECT_EQ(countdown->levelEndTimerText->text, "1");
    EXPECT_TRUE(ball->isKinematic());
    EXPECT_EQ(ball->velocity(), Ostra::Vector2());
    // The dialog is expected one frame after the countdown has switched itself off. Finishing
    // level 1 unlocks level 2.
    RunFrames(1, 0.25f);
    EXPECT_TRUE(menus->LevelCompletedDialog->activeSelf());
    EXPECT_EQ(Ostra::Prefs::GetInt("levelUnlock"), 2);
}

TEST_F(BallKitTest, LevelButtonsShowTheirLockAndStars) {
    struct Case {
        std::string name;
        std::optional<int> unlocked;
        int stars;
        bool open;
        int lit;
    };
    // A level is open when its number is not above the unlocked one, and with nothing stored only
    // level 1 is. The stars are coloured from their own preference whatever the lock says: level 4
    // with 3 unlocked has two lit stars, but they are hidden because the button is locked.
    const std::vector<Case> cases = {
        {"1", std::nullopt, 0, true, 0},
        {"2", std::nullopt, 0, false, 0},
        {"4", 3, 2, false, 2},
        {"3", 3, 2, true, 2},
        {"3", 5, 3, true, 3},
        {"5", 5, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " at " + (c.unlocked ? std::to_string(*c.unlocked) : "missing"));
        Ostra::Prefs::DeleteAll();
        if (c.unlocked) Ostra::Prefs::SetInt("levelUnlock", *c.unlocked);
        if (c.stars != 0) Ostra::Prefs::SetInt("level" + c.name + "Stars", c.stars);
        LevelSelectButtonStars* stars = nullptr;
        Scene("mainMenu", [&] {
            Ostra::SceneObject* button = Ostra::SceneObject::Create(c.name);
            // Starts in the closed state with dim stars, so an open button or a lit star must come
            // from the components under test.
            button->AddComponent<Ostra::UI::Button>()->SetInteractable(false);
            for (const char* child : {"Text", "Lock"})
                Child(button, child);
            stars = button->AddComponent<LevelSelectButtonStars>();
            stars->star1 = ImageObject("star1", button);
            stars->star2 = ImageObject("star2", button);
            stars->star3 = ImageObject("star3", button);
            button->AddComponent<UnlockLevel>();
        });
        // The children are reached through the button's transform because some are expected to be
        // inactive: "Lock" on an open level, "Text" and the stars on a locked one.
        Ostra::Transform& button = stars->transform();
        EXPECT_EQ(button.Find("Text")->sceneObject().activeSelf(), c.open);
        EXPECT_EQ(button.Find("Lock")->sceneObject().activeSelf(), !c.open);
        EXPECT_EQ(button.Find("star1")->sceneObject().activeSelf(), c.open);
        EXPECT_EQ(stars->GetComponent<Ostra::UI::Button>()->interactable(), c.open);
        EXPECT_EQ(Lit(stars->star1), c.lit >= 1);
        EXPECT_EQ(Lit(stars->star2), c.lit >= 2);
        EXPECT_EQ(Lit(stars->star3), c.lit >= 3);
    }
}

TEST_F(BallKitTest, NamesThatAreNotLevelNumbersChangeNothing) {
    Scene("mainMenu", [] {
        Ostra::SceneObject* button = Ostra::SceneObject::Create("Back");
        button->AddComponent<Ostra::UI::Button>()->SetInteractable(false);
        Child(button, "Lock");
        button->AddComponent<UnlockLevel>();
        button->AddComponent<LevelSelectButtonStars>();
        // Begins with a digit, so a parser that stops at the first wrong character would take it
        // for level 3. The whole name has to be a number.
        Ostra::SceneObject::Create("3x")->AddComponent<UnlockLevel>();
    });
    // "Back" carries both components and each warns once, hence 2; "3x" has just one of them.
    EXPECT_EQ(log.Count(Ostra::LogType::Warning, "The level button 'Back' is not named after a level."), 2);
    EXPECT_EQ(log.Count(Ostra::LogType::Warning, "The level button '3x' is not named after a level."), 1);
    Ostra::SceneObject* back = Ostra::SceneObject::Find("Back");
    EXPECT_FALSE(back->GetComponent<Ostra::UI::Button>()->interactable());
    EXPECT_TRUE(back->transform().Find("Lock")->sceneObject().activeSelf());

    Ostra::Prefs::SetInt("levelUnlock", 5);
    menus->ShowLevelCompleteDialog();
    menus->NextLevel();
    RunFrames(1);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "The scene 'mainMenu' is not a level: nothing to complete."));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "The scene 'mainMenu' is not a level: there is no next level."));
    EXPECT_FALSE(menus->LevelCompletedDialog->activeSelf());
    EXPECT_EQ(Ostra::Prefs::GetInt("levelUnlock"), 5);
    EXPECT_EQ(Ostra::SceneManager::GetActiveScene().name(), "mainMenu");
}

// The level after the largest level number has no number: the completion dialog its end asks
// for completes nothing and there is no next level to load, each said with the scene's name.
TEST_F(BallKitTest, TheLastLevelNumberHasNoNextLevel) {
    // The name still parses as an int, but adding one to it would overflow, so the limit has to be
    // tested before the next level is worked out.
    const std::string last = std::to_string(std::numeric_limits<int>::max());
    Ostra::Prefs::SetInt("levelUnlock", 5);
    Level(last, 1);
    menus->LevelCompleted(0.5f);
    RunFrames(40);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "The scene '" + last + "' is past the last level number: nothing to complete."));
    EXPECT_FALSE(menus->LevelCompletedDialog->activeSelf());
    // A refused completion must leave the level as it was: the balls stay, and neither the unlock
    // nor a star count is written.
    EXPECT_NE(Ostra::SceneObject::Find("Balls"), nullptr);
    EXPECT_EQ(Ostra::Prefs::GetInt("levelUnlock"), 5);
    EXPECT_FALSE(Ostra::Prefs::HasKey("level" + last + "Stars"));

    menus->NextLevel();
    RunFrames(1);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "The scene '" + last + "' is past the last level number: there is no next level."));
    EXPECT_EQ(Ostra::SceneManager::GetActiveScene().name(), last);
}

TEST_F(BallKitTest, LevelsAreLoadedByNameAndNumber) {
    // Puts level 2 in the build list without loading it, so that NextLevel has something to find.
    // When it loads, it gets the content set for level 1 and menus moves to its own manager, which
    // the second NextLevel call goes through.
    Register("2");
    Level("1", 1);
    menus->NextLevel();
    RunFrames(1);
    EXPECT_EQ(Ostra::SceneManager::GetActiveScene().name(), "2");

    // Level 2 is the last one the game has.
    menus->NextLevel();
    RunFrames(1);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "The game has no level '3'."));
    EXPECT_EQ(Ostra::SceneManager::GetActiveScene().name(), "2");

    Scene("mainMenu", [] {
        Ostra::SceneObject::Create("EventSystem")->AddComponent<Ostra::UI::EventSystem>();
        Ostra::SceneObject::Create("2")->AddComponent<Ostra::UI::Button>();
    });
    // Nothing is selected yet, so this call must leave the menu scene in place. Once the button
    // named "2" is selected, the same call loads the scene of that name.
    menus->LoadLevel();
    RunFrames(1);
    EXPECT_EQ(Ostra::SceneManager::GetActiveScene().name(), "mainMenu");
    Ostra::UI::EventSystem::current()->SetSelectedSceneObject(Ostra::SceneObject::Find("2"));
    menus->LoadLevel();
    RunFrames(1);
    EXPECT_EQ(Ostra::SceneManager::GetActiveScene().name(), "2");
}

TEST_F(BallKitTest, PauseStopsTimeAndLeavingRestoresIt) {
    Level("1", 1, [] { Ostra::SceneObject::Create("PauseMenu"); });
    menus->PauseMenu = Ostra::SceneObject::Find("PauseMenu");
    menus->ShowPauseMenu();
    EXPECT_EQ(Ostra::Time::timeScale(), 0.0f);
    EXPECT_TRUE(menus->PauseMenu->activeSelf());
    EXPECT_FALSE(menus->PauseButton->activeSelf());
    menus->HidePauseMenu();
    EXPECT_EQ(Ostra::Time::timeScale(), 1.0f);
    EXPECT_FALSE(menus->PauseMenu->activeSelf());
    menus->ShowPauseMenu();
    menus->Reply();
    // Checked before the frame that reloads the scene. The time scale belongs to no scene, so a 0
    // left behind would freeze the new level as well.
    EXPECT_EQ(Ostra::Time::timeScale(), 1.0f);
    RunFrames(1);
    EXPECT_EQ(Ostra::SceneManager::GetActiveScene().name(), "1");
}

TEST_F(BallKitTest, TheSoundToggleMutesAndUnmutes) {
    // Neither full volume nor silence. The test settles that it counts as off: the image shows,
    // and the first toggle goes to 1 and not to 0.
    Ostra::AudioListener::SetVolume(0.5f);
    Scene("mainMenu");
    EXPECT_TRUE(menus->SoundOffImage->activeSelf());
    menus->SoundOnOff();
    EXPECT_EQ(Ostra::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(menus->SoundOffImage->activeSelf());
    menus->SoundOnOff();
    EXPECT_EQ(Ostra::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(menus->SoundOffImage->activeSelf());
}

TEST_F(BallKitTest, TheWheelTurnsTheLevelByThePointersAngle) {
    Level("1", 0, [] {
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera->AddComponent<Ostra::Camera>()->SetOrthographic(true);
    });
    // The wheel is the level itself at the origin, so the pointer's angle is measured around this
    // point on the screen.
    const Ostra::Vector3 centre = Ostra::Camera::main()->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    Ostra::UI::PointerEventData press;
    press.position = {centre.x, centre.y + 100.0f};
    rotate->PressWheel(press);
    EXPECT_FALSE(rotate->move);
    // A quarter turn of the pointer clockwise on the screen, from above the wheel to its right,
    // turns the level a quarter clockwise.
    Ostra::UI::PointerEventData drag;
    drag.position = {centre.x + 100.0f, centre.y};
    rotate->RotateWheel(drag);
    EXPECT_TRUE(rotate->move);
    // The pointer goes from 90 degrees to 0, a change of -90, which is 270 when wrapped into a
    // full turn. The body below reports the same heading unwrapped, as -90.
    EXPECT_NEAR(rotate->rotation + rotate->zRot, 270.0f, 1e-3f);
    Ostra::Rigidbody2D* body = Ostra::SceneObject::Find("Level")->GetComponent<Ostra::Rigidbody2D>();
    // After one frame the body must be on its way but not there, so the turn is gradual; 200 more
    // frames let it settle.
    RunFrames(1);
    EXPECT_LT(body->rotation(), 0.0f);
    EXPECT_GT(body->rotation(), -90.0f);
    RunFrames(200);
    EXPECT_NEAR(body->rotation(), -90.0f, 0.5f);
}

TEST_F(BallKitTest, TheScoreCountsUpToTheLevelsScore) {
    ScoreCounting* counting = nullptr;
    Scene("1", [&counting] {
        counting = Ostra::SceneObject::Create("Dialog")->AddComponent<ScoreCounting>();
        counting->star1 = ImageObject("star1");
        counting->star2 = ImageObject("star2");
        counting->star3 = ImageObject("star3");
        counting->starFrame1 = Ostra::SceneObject::Create("frame1");
        counting->starFrame2 = Ostra::SceneObject::Create("frame2");
        counting->starFrame3 = Ostra::SceneObject::Create("frame3");
        // Hidden at first, so a frame that is active at the end was switched on by the count.
        for (auto* frame :
             {counting->starFrame1.Get(), counting->starFrame2.Get(), counting->starFrame3.Get()})
            frame->SetActive(false);
        counting->scoreText = Ostra::SceneObject::Create("Score");
        counting->scoreText->AddComponent<Ostra::UI::Text>();
        counting->SetEnabled(false);
    });
    // Set after the load, which clears the score, and before the component is enabled. At 600 the
    // count passes the limits for one and two stars, 200 and 500, but not the one for three, which
    // lies above 900.
    Vars::levelScore = 600;
    counting->SetEnabled(true);
    RunFrames(60, 0.05f);
    EXPECT_FALSE(counting->enabled());
    EXPECT_EQ(counting->scoreText->GetComponent<Ostra::UI::Text>()->text, "SCORE: 600");
    EXPECT_TRUE(Lit(counting->star1));
    EXPECT_TRUE(Lit(counting->star2));
    EXPECT_FALSE(Lit(counting->star3));
    EXPECT_TRUE(counting->starFrame2->activeSelf());
    EXPECT_FALSE(counting->starFrame3->activeSelf());
}

TEST_F(BallKitTest, AStarFlashBrightensThenFadesAway) {
    StarFrame* flash = nullptr;
    Scene("1", [&flash] {
        Ostra::SceneObject* frame = ImageObject("frame1");
        frame->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        flash = frame->AddComponent<StarFrame>();
        flash->starFrame = frame;
    });
    int steps = 0;
    // Counts the frames of the brightening phase, with a limit of 20 in case it never ends. About
    // ten are expected, so alpha rises by roughly 0.1 a frame and its tolerance of 0.11 allows one
    // step too many or too few. The scale grows by 0.01 a frame: ten steps take it from 2.0 to
    // 2.1.
    for (; steps < 20 && flash->up; ++steps)
        RunFrames(1, 0.04f);
    EXPECT_NEAR(steps, 10, 1);
    EXPECT_NEAR(flash->alpha, 1.0f, 0.11f);
    EXPECT_NEAR(flash->transform().localScale().x, 2.0f + 0.01f * static_cast<float>(steps), 1e-4f);
    EXPECT_NEAR(flash->starFrame->GetComponent<Ostra::UI::Image>()->color.a, flash->alpha, 1e-6f);
    // Fading takes longer than brightening: the object must still be there after 19 frames and be
    // gone after 22. From then on flash must not be used.
    RunFrames(19, 0.04f);
    EXPECT_NE(Ostra::SceneObject::Find("frame1"), nullptr);
    RunFrames(3, 0.04f);
    EXPECT_EQ(Ostra::SceneObject::Find("frame1"), nullptr);
}

TEST_F(BallKitTest, ThePlayButtonPulses) {
    PlayButtonAnimation* pulse = nullptr;
    Scene("mainMenu",
          [&pulse] { pulse = Ostra::SceneObject::Create("Play")->AddComponent<PlayButtonAnimation>(); });
    // Both start outside the range of the pulse, so the first frame replaces them. The 200 frames
    // cover two seconds, in which the scale has to reach both of its ends, 1.0 and 1.1.
    float largest = 0.0f;
    float smallest = 2.0f;
    for (int frame = 0; frame < 200; ++frame) {
        RunFrames(1, 0.01f);
        largest = std::max(largest, pulse->transform().localScale().x);
        smallest = std::min(smallest, pulse->transform().localScale().x);
    }
    EXPECT_NEAR(largest, 1.1f, 0.003f);
    EXPECT_NEAR(smallest, 1.0f, 0.003f);
    EXPECT_EQ(pulse->transform().localScale().z, 0.0f);
}

TEST_F(BallKitTest, OneSoundObjectLivesAcrossTheKitsScenes) {
    auto withSound = [] { Ostra::SceneObject::Create("Sound")->AddComponent<Sound>(); };
    Scene("mainMenu", withSound);
    Ostra::Ref<Sound> first = Ostra::FindObjectOfType<Sound>();
    Level("1", 1, withSound);
    RunFrames(1);
    EXPECT_EQ(Ostra::FindObjectsOfType<Sound>().size(), 1u);
    // One remaining object is not enough, since the newcomer could have replaced the old one; it
    // has to be the object from the first scene.
    EXPECT_EQ(Ostra::FindObjectOfType<Sound>(), first.Get());
}

} // namespace
} // namespace KelTest
