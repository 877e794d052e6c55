#pragma once

#include "platform/Component.h"

#include <string>

namespace Ostra::UI {
class Toggle;
}

namespace Zarnet_Varrows {

// The main-menu panel "all_mainMenu": start, sound switches, outside links, leaderboard.
class PanelMain : public Ostra::ScriptBehaviour {
public:
    static constexpr const char* moreGamesUrl = "market://search?q=pub:Zarnet";
    static constexpr const char* reviewUrl = "market://details?id=com.zarnet.varrows";

    void OnEnable() override;
    void Start() override;

    void OnClick(const Ostra::SceneObject& button);
    void OnToggle(const Ostra::UI::Toggle& toggle);
    void FadeIn(const std::string& sceneName);
    void FadeOut();

    Ostra::Ref<Ostra::UI::Toggle> toggleMusic;
    Ostra::Ref<Ostra::UI::Toggle> toggleSFX;
    Ostra::Ref<Ostra::SceneObject> mask;
    float moveX = 0.0f;
    Ostra::Ref<Ostra::SceneObject> all_level;
    Ostra::Ref<Ostra::SceneObject> all_mainMenu;
};

// A splash screen that opens the main menu.
class StartSplash : public Ostra::ScriptBehaviour {
public:
    void Start() override;
};

} // namespace Zarnet_Varrows
