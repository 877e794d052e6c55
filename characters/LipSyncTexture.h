#pragma once

#include "platform/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class SkinnedMeshRenderer;
class Texture;
} // namespace Ostra

namespace Kel {

// Shows a character's lip-sync frame by swapping a texture on one material of a skinned mesh.
class LipSyncTexture : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.LipSyncTexture"; }

    void LateUpdate() override;

    // The character calls it with its lip-sync frame; with affectInLateStep the frame is only
    // remembered here and shown in this component's late step, after the animation has run.
    void SetFrame(int textureIndex, bool fromLateStep = false);
    int ThisFrameIndex() const { return thisFrameIndex; }

    Ostra::Ref<Ostra::SkinnedMeshRenderer> skinnedMeshRenderer;
    int materialIndex = 0;
    std::string propertyName = "_MainTex";
    // One per phoneme.
    std::vector<std::shared_ptr<Ostra::Texture>> textures;
    bool affectInLateStep = false;

private:
    int thisFrameIndex = -1;
};

} // namespace Kel
