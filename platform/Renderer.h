#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Geometry.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

// The sorting layers of the world, by id. "Default" (id 0) always exists and comes first.
struct SortingLayer {
    int id = 0;
    std::string name;
    int value = 0; // drawing order: later layers draw over earlier ones

    // Appends a layer and gives its id; a name already present gives that layer's id.
    static int Add(std::string name);
    static std::vector<SortingLayer> layers();
    static int NameToID(std::string_view name); // -1 when no layer has that name
    static std::string IDToName(int id);        // "" for an unknown id
    static bool IsValid(int id);
    static int GetLayerValueFromID(int id); // 0 for an unknown id
    static int GetLayerValueFromName(std::string_view name);
};

// The world's sorting-layer table.
class SortingLayerModule : public EngineModule {
public:
    SortingLayerModule();
    std::vector<SortingLayer> table;
    int nextId = 1;
};

// Base of everything drawn in the world.
class Renderer : public Behaviour {
public:
    std::string_view TypeName() const override { return "Ostra.Renderer"; }

    // World-space box of the local bounds through the transform.
    Bounds bounds() const;
    // The drawn geometry in the object's own space.
    virtual Bounds localBounds() const { return {}; }

    // Enabled, active and inside the view of an enabled camera.
    bool isVisible() const;

    std::string sortingLayerName() const;
    // An unknown name logs a warning and selects "Default".
    void SetSortingLayerName(std::string_view name);
    int sortingLayerID() const { return layerId; }
    // An unknown id logs a warning and selects "Default".
    void SetSortingLayerID(int id);
    int sortingOrder = 0;

    // The renderer's own copy of the first material, made on first access and named
    // "<name> (Instance)"; the shared material is left untouched.
    std::shared_ptr<Material> material();
    // The given materials become this renderer's own: no copy is made of them.
    void SetMaterial(std::shared_ptr<Material> value);
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> values);
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> value);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> values);

private:
    std::shared_ptr<Material> Instance(std::size_t slot);

    int layerId = 0;
    std::vector<std::shared_ptr<Material>> slots;
    std::vector<bool> ownCopy; // per slot: the material belongs to this renderer alone
};

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public Renderer {
public:
    std::string_view TypeName() const override { return "Ostra.SpriteRenderer"; }
    // Simple: the sprite's bounds, mirrored by the flips; Sliced and Tiled: `size` around the pivot.
    Bounds localBounds() const override;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size = Vector2::one();
};

class MeshFilter : public Component {
public:
    std::string_view TypeName() const override { return "Ostra.MeshFilter"; }
    std::shared_ptr<Mesh> mesh;
};

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
public:
    std::string_view TypeName() const override { return "Ostra.MeshRenderer"; }
    Bounds localBounds() const override;
};

// Draws a mesh with blend shapes; one weight (0..100 by convention) per blend shape.
class SkinnedMeshRenderer : public Renderer {
public:
    std::string_view TypeName() const override { return "Ostra.SkinnedMeshRenderer"; }
    Bounds localBounds() const override;

    const std::shared_ptr<Mesh>& sharedMesh() const { return skinMesh; }
    // Weights reset to 0, one per blend shape of the new mesh.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // A bad index logs an error; Get then gives 0 and Set does nothing.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

private:
    bool CheckIndex(int index) const;
    std::shared_ptr<Mesh> skinMesh;
    std::vector<float> weights;
};

// Sorts its object's renderers, and those below it, as one unit.
class SortingGroup : public Behaviour {
public:
    std::string_view TypeName() const override { return "Ostra.SortingGroup"; }
    std::string sortingLayerName = "Default";
    int sortingLayerID = 0;
    int sortingOrder = 0;
};

} // namespace Ostra
