/*
 * Sets up the arrow puzzle game for scripted play and adds three commands that log its state
 * without changing it. The resource root is set first, then content and scenes are registered,
 * then the commands. Each command checks its argument count and returns an action that looks
 * things up only when it runs.
 */
#include "samples/VarrowsPlay.h"

#include "pathpuzzle/LevelMenu.h"
#include "pathpuzzle/VarrowsGame.h"
#include "platform/Debug.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/UIControls.h"
#include "samples/PlayScript.h"

#include <string>
#include <vector>

namespace Samples {

void RegisterVarrows(PlayScript& script) {
    Ostra::Resources::SetRoot(KEL_RESOURCES_DIR);
    Zarnet_Varrows::VarrowsGame::RegisterContent();
    Zarnet_Varrows::VarrowsGame::RegisterScenes();

    script.Define(
        "pref", "pref <key>", [](const std::vector<std::string>& a, std::string&) -> PlayScript::Action {
            if (a.size() != 1) return {};
            // The key is copied into the action, which therefore does not depend on the argument
            // list still existing when it runs.
            return [key = a[0]] {
                // A key with nothing stored logs as 0, the default given here, just like a stored
                // 0.
                Ostra::Debug::Log("pref " + key + " = " + std::to_string(Ostra::Prefs::GetInt(key, 0)));
            };
        });
    script.Define("page", "page", [](const std::vector<std::string>& a, std::string&) -> PlayScript::Action {
        if (!a.empty()) return {};
        return [] {
            if (const auto* menu = Ostra::FindObjectOfType<Zarnet_Varrows::LevelMenu>())
                Ostra::Debug::Log("level menu page " + std::to_string(menu->page));
            else
                Ostra::Debug::LogWarning("kel-play: no level menu to show the page of.");
        };
    });
    script.Define(
        "show", "show <object>", [](const std::vector<std::string>& a, std::string&) -> PlayScript::Action {
            if (a.size() != 1) return {};
            return [name = a[0]] {
                Ostra::SceneObject* object = Ostra::SceneObject::Find(name);
                const auto* text =
                    object != nullptr ? object->GetComponentInChildren<Ostra::UI::Text>(true) : nullptr;
                // One warning covers both cases: no object of that name, or an object without a
                // text.
                if (text == nullptr)
                    Ostra::Debug::LogWarning("kel-play: no active object '" + name +
                                             "' with a text to show.");
                else
                    Ostra::Debug::Log(name + " shows '" + text->text + "'");
            };
        });
}

} // namespace Samples
