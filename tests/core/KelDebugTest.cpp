/*
 * Checks which messages KelDebug passes to the engine log, and with what text. The setting decides
 * whether a message is shown, listeners of OnDebugLog can replace its text, and a suffix naming
 * the action may be added before the fixed logger ending. The tests read the results from the
 * fixture's log.
 */
#include "tests/support/kel/KelFixture.h"

#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::KelDebug;
using Kel::ShowDebugLogs;
using Ostra::LogType;

class Logger : public KelTest {};

TEST_F(Logger, LevelsFollowTheSetting) {
    struct Case {
        bool settingsAsset;
        ShowDebugLogs show;
        int infos, warnings, errors;
    };
    // Without a settings asset everything is logged, so the Never in the first row has no effect.
    const std::vector<Case> cases = {
        {false, ShowDebugLogs::Never, 1, 1, 1},
        {true, ShowDebugLogs::Always, 1, 1, 1},
        {true, ShowDebugLogs::OnlyWarningsOrErrors, 0, 1, 1},
        {true, ShowDebugLogs::Never, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh statics; otherwise the row without settings could still find
        // those of an earlier run.
        Kel::ResetStatics();
        if (c.settingsAsset) {
            RegisterManagers();
            settings->showDebugLogs = c.show;
        }
        log.Clear();
        KelDebug::Log("info");
        KelDebug::LogWarning("warning");
        KelDebug::LogError("error");
        EXPECT_EQ(log.Count(LogType::Log), c.infos);
        EXPECT_EQ(log.Count(LogType::Warning), c.warnings);
        EXPECT_EQ(log.Count(LogType::Error), c.errors);
        Ostra::Engine::Reset();
    }
}

TEST_F(Logger, ListenersSeeEveryMessageAndMayRewriteIt) {
    RegisterManagers();
    settings->showDebugLogs = ShowDebugLogs::OnlyWarningsOrErrors;
    AddGameScene("Room");
    LoadAndRun("Room");
    std::vector<std::string> seen;
    Kel::EventManager::OnDebugLog.Add(
        [&](const std::string& message, Kel::DebugLogType, const Ostra::Object*, bool shown) {
            // The listener is told about "quiet" although the setting hides it, and its rewritten
            // text does not bring the message into the log: one entry remains.
            seen.push_back(message + (shown ? " shown" : " hidden"));
            return std::string("rewritten");
        });
    log.Clear();
    KelDebug::Log("quiet");
    KelDebug::LogWarning("loud");
    EXPECT_EQ(seen, (std::vector<std::string>{"quiet hidden", "loud shown"}));
    ASSERT_EQ(log.entries().size(), 1u);
    // The ending is added after the listener's rewrite, so a listener cannot remove it.
    EXPECT_EQ(log.entries()[0].message, "rewritten\n\n -> Kel debug logger");
}

TEST_F(Logger, ActionSuffixes) {
    auto* list = Ostra::SceneObject::Create("Intro")->AddComponent<Kel::ActionList>();
    for (int i = 0; i < 3; ++i)
        list->actions.push_back(std::make_unique<Kel::Action>());
    Kel::Action stray;
    stray.category = Kel::ActionCategory::Inventory;
    stray.title = "Add or remove";

    KelDebug::LogWarning("Bad item.", list, list->actions[2].get());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message,
              "Bad item.\n(From Action #2 in ActionList 'Intro')\n\n -> Kel debug logger");
    EXPECT_EQ(log.entries()[0].contextId, list->GetInstanceID());
    EXPECT_EQ(log.entries()[0].type, LogType::Warning);

    // The stray action is not in the list and has no index to report, so its category and title
    // identify it instead.
    EXPECT_EQ(KelDebug::GetActionListSuffix(list, &stray), "\n(From Action 'Inventory: Add or remove')");
    EXPECT_EQ(KelDebug::GetActionListSuffix(nullptr, nullptr), "");
    log.Clear();
    KelDebug::LogError("Plain.");
    EXPECT_EQ(log.entries()[0].message, "Plain.\n\n -> Kel debug logger");
}

} // namespace
} // namespace KelTest
