#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

#include <string>
#include <string_view>

namespace Zarnet_Varrows {

// The board: a scene object named "varrow" with a child "container". Builds the cells, link
// sprites and dots of the current level from GameData.
class Varrow : public Ostra::ScriptBehaviour {
public:
    void Awake() override;

    // Builds the board of the current level; a level that cannot be read leaves it empty.
    void Init();
    // Shrinks every board object away over 0.2 seconds (the game screen is being left).
    void Clear();
    bool OnMessage(std::string_view name, const std::any& arg) override;

    // A board object by name under "varrow"/"container", or none.
    static Ostra::SceneObject* FindBoardObject(std::string_view name);
    // Colours the sprite of a board object; a missing object is skipped.
    static void SetBoardColor(std::string_view name, const Ostra::Color& color);
    static std::string CellName(int x, int y);

    Ostra::Ref<Ostra::SceneObject> container;
};

} // namespace Zarnet_Varrows
