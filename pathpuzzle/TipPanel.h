#pragma once

#include "platform/Component.h"

namespace Ostra::UI {
class Button;
class Text;
} // namespace Ostra::UI

namespace Zarnet_Varrows {

// The hint panel: asks whether to use a hint, spends it and lays the solution of the next colour
// (and again of every colour revealed before it).
class TipPanel : public Ostra::ScriptBehaviour {
public:
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void ShowTipPanel();
    void ShowOrHideTipPanel();
    void YesHandler();
    void NoHandler();
    void ShowTip();
    void CheckUI();

    bool canTick = true;
    Ostra::Ref<Ostra::SceneObject> bg;
    int n = 0;
    bool isShowed = false;
    bool canShow = true;
    Ostra::Ref<Ostra::UI::Text> lb_notip;
    Ostra::Ref<Ostra::UI::Button> btnYes;
    Ostra::Ref<Ostra::UI::Button> btnNo;
    float startX = 0.0f;

private:
    Ostra::SceneObject* Background();
};

} // namespace Zarnet_Varrows
