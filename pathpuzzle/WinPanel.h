#pragma once

#include "platform/Component.h"

#include <functional>

namespace Zarnet_Varrows {

// The level-complete panel: next level or retry, with its grow and shrink animations.
class WinPanel : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override;

    void ShowHidePanel();
    void OnContinueEventHandler();
    void OnRetryEventHandler();

    // The adventure's in-scene action list run on "next"; the action-list engine fills it in.
    std::function<void()> actionListContinue;

    Ostra::Ref<Ostra::SceneObject> btnBack;
    Ostra::Ref<Ostra::SceneObject> btnConti;
    Ostra::Ref<Ostra::SceneObject> btnRetry;
    bool isShowed = false;
    bool canShow = true;

private:
    Ostra::SceneObject* Background() const;
};

} // namespace Zarnet_Varrows
