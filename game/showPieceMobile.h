#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <memory>
#include <string_view>

namespace Ostra {
class Sprite;
class SpriteRenderer;
class Texture2D;
} // namespace Ostra

namespace Kel {

class InvItem;

// Shows the selected item's picture under the finger, and an empty sprite when nothing is selected.
class showPieceMobile : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.showPieceMobile"; }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void ChangeSprite();

    std::shared_ptr<Ostra::Sprite> MyNewSprite;
    std::shared_ptr<Ostra::Texture2D> MyNewTexture;
    std::shared_ptr<Ostra::Sprite> MyEmptySprite;
    Ostra::Ref<Ostra::SpriteRenderer> spriteRenderer;

private:
    void ShowEmpty();
};

} // namespace Kel
