/*
 * Turns the arguments of the 2D queries into a Shape2D and a ContactFilter2D and hands them to
 * Physics2DWorld, which holds the settings and searches. Overlaps and raycasts come in two
 * families. Those with a layer mask and depth range build their filter in LegacyFilter, which
 * takes the trigger choice from the world; those given a filter pass it on as it is and deliver
 * through CopyInto, returning a count. The tests that ContactFilter2D applies to an object's layer
 * and depth are here too.
 */
#include "platform/Physics2D.h"

#include "platform/Debug.h"
#include "platform/Mathf.h"
#include "platform/Physics2DWorld.h"
#include "platform/Quaternion.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Ostra {

namespace {

// Builds the filter for the mask-and-depth queries. It is made anew for each query, so a change to
// queriesHitTriggers counts from the next call on. The layer test is switched on whatever the
// mask, since SetLayerMask sets its flag.
ContactFilter2D LegacyFilter(const Physics2DWorld& world, int layerMask, float minDepth, float maxDepth) {
    ContactFilter2D filter;
    filter.useTriggers = world.queriesHitTriggers;
    filter.SetLayerMask(LayerMask{layerMask});
    // With both bounds infinite the depth test stays off. One finite bound is enough to turn it
    // on: from 2 to infinity keeps objects at z 2 and above.
    if (std::isfinite(minDepth) || std::isfinite(maxDepth)) filter.SetDepth(minDepth, maxDepth);
    return filter;
}

// A point is a circle of radius 0, so it can go through the same overlap query as the other
// shapes.
Shape2D PointShape(Vector2 point) {
    Shape2D s;
    s.isCircle = true;
    s.center = point;
    s.radius = 0.0f;
    return s;
}

Shape2D CircleShape(Vector2 point, float radius) {
    Shape2D s;
    s.isCircle = true;
    s.center = point;
    // The sign is dropped, so a radius of -2 acts as 2.
    s.radius = std::fabs(radius);
    return s;
}

// Makes the box a path of four corners, from the lower left counter-clockwise before turning. Size
// (4, 2) gives halves (2, 1) and corners (-2, -1), (2, -1), (2, 1), (-2, 1) around the centre. The
// fabs keeps that order; one negative side would otherwise mirror the corners and reverse it.
Shape2D BoxShape(Vector2 point, Vector2 size, float angle) {
    const Quaternion q = Quaternion::Euler(0.0f, 0.0f, angle);
    const Vector2 h(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f);
    Shape2D s;
    Path2D path;
    // Each corner is turned about the box's own centre and only then moved to `point`; the other
    // way round, the box would swing about the world origin.
    for (const Vector2 corner :
         {Vector2(-h.x, -h.y), Vector2(h.x, -h.y), Vector2(h.x, h.y), Vector2(-h.x, h.y)})
        path.push_back(point + Vector2(q * Vector3(corner)));
    s.paths.push_back(std::move(path));
    return s;
}

std::vector<Collider2D*> OverlapAll(const Shape2D& shape, const ContactFilter2D& filter) {
    return Physics2DWorld::Get().Overlap(shape, filter);
}

// Fills at most the span's size and drops the rest without a sign: 5 found into a span of 3 writes
// 3 and returns 3. A full span can therefore mean that more were found. Entries past the returned
// count keep their old contents.
template <class T> int CopyInto(const std::vector<T>& found, std::span<T> results) {
    const std::size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

// The vector takes the size of the result, so nothing is cut off, and its old contents go even
// when nothing was found.
template <class T> int CopyInto(const std::vector<T>& found, std::vector<T>& results) {
    results = found;
    return static_cast<int>(results.size());
}

} // namespace

ContactFilter2D ContactFilter2D::NoFilter() {
    ContactFilter2D filter;
    // Triggers are let in explicitly; the other settings stay as a new filter has them.
    filter.useTriggers = true;
    return filter;
}

void ContactFilter2D::SetLayerMask(LayerMask mask) {
    layerMask = mask;
    // Setting the mask also switches it on, because IsFilteringLayerMask looks at the flag first
    // and would pass every layer without it.
    useLayerMask = true;
}

void ContactFilter2D::ClearLayerMask() {
    // Only the flag goes; the mask value stays stored but is not consulted.
    useLayerMask = false;
}

void ContactFilter2D::SetDepth(float min, float max) {
    // The bounds may come in either order: (5, -1) is stored as -1 to 5. Left unsorted, they would
    // filter out every depth.
    minDepth = std::min(min, max);
    maxDepth = std::max(min, max);
    useDepth = true;
}

void ContactFilter2D::ClearDepth() {
    minDepth = -std::numeric_limits<float>::infinity();
    maxDepth = std::numeric_limits<float>::infinity();
    useDepth = false;
}

// True means that the object is to be left out, not that it passes; the depth test below answers
// the same way.
bool ContactFilter2D::IsFilteringLayerMask(const SceneObject& object) const {
    return useLayerMask && !layerMask.Contains(object.layer());
}

bool ContactFilter2D::IsFilteringDepth(const SceneObject& object) const {
    if (!useDepth) return false;
    const float z = object.transform().position().z;
    // Both bounds are inclusive: with 0 to 10, an object at z 10 stays and one at 10.5 is left
    // out.
    return z < minDepth || z > maxDepth;
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

Vector2 Physics2D::gravity() {
    return Physics2DWorld::Get().gravity();
}
void Physics2D::SetGravity(Vector2 value) {
    Physics2DWorld::Get().SetGravity(value);
}
bool Physics2D::queriesHitTriggers() {
    return Physics2DWorld::Get().queriesHitTriggers;
}
// Reaches the mask-and-depth queries through LegacyFilter. A ContactFilter2D handed in by the
// caller carries its own useTriggers.
void Physics2D::SetQueriesHitTriggers(bool value) {
    Physics2DWorld::Get().queriesHitTriggers = value;
}
bool Physics2D::queriesStartInColliders() {
    return Physics2DWorld::Get().queriesStartInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool value) {
    Physics2DWorld::Get().queriesStartInColliders = value;
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    // The world takes references, so null has to be stopped here; the call is logged and has no
    // effect.
    if (a == nullptr || b == nullptr || !a->IsAlive() || !b->IsAlive()) {
        Debug::LogError("IgnoreCollision needs two live 2D colliders.");
        return;
    }
    Physics2DWorld::Get().IgnoreCollision(*a, *b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    // A missing collider counts as not ignored, and no error is logged.
    if (a == nullptr || b == nullptr) return false;
    return Physics2DWorld::Get().GetIgnoreCollision(*a, *b);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Physics2DWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return Physics2DWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask, float minDepth, float maxDepth) {
    Physics2DWorld& world = Physics2DWorld::Get();
    // Passes the bare point to a search of its own, whereas OverlapPointAll goes through a circle
    // of radius 0.
    return world.OverlapPointFirst(point, LegacyFilter(world, layerMask, minDepth, maxDepth));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask, float minDepth,
                                                    float maxDepth) {
    Physics2DWorld& world = Physics2DWorld::Get();
    return world.Overlap(PointShape(point), LegacyFilter(world, layerMask, minDepth, maxDepth));
}

int Physics2D::OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::span<Collider2D*> results) {
    // The search is complete before the copy, so a short span limits what is returned, not the
    // work done.
    return CopyInto(OverlapAll(PointShape(point), filter), results);
}

int Physics2D::OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    return CopyInto(OverlapAll(PointShape(point), filter), results);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask, float minDepth,
                                     float maxDepth) {
    Physics2DWorld& world = Physics2DWorld::Get();
    return world.OverlapFirst(CircleShape(point, radius), LegacyFilter(world, layerMask, minDepth, maxDepth));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask,
                                                     float minDepth, float maxDepth) {
    Physics2DWorld& world = Physics2DWorld::Get();
    return world.Overlap(CircleShape(point, radius), LegacyFilter(world, layerMask, minDepth, maxDepth));
}

int Physics2D::OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::span<Collider2D*> results) {
    return CopyInto(OverlapAll(CircleShape(point, radius), filter), results);
}

