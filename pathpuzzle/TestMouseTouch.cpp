/*
 * Lets a scene object act as a start button for the board, with no game screen around it. A press
 * selects level 0 of difficulty 0 and builds the board; the win comes back as the broadcast
 * message from TouchDots::CheckWin.
 */
#include "pathpuzzle/TestMouseTouch.h"

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/Varrow.h"
#include "platform/Debug.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"

namespace Zarnet_Varrows {

void TestMouseTouch::Tint(const Ostra::Color& color) {
    Ostra::Renderer* renderer = GetComponent<Ostra::Renderer>();
    if (renderer == nullptr) return;
    if (auto material = renderer->material()) material->SetColor(color);
}

void TestMouseTouch::OnMouseDown() {
    if (!varrowgame) return;
    GameData& data = GameData::GetInstance();
    data.difficulty = 0;
    data.cLevel = 0;
    // The level is chosen and the board activated before Init builds it.
    varrowgame->SetActive(true);
    if (Varrow* board = varrowgame->GetComponent<Varrow>()) board->Init();
    Tint(Ostra::Color::white());
}

bool TestMouseTouch::OnMessage(std::string_view name, const std::any& arg) {
    // Other messages go on to the base class, whose answer is returned.
    if (name != "varrowWin") return ScriptBehaviour::OnMessage(name, arg);
    Ostra::Debug::Log("win the game", this);
    if (!GameData::GetInstance().isTesting) Tint(Ostra::Color::red());
    return true;
}

} // namespace Zarnet_Varrows
