/*
 * Runs a small room frame by frame and reads the list of GUI draws back, to check what the status
 * window says in each game state, when it is drawn and where a drag leaves it. Each test calls
 * StartScene first, since the managers and scene objects it changes come from there. It then
 * alters shared state through KickStarter, the settings or the mouse driver, runs a frame so that
 * the change reaches the drawing, and searches the new records with Find.
 */
#include "tests/support/kel/KelFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"
#include "menus/MenuManager.h"
#include "persistence/SceneChanger.h"
#include "platform/GUI.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "runtime/StateHandler.h"
#include "runtime/StatusBox.h"
#include "speech/Conversation.h"

#include <algorithm>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::GUIDrawKind;
using Ostra::GUIDrawRecord;

class DebugWindow : public KelTest {
protected:
    void StartScene() {
        references = RegisterManagers();
        // The scene starts uncovered, so that no black-out frames put it in a cutscene.
        settings->blackOutWhenInitialising = false;
        settings->showActiveActionLists = Kel::DebugWindowDisplays::EditorAndBuild;
        // The window is expected one deeper than this value: 5 here gives the depth of 6 checked
        // in the first test.
        references->menuManager->globalDepth = 5;
        AddGameScene("Room", [] {
            Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<Kel::MainCamera>();
            Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>();
            Ostra::SceneObject::Create("Talk")->AddComponent<Kel::Conversation>();
            Ostra::SceneObject::Create("Cutscene")->AddComponent<Kel::ActionList>();
        });
        // The drawing passes run once the GUI module exists.
        Ostra::GUI::DrawList();
        LoadAndRun("Room");
    }

    // Matches the kind and the whole text exactly, and gives null when no record fits. The result
    // points into the draw list itself, so look it up again after running more frames.
    static const GUIDrawRecord* Find(GUIDrawKind kind, const std::string& text) {
        const auto& list = Ostra::GUI::DrawList();
        const auto it = std::find_if(list.begin(), list.end(), [&](const GUIDrawRecord& record) {
            return record.kind == kind && record.text == text;
        });
        return it != list.end() ? &*it : nullptr;
    }

    // Turns a GUI position, measured down from the top, into a mouse position, measured up from
    // the bottom. On a screen 600 high, a GUI y of 10 becomes 590.
    static Ostra::Vector2 Mouse(float guiX, float guiY) {
        return {guiX, static_cast<float>(Ostra::Screen::height()) - guiY};
    }

    std::shared_ptr<Kel::References> references;
};

TEST_F(DebugWindow, ShowsTheStatePlayerConversationAndBlocking) {
    StartScene();
    const GUIDrawRecord* window = Find(GUIDrawKind::Window, "Kel status");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->depth, 6) << "just behind the menus";
    EXPECT_EQ(window->rect, Ostra::Rect(0.0f, 0.0f, 260.0f, 21.0f));
    EXPECT_NE(Find(GUIDrawKind::Label, "Current game state: Normal"), nullptr);
    EXPECT_NE(Find(GUIDrawKind::Button, "Current player: Hero"), nullptr);
    EXPECT_EQ(Find(GUIDrawKind::Label, "Gameplay is blocked"), nullptr);

    Kel::KickStarter::playerInput()->activeConversation = Ostra::FindObjectOfType<Kel::Conversation>();
    // The draw list still holds the previous frame's records until another frame has run.
    RunFrames(1);
    EXPECT_NE(Find(GUIDrawKind::Label, "Current game state: DialogOptions"), nullptr);
    EXPECT_NE(Find(GUIDrawKind::Button, "Conversation: Talk"), nullptr);

    // Cleared before the list is added, so that the last check can show the conversation's button
    // going away.
    Kel::KickStarter::playerInput()->activeConversation = nullptr;
    Kel::ActionList* list = Ostra::FindObjectOfType<Kel::ActionList>();
    // The entry is added by hand and the list itself is never run; its presence in activeLists is
    // enough to give the Cutscene state.
    Kel::KickStarter::actionListManager()->activeLists.push_back(
        std::make_shared<Kel::ActiveList>(list, true, 0));
    RunFrames(1);
    EXPECT_NE(Find(GUIDrawKind::Label, "Current game state: Cutscene"), nullptr);
    EXPECT_NE(Find(GUIDrawKind::Label, "Gameplay is blocked"), nullptr);
    EXPECT_EQ(Find(GUIDrawKind::Button, "Conversation: Talk"), nullptr);
}

TEST_F(DebugWindow, DrawnOnlyWhenShownInBuilds) {
    StartScene();
    for (const auto display : {Kel::DebugWindowDisplays::EditorOnly, Kel::DebugWindowDisplays::Never}) {
        // Changed while the scene is running, so the window has to follow the setting from frame
        // to frame, not just at the start.
        settings->showActiveActionLists = display;
        RunFrames(1);
        EXPECT_EQ(Find(GUIDrawKind::Window, "Kel status"), nullptr) << static_cast<int>(display);
    }
}

TEST_F(DebugWindow, StaysWhereItIsDropped) {
    StartScene();
    // The press lands inside the window's starting area of 260 by 21. Moving from (100, 10) to
    // (130, 50) shifts it by (30, 40), which is its final position because it started at the
    // origin.
    Ostra::InputDriver::SetMousePosition(Mouse(100.0f, 10.0f));
    Ostra::InputDriver::PressMouse(0);
    // Press, move and release each get a frame of their own, so that the drag is seen as separate
    // steps.
    RunFrames(1);
    Ostra::InputDriver::SetMousePosition(Mouse(130.0f, 50.0f));
    RunFrames(1);
    Ostra::InputDriver::ReleaseMouse(0);
    RunFrames(1);
    EXPECT_EQ(Kel::StatusBox::debugWindowRect().position(), Ostra::Vector2(30.0f, 40.0f));
    // With the button up, further frames must neither move the window nor put it back.
    RunFrames(2);
    const GUIDrawRecord* window = Find(GUIDrawKind::Window, "Kel status");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->rect, Ostra::Rect(30.0f, 40.0f, 260.0f, 21.0f));
}

TEST_F(DebugWindow, EndsThePassWhileASceneLoadsButNotWhenSwitchedOff) {
    StartScene();
    Kel::KickStarter::sceneChanger()->isLoading = true;
    RunFrames(1);
    EXPECT_NE(Find(GUIDrawKind::Window, "Kel status"), nullptr);
    // Reset so that the second half tests the switch alone.
    Kel::KickStarter::sceneChanger()->isLoading = false;

    Kel::KickStarter::stateHandler()->SetKelState(false);
    RunFrames(1);
    EXPECT_EQ(Find(GUIDrawKind::Window, "Kel status"), nullptr);
}

} // namespace
} // namespace KelTest
