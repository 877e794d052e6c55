#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector.h"

#include <memory>
#include <vector>

namespace Ostra {
class MeshRenderer;
class SpriteRenderer;
class Texture2D;
} // namespace Ostra

namespace Kel {

// A textured quad behind the scene: the pixel under a sprite becomes the sprite's colour.
class TintMap : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.TintMap"; }

    void Awake() override;
    void AssignTexture(std::shared_ptr<Ostra::Texture2D> newTexture);
    // The tint at a position, blended from white by the intensity, with the given alpha.
    Ostra::Color GetColorData(Ostra::Vector3 position, float intensity, float alpha) const;

    std::shared_ptr<Ostra::Texture2D> tintMapTexture;
    Ostra::Color colorModifier = Ostra::Color::white();
    bool disableRenderer = true;
    std::shared_ptr<Ostra::Texture2D> actualTexture;
};

// Colours a sprite (and optionally those below it) by the tint map under it.
class FollowTintMap : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.FollowTintMap"; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void ResetTintMap();
    void SetIntensity(float _targetIntensity, float _fadeTime = 0.0f);
    TintMap* ActualTintMap() const { return actualTintMap.Get(); }

    bool useDefaultTintMap = true;
    Ostra::Ref<TintMap> tintMap;
    float intensity = 1.0f;
    bool affectChildren = false;

private:
    std::vector<Ostra::SpriteRenderer*> TintedSprites() const;

    Ostra::Ref<TintMap> actualTintMap;
    Ostra::Ref<Ostra::SpriteRenderer> _spriteRenderer;
    std::vector<Ostra::Ref<Ostra::SpriteRenderer>> _spriteRenderers;
    float targetIntensity = 1.0f;
    float initialIntensity = 1.0f;
    float fadeStartTime = 0.0f;
    float fadeTime = 0.0f;
};

} // namespace Kel
