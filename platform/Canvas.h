#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Vector.h"

#include <vector>

namespace Ostra {

class Camera;

namespace UI {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Where an object stands in the order a canvas draws its graphics: its root's instance id, then
// the sibling indices down to it. A later path is drawn later, on top, and is hit first.
std::vector<int> DrawOrder(const SceneObject& object);

// The root of a UI: how it is placed (over the screen, before a camera, in the world) and sorted.
class Canvas : public Behaviour {
public:
    Canvas();

    std::string_view TypeName() const override { return "Ostra.Canvas"; }

    RenderMode renderMode() const { return mode; }
    void SetRenderMode(RenderMode value) { mode = value; }
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* value);
    float scaleFactor() const { return scale; }
    void SetScaleFactor(float value);
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value) { order = value; }
    // A nested canvas sorts by its own order only when it overrides its parent's.
    bool overrideSorting() const { return overrides; }
    void SetOverrideSorting(bool value) { overrides = value; }
    float planeDistance() const { return distance; }
    void SetPlaneDistance(float value) { distance = value; }

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The order the canvas's graphics are sorted by.
    int EffectiveSortingOrder();
    // The camera pointer events are seen through: none for an overlay canvas.
    Camera* eventCamera();

private:
    Canvas* ParentCanvas() const;

    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> camera;
    float scale = 1.0f;
    int order = 0;
    bool overrides = false;
    float distance = 100.0f;
};

// Fades and switches off a part of a UI.
class CanvasGroup : public Behaviour {
public:
    std::string_view TypeName() const override { return "Ostra.CanvasGroup"; }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups on the object and its parents let raycasts hit it / let it be used.
    static bool BlocksRaycastsAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Sets the scale factor of the canvas on its object from the screen, each frame.
class CanvasScaler : public ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Ostra.CanvasScaler"; }

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f; // ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f; // 0: match the width, 1: the height
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();
};

} // namespace UI
} // namespace Ostra
