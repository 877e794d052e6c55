#pragma once

#include "cameras/_Camera.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace Kel {

class PlayerData;

// The one scene camera that shows the active game camera.
class MainCamera : public Ostra::ScriptBehaviour {
public:
    MainCamera();
    std::string_view TypeName() const override { return "Kel.MainCamera"; }

    void Awake() override;
    void OnEnable() override;

    // Scene start-up of the main camera.
    void OnInitGameEngine(bool hideWhileLoading);
    void _LateUpdate();
    void DrawCameraFade();
    void DrawBorders();
    // Its lines in the debug window.
    void DrawStatus();
    // Restores the camera state stored in a player's record.
    void LoadData(PlayerData& playerData, bool snapCamera);

    // A screen point kept inside the game's aspect-ratio area.
    Ostra::Vector2 LimitToAspect(Ostra::Vector2 position) const;
    // Whether a screen point (pixels) lies inside the camera's view.
    bool IsPointInCamera(Ostra::Vector2 point) const;
    float PlayableScreenDiagonalLength() const;

    // The full black overlay stays while above 0.
    bool IsShowingForcedOverlay() const { return overlayFrames > 0; }

    int overlayFrames = 0;
    Ostra::Ref<_Camera> attachedCamera;
};

} // namespace Kel