int Physics2D::OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results) {
    return CopyInto(OverlapAll(CircleShape(point, radius), filter), results);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask, float minDepth,
                                  float maxDepth) {
    Physics2DWorld& world = Physics2DWorld::Get();
    // `size` is the full width and height, which BoxShape halves, unlike the half extents of the
    // 3D OverlapBox: 4 is 4 wide here and 8 wide there.
    return world.OverlapFirst(BoxShape(point, size, angle),
                              LegacyFilter(world, layerMask, minDepth, maxDepth));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask,
                                                  float minDepth, float maxDepth) {
    Physics2DWorld& world = Physics2DWorld::Get();
    return world.Overlap(BoxShape(point, size, angle), LegacyFilter(world, layerMask, minDepth, maxDepth));
}

int Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, const ContactFilter2D& filter,
                          std::span<Collider2D*> results) {
    return CopyInto(OverlapAll(BoxShape(point, size, angle), filter), results);
}

int Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& results) {
    return CopyInto(OverlapAll(BoxShape(point, size, angle), filter), results);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                float minDepth, float maxDepth) {
    Physics2DWorld& world = Physics2DWorld::Get();
    // There is no bool as in the 3D Raycast, so the caller has to examine the returned hit.
    return world.RaycastNearest(origin, direction, distance,
                                LegacyFilter(world, layerMask, minDepth, maxDepth));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask, float minDepth, float maxDepth) {
    Physics2DWorld& world = Physics2DWorld::Get();
    return world.Raycast(origin, direction, distance, LegacyFilter(world, layerMask, minDepth, maxDepth));
}

// The distance comes last here, after the results; in the mask forms it is the third argument.
int Physics2D::Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::span<RaycastHit2D> results, float distance) {
    return CopyInto(Physics2DWorld::Get().Raycast(origin, direction, distance, filter), results);
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::vector<RaycastHit2D>& results, float distance) {
    return CopyInto(Physics2DWorld::Get().Raycast(origin, direction, distance, filter), results);
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
    // Takes a 3D ray and a bare layer mask: no ContactFilter2D is built, so the caller has no
    // depth range or trigger choice to give.
    const auto hits = Physics2DWorld::Get().RayIntersection(ray, distance, layerMask);
    // Keeps the front of the list; a miss gives a default hit.
    return hits.empty() ? RaycastHit2D() : hits.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
    return Physics2DWorld::Get().RayIntersection(ray, distance, layerMask);
}

Vector2 Physics2D::ClosestPoint(Vector2 point, const Collider2D& collider) {
    return collider.ClosestPoint(point);
}

ColliderDistance2D Physics2D::Distance(const Collider2D& a, const Collider2D& b) {
    return a.Distance(b);
}

} // namespace Ostra
