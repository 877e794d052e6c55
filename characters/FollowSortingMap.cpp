/*
 * Sets the sorting order or layer of an object's renderers from its position among the areas of a
 * sorting map, and reads scale and speed from the same map. Awake finds what to sort: a sorting
 * group if there is one, otherwise renderers. UpdateSortingMap chooses between the scene's map and
 * a custom one, and LateUpdate then finds the area and writes its value until a lock stops it.
 * Original orders are recorded before the first write so that they can be added back as offsets.
 */
#include "characters/FollowSortingMap.h"

#include "characters/Char.h"
#include "characters/SortingMap.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

namespace Kel {

void FollowSortingMap::Awake() {
    sortingGroup = GetComponentInChildren<Ostra::SortingGroup>(true);
    // A sorting group sorts its children as one, so no renderers are collected when one exists;
    // later methods therefore test the group first.
    if (!sortingGroup) {
        renderers.clear();
        for (Ostra::Renderer* renderer : GetComponentsInChildren<Ostra::Renderer>(true))
            renderers.emplace_back(renderer);
        _renderer = GetComponent<Ostra::Renderer>();
        if (!_renderer && !affectChildren)
            KelDebug::LogWarning("FollowSortingMap on " + sceneObject().name() +
                                 " must be attached alongside a Renderer component.");
    }
    if (GetComponent<Char>() != nullptr) {
        KelDebug::LogWarning(
            "The 'Follow Sorting Map' component attached to the character '" + sceneObject().name() +
                " is on the character's root - it should instead be placed on their sprite child.  To "
                "prevent movement locking, the Follow Sorting Map has been disabled.",
            &sceneObject());
        SetEnabled(false);
    }
    SetOriginalDepth();
}

void FollowSortingMap::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
    // The callback captures this object, so OnDisable has to remove it by the same owner. The map
    // is chosen before the offsets are recorded.
    EventManager::OnInitialiseScene.Add(
        [this] {
            UpdateSortingMap();
            SetOriginalOffsets();
        },
        this);
}

void FollowSortingMap::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
    EventManager::OnInitialiseScene.RemoveOwner(this);
}

void FollowSortingMap::Start() {
    // Registering again covers a StateHandler that did not exist yet when OnEnable ran.
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
    SetOriginalOffsets();
    SceneSettings* scene = KickStarter::sceneSettings();
    const bool noMap = followSortingMap ? (scene == nullptr || !scene->sortingMap) : !customSortingMap;
    if (noMap) KelDebug::Log(sceneObject().name() + " cannot find Sorting Map to follow!");
}

void FollowSortingMap::LateUpdate() {
    UpdateRenderers();
}

void FollowSortingMap::SetOriginalDepth() {
    // Recorded once: later calls, such as those after a change of map, must not take a position
    // already moved by SetDepth as the original.
    if (depthSet) return;
    depthAxis = SceneSettings::IsTopDown() ? DepthAxis::Y : DepthAxis::Z;
    const Ostra::Transform* parent = transform().parent();
    // Kept relative to the parent: with the parent at z 5 and this object at z 7, the z part is 2.
    // SetDepth adds the parent's position back.
    originalDepth = parent != nullptr ? transform().position() - parent->position() : transform().position();
    depthSet = true;
}

void FollowSortingMap::SetOriginalOffsets() {
    // Recording a second time would pick up orders already written by UpdateRenderers and count
    // the map's order twice.
    if (!offsets.empty() || sortingGroup) return;
    if (!offsetOriginal) return;
    if (affectChildren) {
        // An empty entry still adds a 0, which keeps offsets and renderers matched by index.
        for (const auto& renderer : renderers)
            offsets.push_back(renderer ? renderer->sortingOrder : 0);
    } else if (Ostra::Renderer* own = _renderer.Get()) {
        offsets.push_back(own->sortingOrder);
    }
}

void FollowSortingMap::UpdateSortingMap() {
    SortingMap* previous = sortingMap.Get();
    SceneSettings* scene = KickStarter::sceneSettings();
    if (followSortingMap) {
        // A scene without a map leaves the previous one in use.
        if (scene != nullptr && scene->sortingMap && scene->sortingMap.Get() != previous)
            sortingMap = scene->sortingMap.Get();
    } else if (customSortingMap && customSortingMap.Get() != previous) {
        sortingMap = customSortingMap.Get();
    }
    if (sortingMap.Get() != previous) SetOriginalDepth();
}

SortingMap* FollowSortingMap::GetSortingMap() const {
    if (followSortingMap) return sortingMap.Get();
    if (customSortingMap) return customSortingMap.Get();
    return sortingMap.Get();
}

void FollowSortingMap::SetSortingMap(SortingMap* _sortingMap) {
    SceneSettings* scene = KickStarter::sceneSettings();
    if (_sortingMap == nullptr) {
        customSortingMap = nullptr;
        followSortingMap = false;
    } else if (scene != nullptr && scene->sortingMap.Get() == _sortingMap) {
        // Passing the scene's own map turns following on, so UpdateSortingMap will also pick up a
        // later change of the scene's map.
        followSortingMap = true;
    } else {
        customSortingMap = _sortingMap;
        followSortingMap = false;
    }
    UpdateSortingMap();
}

