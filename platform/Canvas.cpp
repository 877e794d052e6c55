/*
 * Answers questions about a UI tree by walking up its parents: where an object is drawn, which
 * canvas is the root, which sorting order and event camera apply, and whether groups allow hits
 * and use. Nothing from these walks is cached, so a reparented object gives new answers at once.
 * Separately, the scaler turns the screen's size or density into one factor and hands it to the
 * canvas on its own object.
 */
#include "platform/Canvas.h"

#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Mathf.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Ostra::UI {

// The path is gathered from the object upwards and then reversed, so vectors compare from the root
// down. Sibling index 2 under a parent with index 1 in a root with id 40 gives {40, 1, 2}; the
// parent's {40, 1} is a prefix and sorts before it.
std::vector<int> DrawOrder(const SceneObject& object) {
    std::vector<int> path;
    const Transform* t = &object.transform();
    for (; t->parent() != nullptr; t = t->parent())
        path.push_back(t->GetSiblingIndex());
    path.push_back(t->sceneObject().GetInstanceID());
    std::reverse(path.begin(), path.end());
    return path;
}

Canvas::Canvas() {
    // Rectangles below it are placed differently now.
    Engine::Instance().Module<RectTransformModule>();
    RectTransformModule::NoteStructureChange();
}

void Canvas::SetScaleFactor(float value) {
    // Written as a negated test so that NaN is refused as well as zero and negatives.
    if (!(value > 0.0f)) {
        Debug::LogError("A canvas scale factor must be positive; " + std::to_string(value) + " is ignored.",
                        this);
        return;
    }
    scale = value;
}

Camera* Canvas::worldCamera() const {
    return camera.Get();
}
void Canvas::SetWorldCamera(Camera* value) {
    camera = value;
}

// The search starts at the parent's object; starting at its own would find this canvas again and
// rootCanvas would not end.
Canvas* Canvas::ParentCanvas() const {
    Transform* parent = transform().parent();
    return parent ? parent->sceneObject().GetComponentInParent<Canvas>(true) : nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* up = root->ParentCanvas())
        root = up;
    return *root;
}

// Order 5 nested in a root of order 2 gives 2, or 5 once it overrides. The recursion stops at the
// first canvas that overrides, or at the root.
int Canvas::EffectiveSortingOrder() {
    Canvas* parent = ParentCanvas();
    return parent == nullptr || overrides ? order : parent->EffectiveSortingOrder();
}

// The root's mode and camera decide; those set on a nested canvas are not looked at.
Camera* Canvas::eventCamera() {
    Canvas& root = rootCanvas();
    switch (root.renderMode()) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root.worldCamera();
    case RenderMode::WorldSpace:
        return root.worldCamera() ? root.worldCamera() : Camera::main();
    }
    return nullptr;
}

namespace {

// Walks the groups from the object up; a group that ignores its parents ends the walk.
template <class Test> bool GroupsAllow(const SceneObject& object, Test test) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->sceneObject().GetComponents<CanvasGroup>()) {
            // A disabled group neither forbids anything nor ends the walk.
            if (!g->enabled()) continue;
            if (!test(*g)) return false;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the inner loop, so every enabled group on this object is tested before the
        // parents are left out.
        if (stop) return true;
    }
    return true;
}

} // namespace

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    return GroupsAllow(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    return GroupsAllow(object, [](const CanvasGroup& g) { return g.interactable; });
}

void CanvasScaler::Refresh() {
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr) return;
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    float factor = 1.0f;
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        factor = scaleFactor;
        break;
    case ScaleMode::ScaleWithScreenSize: {
        const float wide = width / referenceResolution.x;
        const float high = height / referenceResolution.y;
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blended in log space so that halving and doubling weigh the same.
            factor = std::pow(2.0f, Mathf::Lerp(std::log2(wide), std::log2(high), matchWidthOrHeight));
            break;
        case ScreenMatchMode::Expand:
            // The smaller ratio lets the whole reference area fit on the screen; Shrink takes the
            // larger one.
            factor = std::min(wide, high);
            break;
        case ScreenMatchMode::Shrink:
            factor = std::max(wide, high);
            break;
        }
        break;
    }
    case ScaleMode::ConstantPhysicalSize: {
        const float dpi = Screen::dpi() > 0.0f ? Screen::dpi() : fallbackScreenDPI;
        factor = dpi / defaultSpriteDPI;
        break;
    }
    }
    // A zero screen or reference size can give zero, infinity or NaN; the canvas then keeps its
    // last factor, with no error logged each frame.
    if (factor > 0.0f && std::isfinite(factor)) canvas->SetScaleFactor(factor);
}

} // namespace Ostra::UI
