/*
 * Scales characters by how far they stand along the map's forward axis, and ranks followers that
 * share a band. Each area lies at its z along that axis from the map's position, and GetScale
 * finds where a point falls among them. The UpdateSimilarFollowers forms collect the followers of
 * a map, then SpreadSharedBands groups them by sorting order or layer and numbers each group by
 * screen height.
 */
#include "characters/SortingMap.h"

#include "characters/FollowSortingMap.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/AnimationCurve.h"
#include "platform/Camera.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace Kel {

SortingArea::SortingArea(float z_, int order_) : z(z_), order(order_) {}

SortingMap::SortingMap() = default;
SortingMap::~SortingMap() = default;

void SortingMap::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

// Registering again covers the case where OnEnable ran while there was no state handler yet.
void SortingMap::Start() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void SortingMap::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
}

Ostra::Vector3 SortingMap::GetAreaPosition(int i) const {
    return transform().position() + transform().forward() * sortingAreas[i].z;
}

// An angle under 90 degrees between forward and the line from point to area means the area still
// lies ahead of the point.
bool SortingMap::IsBefore(Ostra::Vector3 point, Ostra::Vector3 areaPosition) const {
    return Ostra::Vector3::Angle(transform().forward(), areaPosition - point) < 90.0f;
}

// Points short of the map's position get the origin's scale and points past the last area get that
// area's, so nothing is extrapolated. In between, the scale comes from the curve or from a
// straight line between neighbouring areas.
float SortingMap::GetScale(Ostra::Vector3 followPosition) const {
    if (sortingAreas.empty()) return static_cast<float>(originScale);
    const bool curve = sortingMapScaleType == SortingMapScaleType::AnimationCurve && scalingAnimationCurve;
    // The curve is read as a fraction: 0.8 becomes 80, and results under 1 are raised to 1.
    auto curveScale = [this](float t) { return std::max(scalingAnimationCurve->Evaluate(t) * 100.0f, 1.0f); };

    if (IsBefore(followPosition, transform().position()))
        return curve ? curveScale(0.0f) : static_cast<float>(originScale);
    const int last = static_cast<int>(sortingAreas.size()) - 1;
    const Ostra::Vector3 lastPosition = GetAreaPosition(last);
    if (Ostra::Vector3::Angle(transform().forward(), lastPosition - followPosition) > 90.0f)
        return curve ? curveScale(1.0f) : static_cast<float>(sortingAreas[last].scale);

    if (curve) {
        const float d = Ostra::Vector3::Distance(followPosition, lastPosition);
        const float a = Ostra::Vector3::Angle(transform().forward(), lastPosition - followPosition);
        const float lastZ = sortingAreas[last].z;
        // The cosine keeps only the part of the distance that runs along forward, so a step
        // sideways leaves t unchanged. With the last area at z 20 and 5 still to go, t is 0.75.
        const float t = lastZ > 0.0f ? 1.0f - (d / lastZ) * std::cos(a * 3.14159265f / 180.0f) : 1.0f;
        return curveScale(t);
    }
    for (int i = 0; i <= last; ++i) {
        const Ostra::Vector3 areaPosition = GetAreaPosition(i);
        // The first area still ahead ends the band, which relies on the areas being listed by
        // rising z.
        if (!IsBefore(followPosition, areaPosition)) continue;
        // The origin serves as the area before the first. With an origin scale of 100 and a first
        // area at z 10 with scale 50, a point at 4 has 6 to go, so t is 0.4 and the scale 80.
        const float prevZ = i == 0 ? 0.0f : sortingAreas[i - 1].z;
        const float prevScale = static_cast<float>(i == 0 ? originScale : sortingAreas[i - 1].scale);
        const float span = sortingAreas[i].z - prevZ;
        const float d = Ostra::Vector3::Distance(followPosition, areaPosition);
        const float a = Ostra::Vector3::Angle(transform().forward(), areaPosition - followPosition);
        // A band of no depth gives its own scale rather than a division by zero.
        const float t = span > 0.0f ? 1.0f - d * std::cos(a * 3.14159265f / 180.0f) / span : 1.0f;
        return prevScale + t * (static_cast<float>(sortingAreas[i].scale) - prevScale);
    }
    return 1.0f;
}

void SortingMap::UpdateSimilarFollowers() {
    StateHandler* handler = KickStarter::stateHandler();
    if (handler == nullptr) return;
    std::vector<FollowSortingMap*> mine;
    for (FollowSortingMap* follower : handler->FollowSortingMaps())
        if (follower->GetSortingMap() == this) mine.push_back(follower);
    SpreadSharedBands(mine);
}

