/*
 * Shows a lip-sync frame by swapping the texture of one material on a skinned mesh, either
 * directly in SetFrame or again on each LateUpdate.
 */
#include "characters/LipSyncTexture.h"

#include "core/KelDebug.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"

namespace Kel {

void LipSyncTexture::SetFrame(int textureIndex, bool fromLateStep) {
    // Stored before the checks, because in late-step mode a call from outside that step changes
    // nothing else and LateUpdate applies the index afterwards.
    thisFrameIndex = textureIndex;
    Ostra::SkinnedMeshRenderer* renderer = skinnedMeshRenderer.Get();
    if (textureIndex < 0 || textureIndex >= static_cast<int>(textures.size()) ||
        fromLateStep != affectInLateStep || renderer == nullptr)
        return;
    const std::vector<std::shared_ptr<Ostra::Material>> materials = renderer->materials();
    // A bad material index is reported, whereas a texture index out of range is passed over
    // silently above.
    if (materialIndex < 0 || materialIndex >= static_cast<int>(materials.size())) {
        KelDebug::LogWarning("Cannot show lip-sync texture: the Skinned Mesh Renderer of " +
                                 renderer->sceneObject().name() + " has no material at index " +
                                 std::to_string(materialIndex) + ".",
                             renderer);
        return;
    }
    materials[materialIndex]->SetTexture(propertyName, textures[textureIndex]);
}

void LipSyncTexture::LateUpdate() {
    if (affectInLateStep) SetFrame(thisFrameIndex, true);
}

} // namespace Kel
