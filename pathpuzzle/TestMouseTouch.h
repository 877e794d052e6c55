#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace Zarnet_Varrows {

// A tap target that starts the first level on a board of the scene and shows the win: white
// once pressed, red once the board is won.
class TestMouseTouch : public Ostra::ScriptBehaviour {
public:
    void OnMouseDown() override;
    // "varrowWin", sent by the win test when there is no game screen.
    bool OnMessage(std::string_view name, const std::any& arg) override;

    Ostra::Ref<Ostra::SceneObject> varrowgame;

private:
    void Tint(const Ostra::Color& color);
};

} // namespace Zarnet_Varrows