void SortingMap::UpdateSimilarFollowers(const std::vector<SortingMap*>& maps,
                                        const std::vector<FollowSortingMap*>& followers) {
    // One pass over the followers for every map, rather than one per map and band.
    std::unordered_map<const SortingMap*, std::vector<FollowSortingMap*>> byMap;
    // Followers without a map are left out here, and maps without followers are skipped below.
    for (FollowSortingMap* follower : followers)
        if (const SortingMap* map = follower->GetSortingMap()) byMap[map].push_back(follower);
    for (SortingMap* map : maps)
        if (const auto found = byMap.find(map); found != byMap.end()) map->SpreadSharedBands(found->second);
}

void SortingMap::SpreadSharedBands(const std::vector<FollowSortingMap*>& followers) const {
    SceneSettings* scene = KickStarter::sceneSettings();
    // Without a positive separation distance the depths are left as they were.
    if (scene == nullptr || !(scene->sharedLayerSeparationDistance > 0.0f) || followers.empty()) return;
    std::unordered_map<int, std::vector<FollowSortingMap*>> byOrder;
    std::unordered_map<std::string, std::vector<FollowSortingMap*>> byLayer;
    for (FollowSortingMap* follower : followers) {
        if (mapType == SortingMapType::OrderInLayer)
            byOrder[follower->SortingOrder()].push_back(follower);
        else
            byLayer[follower->SortingLayer()].push_back(follower);
    }
    // Gives null for a band nobody is in. The pointers stay valid because neither map changes
    // after the loop above.
    const auto band = [&](const SortingArea& area) -> const std::vector<FollowSortingMap*>* {
        if (mapType == SortingMapType::OrderInLayer) {
            const auto found = byOrder.find(area.order);
            return found == byOrder.end() ? nullptr : &found->second;
        }
        const auto found = byLayer.find(area.layer);
        return found == byLayer.end() ? nullptr : &found->second;
    };
    Ostra::Camera* camera = ScreenCamera();
    std::vector<std::pair<float, FollowSortingMap*>> sharing;
    for (const SortingArea& area : sortingAreas) {
        const std::vector<FollowSortingMap*>* followersInBand = band(area);
        if (followersInBand == nullptr) continue;
        // Each band sorts from the followers' own order, even a band listed twice; screen heights
        // are taken once per follower rather than once per comparison.
        sharing.clear();
        for (FollowSortingMap* follower : *followersInBand)
            sharing.emplace_back(camera != nullptr ? ScreenHeight(*camera, *follower) : 0.0f, follower);
        // Heights 300, 120 and 210 give depths 2, 0 and 1. The sort is stable, so equal heights,
        // and all followers when there is no camera, keep the order they came in.
        std::stable_sort(sharing.begin(), sharing.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < sharing.size(); ++i)
            sharing[i].second->SetDepth(static_cast<int>(i));
    }
}

// Overwrites the scales before the last area in proportion to z. With an origin of 100 and a last
// area at z 20 with scale 50, an area at z 5 gets 87.5, cut to 87.
void SortingMap::SetInBetweenScales() {
    if (sortingAreas.size() < 2) return;
    const SortingArea& last = sortingAreas.back();
    if (!(last.z != 0.0f)) return;
    for (size_t i = 0; i + 1 < sortingAreas.size(); ++i)
        sortingAreas[i].scale =
            static_cast<int>(static_cast<float>(originScale) +
                             (sortingAreas[i].z / last.z) * static_cast<float>(last.scale - originScale));
}

// Orders as SpreadSharedBands does, smaller screen height first; without a camera any two count as
// equal.
int SortingMap::SortByScreenPosition(const FollowSortingMap* o1, const FollowSortingMap* o2) {
    Ostra::Camera* camera = ScreenCamera();
    if (camera == nullptr) return 0;
    const float y1 = ScreenHeight(*camera, *o1);
    const float y2 = ScreenHeight(*camera, *o2);
    return y1 < y2 ? -1 : y1 > y2 ? 1 : 0;
}

Ostra::Camera* SortingMap::ScreenCamera() {
    if (Ostra::Camera* camera = KickStarter::CameraMain()) return camera;
    return Ostra::Camera::main();
}

float SortingMap::ScreenHeight(const Ostra::Camera& camera, const FollowSortingMap& follower) {
    return camera.WorldToScreenPoint(follower.transform().position()).y;
}

} // namespace Kel
