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

namespace Kel {

SortingArea::SortingArea(float z_, int order_) : z(z_), order(order_) {}

SortingMap::SortingMap() = default;
SortingMap::~SortingMap() = default;

void SortingMap::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void SortingMap::Start() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void SortingMap::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
}

Ostra::Vector3 SortingMap::GetAreaPosition(int i) const {
    return transform().position() + transform().forward() * sortingAreas[i].z;
}

bool SortingMap::IsBefore(Ostra::Vector3 point, Ostra::Vector3 areaPosition) const {
    return Ostra::Vector3::Angle(transform().forward(), areaPosition - point) < 90.0f;
}

float SortingMap::GetScale(Ostra::Vector3 followPosition) const {
    if (sortingAreas.empty()) return static_cast<float>(originScale);
    const bool curve = sortingMapScaleType == SortingMapScaleType::AnimationCurve && scalingAnimationCurve;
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
        const float t = lastZ > 0.0f ? 1.0f - (d / lastZ) * std::cos(a * 3.14159265f / 180.0f) : 1.0f;
        return curveScale(t);
    }
    for (int i = 0; i <= last; ++i) {
        const Ostra::Vector3 areaPosition = GetAreaPosition(i);
        if (!IsBefore(followPosition, areaPosition)) continue;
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
    SceneSettings* scene = KickStarter::sceneSettings();
    StateHandler* handler = KickStarter::stateHandler();
    if (scene == nullptr || handler == nullptr || !(scene->sharedLayerSeparationDistance > 0.0f)) return;
    const std::vector<FollowSortingMap*> followers = handler->FollowSortingMaps();
    for (const SortingArea& area : sortingAreas) {
        std::vector<FollowSortingMap*> sharing;
        for (FollowSortingMap* follower : followers) {
            if (follower->GetSortingMap() != this) continue;
            const bool same = mapType == SortingMapType::OrderInLayer
                                  ? follower->SortingOrder() == area.order
                                  : follower->SortingLayer() == area.layer;
            if (same) sharing.push_back(follower);
        }
        std::stable_sort(sharing.begin(), sharing.end(),
                         [](const FollowSortingMap* a, const FollowSortingMap* b) {
                             return SortByScreenPosition(a, b) < 0;
                         });
        for (size_t i = 0; i < sharing.size(); ++i)
            sharing[i]->SetDepth(static_cast<int>(i));
    }
}

void SortingMap::SetInBetweenScales() {
    if (sortingAreas.size() < 2) return;
    const SortingArea& last = sortingAreas.back();
    if (!(last.z != 0.0f)) return;
    for (size_t i = 0; i + 1 < sortingAreas.size(); ++i)
        sortingAreas[i].scale =
            static_cast<int>(static_cast<float>(originScale) +
                             (sortingAreas[i].z / last.z) * static_cast<float>(last.scale - originScale));
}

int SortingMap::SortByScreenPosition(const FollowSortingMap* o1, const FollowSortingMap* o2) {
    Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) camera = Ostra::Camera::main();
    if (camera == nullptr) return 0;
    const float y1 = camera->WorldToScreenPoint(o1->transform().position()).y;
    const float y2 = camera->WorldToScreenPoint(o2->transform().position()).y;
    return y1 < y2 ? -1 : y1 > y2 ? 1 : 0;
}

} // namespace Kel