void FollowSortingMap::LockSortingOrder(int order) {
    if (!_renderer && !sortingGroup) return;
    // Without the lock the next LateUpdate would replace the value written here.
    lockSorting = true;
    if (Ostra::SortingGroup* group = sortingGroup.Get()) {
        group->sortingOrder = order;
    } else if (affectChildren) {
        // The recorded offsets are not added, so all children end up with the same order.
        for (const auto& renderer : renderers)
            if (renderer) renderer->sortingOrder = order;
    } else {
        _renderer->sortingOrder = order;
    }
}

void FollowSortingMap::LockSortingLayer(const std::string& layer) {
    if (!_renderer && !sortingGroup) return;
    lockSorting = true;
    if (Ostra::SortingGroup* group = sortingGroup.Get()) {
        group->sortingLayerName = layer;
    } else if (affectChildren) {
        for (const auto& renderer : renderers)
            if (renderer) renderer->SetSortingLayerName(layer);
    } else {
        _renderer->SetSortingLayerName(layer);
    }
}

float FollowSortingMap::GetLocalScale() const {
    const SortingMap* map = GetSortingMap();
    // The map gives a percentage, so 80 becomes 0.8. The 0 below means no scaling, and
    // Char::UpdateScale then leaves the transform alone.
    if (map != nullptr && map->affectScale) return map->GetScale(transform().position()) / 100.0f;
    return 0.0f;
}

float FollowSortingMap::GetLocalSpeed() const {
    const SortingMap* map = GetSortingMap();
    if (map != nullptr && map->affectSpeed) return map->GetScale(transform().position()) / 100.0f;
    // Unlike the scale, speed needs a neutral factor of 1 when the map does not affect it.
    return 1.0f;
}

void FollowSortingMap::SetDepth(int depth) {
    sharedDepth = depth;
    SceneSettings* scene = KickStarter::sceneSettings();
    // A separation of 0.1 and a depth of 3 move the object 0.3 along z, or 0.3 down the y axis in
    // a top-down scene. Without scene settings it goes back to its original depth.
    const float s =
        (scene != nullptr ? scene->sharedLayerSeparationDistance : 0.0f) * static_cast<float>(depth);
    const Ostra::Vector3 axis =
        depthAxis == DepthAxis::Z ? Ostra::Vector3(0.0f, 0.0f, 1.0f) : Ostra::Vector3(0.0f, -1.0f, 0.0f);
    // Starts from the recorded depth rather than the current position, so repeated calls do not
    // add up.
    Ostra::Vector3 position = originalDepth + axis * s;
    if (const Ostra::Transform* parent = transform().parent()) position += parent->position();
    transform().SetPosition(position);
}

void FollowSortingMap::ApplySorting(Ostra::Renderer& renderer, int offset) const {
    // The map is used without a null check, so callers must have made sure there is one, as
    // UpdateRenderers does.
    const SortingMap* map = GetSortingMap();
    if (map->mapType == SortingMapType::SortingLayer) {
        renderer.SetSortingLayerName(sortingLayer);
        // In layer mode the offset is the whole order; in order mode it is added to the area's, so
        // 10 with an offset of 2 gives 12.
        renderer.sortingOrder = offset;
    } else {
        renderer.sortingOrder = sortingOrder + offset;
    }
}

void FollowSortingMap::UpdateRenderers() {
    const SortingMap* map = GetSortingMap();
    if (lockSorting || map == nullptr) return;
    if (!sortingGroup && (affectChildren ? renderers.empty() : !_renderer)) return;

    if (!map->sortingAreas.empty()) {
        auto take = [this, map](const SortingArea& area) {
            if (map->mapType == SortingMapType::OrderInLayer)
                sortingOrder = area.order;
            else
                sortingLayer = area.layer;
        };
        // The last area is the default for a position beyond all of them.
        take(map->sortingAreas.back());
        const Ostra::Vector3 position = transform().position();
        for (size_t i = 0; i < map->sortingAreas.size(); ++i)
            if (Ostra::Vector3::Angle(map->transform().forward(),
                                      map->GetAreaPosition(static_cast<int>(i)) - position) < 90.0f) {
                take(map->sortingAreas[i]);
                break;
            }
    }

    if (Ostra::SortingGroup* group = sortingGroup.Get()) {
        if (map->mapType == SortingMapType::SortingLayer)
            group->sortingLayerName = sortingLayer;
        else
            group->sortingOrder = sortingOrder;
        // Offsets do not apply to a group, which has a single order of its own.
        return;
    }
    // Gives 0 when original orders are not kept or none was recorded for that index.
    auto offsetAt = [this](size_t k) { return offsetOriginal && k < offsets.size() ? offsets[k] : 0; };
    if (affectChildren) {
        for (size_t k = 0; k < renderers.size(); ++k)
            if (Ostra::Renderer* renderer = renderers[k].Get()) ApplySorting(*renderer, offsetAt(k));
    } else if (Ostra::Renderer* own = _renderer.Get()) {
        ApplySorting(*own, offsetAt(0));
    }
}

} // namespace Kel
