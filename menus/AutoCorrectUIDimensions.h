#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

namespace Ostra::UI {
class CanvasScaler;
class RectTransform;
} // namespace Ostra::UI

namespace Kel {

// Keeps an engine UI canvas inside the main camera's playable area on letterboxed or pillarboxed
// screens: re-anchors a rectangle and scales the canvas scaler's reference resolution.
class AutoCorrectUIDimensions : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.AutoCorrectUIDimensions"; }

    void Start() override { Initialise(); }
    void OnEnable() override;
    void OnDisable() override;

    void Initialise();
    void OnUpdatePlayableScreenArea();
    // A point relative to the screen, moved into the playable area.
    Ostra::Vector2 ConvertToPlayableSpace(Ostra::Vector2 point) const;

    Ostra::Ref<Ostra::UI::CanvasScaler> canvasScaler;
    Ostra::Ref<Ostra::UI::RectTransform> transformToControl;
    Ostra::Vector2 minAnchorPoint{0.5f, 0.5f};
    Ostra::Vector2 maxAnchorPoint{0.5f, 0.5f};
    bool updatePosition = true;
    bool updateScale = true;
    Ostra::Vector2 originalReferenceResolution;

private:
    Ostra::Routine UpdateAtEndOfFrame();
};

} // namespace Kel
