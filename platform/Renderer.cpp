/*
 * Looks up sorting layers by id or name, works out the world boxes used for visibility, and
 * manages each renderer's materials. The layer table belongs to an engine module, so every lookup
 * goes through the running Engine instead of a static here. bounds() asks the virtual
 * localBounds() for the geometry's own box and carries it through the transform, and isVisible()
 * passes the result to the cameras. Materials sit in slots, with a flag of the same index in
 * ownCopy saying whether the renderer may hand that one out as its own. The two vectors must keep
 * the same length.
 */
#include "platform/Renderer.h"

#include "platform/Camera.h"

#include "platform/Debug.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Ostra {

namespace {

SortingLayerModule& Layers() {
    return Engine::Instance().Module<SortingLayerModule>();
}

const SortingLayer* FindLayer(int id) {
    for (const SortingLayer& l : Layers().table)
        if (l.id == id) return &l;
    return nullptr;
}

const SortingLayer* FindLayer(std::string_view name) {
    for (const SortingLayer& l : Layers().table)
        if (l.name == name) return &l;
    return nullptr;
}

} // namespace

SortingLayerModule::SortingLayerModule() {
    table.push_back({0, "Default", 0});
}

int SortingLayer::Add(std::string name) {
    // A repeated name returns here, so names stay unique among layers added this way and nextId is
    // not used up.
    if (const SortingLayer* l = FindLayer(name)) return l->id;
    SortingLayerModule& m = Layers();
    const int id = m.nextId++;
    // The size is read before the new entry goes in, so the value is the layer's index. With only
    // "Default" (value 0) present, the first layer added gets id 1 and value 1.
    m.table.push_back({id, std::move(name), static_cast<int>(m.table.size())});
    return id;
}

std::vector<SortingLayer> SortingLayer::layers() {
    return Layers().table;
}

int SortingLayer::NameToID(std::string_view name) {
    const SortingLayer* l = FindLayer(name);
    // Ids count up from 0, so -1 can't clash with one given out by Add; SetSortingLayerName relies
    // on this by testing for a negative id.
    return l ? l->id : -1;
}

std::string SortingLayer::IDToName(int id) {
    const SortingLayer* l = FindLayer(id);
    return l ? l->name : std::string();
}

bool SortingLayer::IsValid(int id) {
    return FindLayer(id) != nullptr;
}

int SortingLayer::GetLayerValueFromID(int id) {
    const SortingLayer* l = FindLayer(id);
    // The fallback equals the value of "Default", so the result alone doesn't tell an unknown id
    // from that layer; IsValid does.
    return l ? l->value : 0;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const SortingLayer* l = FindLayer(name);
    return l ? l->value : 0;
}

Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Vector3 lo = local.min(), hi = local.max();
    // The box starts as a point at the first transformed corner. Starting from an empty box at the
    // world origin would stretch the result to include the origin.
    Bounds world(m.MultiplyPoint3x4(lo), Vector3::zero());
    for (int corner = 1; corner < 8; ++corner) {
        // Each bit of the counter picks low or high on one axis: corner 5 (binary 101) is hi.x,
        // lo.y, hi.z. All corners are needed because a rotation can make any of them the
        // outermost. A 1 by 1 square turned 45 degrees about z gives a box about 1.41 wide.
        const Vector3 p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z};
        world.Encapsulate(m.MultiplyPoint3x4(p));
    }
    return world;
}

bool Renderer::isVisible() const {
    // Tested first, so a disabled or inactive renderer costs no bounds computation.
    if (!isActiveAndEnabled()) return false;
    return Camera::AnySees(bounds());
}

std::string Renderer::sortingLayerName() const {
    return SortingLayer::IDToName(layerId);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    const int id = SortingLayer::NameToID(name);
    if (id < 0) {
        Debug::LogWarning("Sorting layer '" + std::string(name) + "' does not exist; using 'Default'.", this);
        layerId = 0;
        return;
    }
    layerId = id;
}

void Renderer::SetSortingLayerID(int id) {
    if (!SortingLayer::IsValid(id)) {
        Debug::LogWarning("Sorting layer id " + std::to_string(id) + " does not exist; using 'Default'.",
                          this);
        layerId = 0;
        return;
    }
    layerId = id;
}

// Copies the slot's material on first access and returns that same copy afterwards. A slot that is
// out of range or holds null gives null. The copy replaces the slot's entry, so sharedMaterial()
// returns it too from then on, while other holders of the original keep theirs.
std::shared_ptr<Material> Renderer::Instance(std::size_t slot) {
    if (slot >= slots.size() || !slots[slot]) return nullptr;
    if (!ownCopy[slot]) {
        auto copy = std::make_shared<Material>(*slots[slot]);
        copy->SetName(slots[slot]->name() + " (Instance)");
        slots[slot] = std::move(copy);
        ownCopy[slot] = true;
    }
    return slots[slot];
}

std::shared_ptr<Material> Renderer::material() {
    return Instance(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    if (slots.empty()) {
        slots.push_back(nullptr);
        ownCopy.push_back(false);
    }
    slots[0] = std::move(value);
    // Marked as own, so material() returns this very object, without a copy or a changed name.
    // SetSharedMaterial clears the flag instead, and the next material() call then copies.
    ownCopy[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> result;
    for (std::size_t i = 0; i < slots.size(); ++i)
        result.push_back(Instance(i));
    return result;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> values) {
    slots = std::move(values);
    // Sized from slots after the move, which keeps one flag per slot even when the list is empty.
    ownCopy.assign(slots.size(), true);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return slots.empty() ? nullptr : slots[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (slots.empty()) {
        slots.push_back(nullptr);
        ownCopy.push_back(false);
    }
    slots[0] = std::move(value);
    ownCopy[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> values) {
    slots = std::move(values);
    ownCopy.assign(slots.size(), false);
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return {};
    if (drawMode == SpriteDrawMode::Simple) {
        Bounds b = sprite->bounds();
        // Mirroring about the pivot only moves the centre; the size stays. A centre at x 0.3 goes
        // to -0.3.
        if (flipX) b.center.x = -b.center.x;
        if (flipY) b.center.y = -b.center.y;
        return b;
    }
    const Vector2 pivot = sprite->pivot();
    // The pivot is a fraction of the size, and the box is placed so that the pivot falls on the
    // origin. With pivot.x 0 and size.x 4 the centre is at 2, so the box spans 0 to 4.
    return Bounds({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f}, {size.x, size.y, 0.0f});
}

Bounds MeshRenderer::localBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter && filter->mesh ? filter->mesh->bounds() : Bounds();
}

Bounds SkinnedMeshRenderer::localBounds() const {
    return skinMesh ? skinMesh->bounds() : Bounds();
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    skinMesh = std::move(mesh);
    // Reads skinMesh because the parameter has been moved from. A null mesh leaves no weights, so
    // every index is then out of range.
    weights.assign(skinMesh ? static_cast<std::size_t>(skinMesh->blendShapeCount()) : 0, 0.0f);
}

// Guards both weight accessors: the sign is tested before they cast the index to an unsigned type,
// where -1 would become a huge number.
bool SkinnedMeshRenderer::CheckIndex(int index) const {
    if (index >= 0 && index < static_cast<int>(weights.size())) return true;
    Debug::LogError("SkinnedMeshRenderer '" + name() + "': blend shape index " + std::to_string(index) +
                        " is out of range (" + std::to_string(weights.size()) + " blend shapes).",
                    this);
    return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return CheckIndex(index) ? weights[static_cast<std::size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (CheckIndex(index)) weights[static_cast<std::size_t>(index)] = weight;
}

} // namespace Ostra
