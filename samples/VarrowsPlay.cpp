#include "samples/VarrowsPlay.h"

#include "pathpuzzle/TouchDots.h"
#include "pathpuzzle/Varrow.h"
#include "pathpuzzle/VarrowsGame.h"
#include "pathpuzzle/Views.h"
#include "platform/Debug.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "samples/PlayScript.h"

#include <charconv>
#include <string>
#include <vector>

namespace Samples {

namespace {

using Arguments = std::vector<std::string>;

Zarnet_Varrows::TouchDots* CellAt(const Arguments& a) {
    int x = 0, y = 0;
    if (a.size() != 2) return nullptr;
    const auto [ex, cx] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), x);
    const auto [ey, cy] = std::from_chars(a[1].data(), a[1].data() + a[1].size(), y);
    if (cx != std::errc() || cy != std::errc() || ex != a[0].data() + a[0].size() || ey != a[1].data() + a[1].size())
        return nullptr;
    Ostra::SceneObject* cell = Zarnet_Varrows::Varrow::FindBoardObject(Zarnet_Varrows::Varrow::CellName(x, y));
    if (cell == nullptr) {
        Ostra::Debug::LogWarning("kel-play: there is no board cell " + a[0] + "," + a[1] + ".");
        return nullptr;
    }
    return cell->GetComponent<Zarnet_Varrows::TouchDots>();
}

template <class T> T* Named(const Arguments& a) {
    if (a.size() != 1) return nullptr;
    Ostra::SceneObject* object = Ostra::SceneObject::Find(a[0]);
    T* found = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (found == nullptr) Ostra::Debug::LogWarning("kel-play: no active object '" + a[0] + "' to use.");
    return found;
}

} // namespace

void RegisterVarrows(PlayScript& script) {
    Ostra::Resources::SetRoot(KEL_RESOURCES_DIR);
    Zarnet_Varrows::VarrowsGame::RegisterContent();
    Zarnet_Varrows::VarrowsGame::RegisterScenes();

    // The cell a press began on receives the release, wherever the pointer is then.
    auto pressed = std::make_shared<Ostra::Ref<Zarnet_Varrows::TouchDots>>();
    script.Define("cell", [pressed](const Arguments& a) {
        if (a.empty()) return false;
        const Arguments at(a.begin() + 1, a.end());
        if (a[0] == "up") {
            if (*pressed) (*pressed)->OnMouseUp();
            *pressed = nullptr;
            return at.empty();
        }
        if ((a[0] != "down" && a[0] != "over") || at.size() != 2) return false;
        if (Zarnet_Varrows::TouchDots* cell = CellAt(at)) {
            if (a[0] == "down") {
                *pressed = cell;
                cell->OnMouseDown();
            } else {
                cell->OnMouseOver();
            }
        }
        return true;
    });
    script.Define("tap", [](const Arguments& a) {
        if (a.size() != 1) return false;
        if (auto* button = Named<Zarnet_Varrows::ButtonView>(a)) button->Click();
        return true;
    });
    script.Define("switch", [](const Arguments& a) {
        if (a.size() != 1) return false;
        if (auto* toggle = Named<Zarnet_Varrows::ToggleView>(a)) toggle->Toggle();
        return true;
    });
    script.Define("pref", [](const Arguments& a) {
        if (a.size() != 1) return false;
        Ostra::Debug::Log("pref " + a[0] + " = " + std::to_string(Ostra::Prefs::GetInt(a[0], 0)));
        return true;
    });
    script.Define("show", [](const Arguments& a) {
        if (a.size() != 1) return false;
        if (auto* text = Named<Zarnet_Varrows::TextView>(a)) Ostra::Debug::Log(a[0] + " shows '" + text->text + "'");
        return true;
    });
}

} // namespace Samples
