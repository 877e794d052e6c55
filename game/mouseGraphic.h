#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Ostra {
class Sprite;
class SpriteRenderer;
class Texture2D;
} // namespace Ostra

namespace Kel {

// An item picture on the mouse that the game no longer uses: it removes its own object at start.
class mouseGraphic : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.mouseGraphic"; }
    void Start() override;

    Ostra::Ref<Ostra::SpriteRenderer> spriteRenderer;
    std::shared_ptr<Ostra::Sprite> newSprite;
    std::shared_ptr<Ostra::Texture2D> newTexture;
    std::shared_ptr<Ostra::Sprite> emptySprite;
    int itemID = 0;
    std::vector<int> ExcludedIDs;
    static bool created;
};

} // namespace Kel
