/*
 * Follows the pointer with a sprite made from the selected inventory item. Selection events drive
 * the picture while Update drives the position, so the two change independently. The event
 * handlers exist only while the component is enabled.
 */
#include "game/showPieceMobile.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "game/PointerPosition.h"
#include "gamedata/InvItem.h"
#include "gamedata/RuntimeInventory.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Transform.h"

namespace Kel {

void showPieceMobile::OnEnable() {
    EventManager::OnInventoryDeselect.Add([this](InvItem*) { ShowEmpty(); }, this);
    EventManager::OnInventorySelect.Add([this](InvItem*) { ChangeSprite(); }, this);
}

void showPieceMobile::OnDisable() {
    // The handlers capture this component, so they must be removed by owner before it can go away.
    EventManager::OnInventoryDeselect.RemoveOwner(this);
    EventManager::OnInventorySelect.RemoveOwner(this);
}

void showPieceMobile::Start() {
    spriteRenderer = sceneObject().GetComponent<Ostra::SpriteRenderer>();
}

void showPieceMobile::Update() {
    // Without a pointer position the object stays where it was.
    if (const auto position = PointerWorldPosition()) transform().SetPosition(*position);
}

void showPieceMobile::ChangeSprite() {
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // The selection is read from the inventory rather than from the event's argument, so a missing
    // inventory, no selection and an item without a texture all end in the empty sprite.
    const InvItem* item = inventory != nullptr ? inventory->SelectedItem() : nullptr;
    if (item == nullptr || !item->tex) {
        ShowEmpty();
        return;
    }
    MyNewTexture = item->tex;
    const Ostra::Rect whole(0.0f, 0.0f, static_cast<float>(MyNewTexture->width()),
                            static_cast<float>(MyNewTexture->height()));
    MyNewSprite = Ostra::Sprite::Create(MyNewTexture, whole, {0.5f, 0.5f}, 100.0f);
    // Start finds the renderer, so a selection made before then builds the sprite but does not
    // display it.
    if (spriteRenderer) spriteRenderer->sprite = MyNewSprite;
}

void showPieceMobile::ShowEmpty() {
    if (spriteRenderer) spriteRenderer->sprite = MyEmptySprite;
}

} // namespace Kel
