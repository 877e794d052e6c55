#pragma once

#include "platform/Component.h"

#include <vector>

namespace Ostra {
class Renderer;
class SpriteRenderer;
class VideoPlayer;
} // namespace Ostra

namespace Kel {

class _Camera;

// Shows an object's renderers only while one of its cameras is active (or, negated, only while
// none is).
class LimitVisibility : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.LimitVisibility"; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void _Update();
    void SetVisibility(bool state);
    // Moves the single camera of older data into the list.
    void Upgrade();
    bool IsVisible() const { return isVisible; }

    Ostra::Ref<_Camera> limitToCamera;
    std::vector<Ostra::Ref<_Camera>> limitToCameras;
    bool affectChildren = false;
    bool negateEffect = false;
    // Hidden whatever the cameras.
    bool isLockedOff = false;

private:
    bool IsListed(const _Camera* camera) const;

    bool isVisible = false;
    Ostra::Ref<_Camera> activeCamera;
    Ostra::Ref<_Camera> transitionCamera;
    Ostra::Ref<Ostra::Renderer> _renderer;
    Ostra::Ref<Ostra::SpriteRenderer> spriteRenderer;
    std::vector<Ostra::Ref<Ostra::Renderer>> childRenderers;
    std::vector<Ostra::Ref<Ostra::SpriteRenderer>> childSprites;
    Ostra::Ref<Ostra::VideoPlayer> videoPlayer;
};

} // namespace Kel
