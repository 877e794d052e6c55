#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

#include <string>
#include <vector>

namespace Ostra {
class Renderer;
class SortingGroup;
} // namespace Ostra

namespace Kel {

class SortingMap;

// Takes the sorting of the sorting-map band under its object, and gives characters their scale
// and speed from the map.
class FollowSortingMap : public Ostra::ScriptBehaviour {
public:
    enum class DepthAxis { Y = 0, Z = 1 };

    std::string_view TypeName() const override { return "Kel.FollowSortingMap"; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

    void SetOriginalDepth();
    void SetOriginalOffsets();
    // Takes the scene's default map, or the custom one, when it changed.
    void UpdateSortingMap();
    SortingMap* GetSortingMap() const;
    void SetSortingMap(SortingMap* _sortingMap);
    void LockSortingOrder(int order);
    void LockSortingLayer(const std::string& layer);
    // The map's scale as a factor; 0 without a map that affects scale.
    float GetLocalScale() const;
    // The map's scale as a speed factor; 1 without a map that affects speed.
    float GetLocalSpeed() const;
    void SetDepth(int depth);
    void UpdateRenderers();

    int SortingOrder() const { return sortingOrder; }
    const std::string& SortingLayer() const { return sortingLayer; }
    int SharedDepth() const { return sharedDepth; }

    bool lockSorting = false;
    bool affectChildren = true;
    bool followSortingMap = true;
    Ostra::Ref<SortingMap> customSortingMap;
    bool offsetOriginal = false;
    bool livePreview = false;

private:
    void ApplySorting(Ostra::Renderer& renderer, int offset) const;

    Ostra::Vector3 originalDepth;
    DepthAxis depthAxis = DepthAxis::Z;
    std::vector<Ostra::Ref<Ostra::Renderer>> renderers;
    Ostra::Ref<Ostra::Renderer> _renderer;
    Ostra::Ref<Ostra::SortingGroup> sortingGroup;
    std::vector<int> offsets;
    int sortingOrder = 0;
    std::string sortingLayer;
    Ostra::Ref<SortingMap> sortingMap;
    int sharedDepth = 0;
    bool depthSet = false;
};

} // namespace Kel
