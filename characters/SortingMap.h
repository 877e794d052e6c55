#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class AnimationCurve;
class Camera;
} // namespace Ostra

namespace Kel {

class FollowSortingMap;

enum class SortingMapType { SortingLayer = 0, OrderInLayer = 1 };
enum class SortingMapScaleType { Linear = 0, AnimationCurve = 1 };

// One band of a sorting map: its far edge along the map's forward direction, its sorting and
// the scale (percent) at that edge.
class SortingArea {
public:
    SortingArea(float z, int order);

    float z = 0.0f;
    int order = 0;
    std::string layer;
    Ostra::Color color = Ostra::Color::white();
    int scale = 100;
    std::string orderAsString;
};

// Bands of sorting order (or layer) and scale stacked along the map's forward direction.
class SortingMap : public Ostra::ScriptBehaviour {
public:
    SortingMap();
    ~SortingMap() override;
    std::string_view TypeName() const override { return "Kel.SortingMap"; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    Ostra::Vector3 GetAreaPosition(int i) const;
    // The scale in percent at a position.
    float GetScale(Ostra::Vector3 followPosition) const;
    // Spreads followers that share a band slightly apart in depth, the lowest on screen first.
    void UpdateSimilarFollowers();
    // The same for every map at once, sharing one pass over the followers.
    static void UpdateSimilarFollowers(const std::vector<SortingMap*>& maps,
                                       const std::vector<FollowSortingMap*>& followers);
    void SetInBetweenScales();
    static int SortByScreenPosition(const FollowSortingMap* o1, const FollowSortingMap* o2);

    SortingMapType mapType = SortingMapType::OrderInLayer;
    std::vector<SortingArea> sortingAreas;
    bool affectScale = false;
    bool affectSpeed = true;
    int originScale = 100;
    SortingMapScaleType sortingMapScaleType = SortingMapScaleType::Linear;
    std::shared_ptr<Ostra::AnimationCurve> scalingAnimationCurve;

private:
    // Whether the point lies before the edge at `areaPosition` (under 90 degrees to forward).
    bool IsBefore(Ostra::Vector3 point, Ostra::Vector3 areaPosition) const;
    // Spreads the given followers of this map, band by band.
    void SpreadSharedBands(const std::vector<FollowSortingMap*>& followers) const;
    static Ostra::Camera* ScreenCamera();
    static float ScreenHeight(const Ostra::Camera& camera, const FollowSortingMap& follower);
};

} // namespace Kel
