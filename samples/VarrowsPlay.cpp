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

    script.Define("pref", [](const std::vector<std::string>& a) {
        if (a.size() != 1) return false;
        Ostra::Debug::Log("pref " + a[0] + " = " + std::to_string(Ostra::Prefs::GetInt(a[0], 0)));
        return true;
    });
    script.Define("page", [](const std::vector<std::string>& a) {
        if (!a.empty()) return false;
        if (const auto* menu = Ostra::FindObjectOfType<Zarnet_Varrows::LevelMenu>())
            Ostra::Debug::Log("level menu page " + std::to_string(menu->page));
        else
            Ostra::Debug::LogWarning("kel-play: no level menu to show the page of.");
        return true;
    });
    script.Define("show", [](const std::vector<std::string>& a) {
        if (a.size() != 1) return false;
        Ostra::SceneObject* object = Ostra::SceneObject::Find(a[0]);
        const auto* text =
            object != nullptr ? object->GetComponentInChildren<Ostra::UI::Text>(true) : nullptr;
        if (text == nullptr)
            Ostra::Debug::LogWarning("kel-play: no active object '" + a[0] + "' with a text to show.");
        else
            Ostra::Debug::Log(a[0] + " shows '" + text->text + "'");
        return true;
    });
}

} // namespace Samples
